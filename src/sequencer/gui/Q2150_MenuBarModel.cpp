#include "sequencer/gui/Q2150_MenuBarModel.h"

#include "sequencer/gui/EditorLink.h"

juce::StringArray Q2150_MenuBarModel::getMenuBarNames()
{
    return { TRANS ("File") };
}

juce::PopupMenu Q2150_MenuBarModel::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    if (topLevelMenuIndex == 0)
    {
        menu.addItem (selectDeviceItem, TRANS ("Select Device..."));
        menu.addSeparator();
        menu.addItem (quitItem, TRANS ("Quit"));
    }
    return menu;
}

void Q2150_MenuBarModel::menuItemSelected (int menuItemID, int)
{
    const auto& link = plavion_editor::q2150::getEditorLink();
    if (menuItemID == selectDeviceItem && link.showDeviceSelectPage)
        link.showDeviceSelectPage();
    else if (menuItemID == quitItem && link.closeMainWindow)
        link.closeMainWindow();
}
