/*
 * Builds the one File menu and sends each chosen item to the file proxy or to a function of the
 * editor link, skipping the action when the proxy or that function is absent. Choosing the device
 * select page first settles unsaved changes through askDiscardChanges. Only then does it clear the
 * undo history, the host's changed and loaded flags and the open file, before asking the link to
 * show that page.
 */
#include "sequencer/gui/Q2150_MenuBarModel.h"

#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/gui/EditorLink.h"

namespace
{
    using namespace plavion_editor::q2150;
    using data::file::FileProxy;

    /** Leaves the editor only when its data may go: after No, or after Yes
        and a save that wrote the file. */
    void selectDevice()
    {
        // Only code 1, which saves first, and code 2 go on; any other code keeps the editor open
        // with its data.
        switch (data::file::askDiscardChanges())
        {
            case 1:
                // A missing proxy or a non-zero result from save counts as a failed save, so the
                // editor stays open.
                if (auto* proxy = FileProxy::getInstance(); proxy == nullptr || proxy->save() != 0)
                    return;
                break;
            case 2:
                break;
            default:
                return;
        }

        // Undo steps and flags from the data being left must not carry over to the next device or
        // file.
        clearUndoHistory();
        if (auto* host = ApplicationHost::peekInstance())
        {
            host->setChanged (false);
            host->setItemLoaded (false);
        }
        if (auto* proxy = FileProxy::getInstance())
            proxy->setFile ({});

        if (const auto& link = getEditorLink(); link.showDeviceSelectPage)
            link.showDeviceSelectPage();
    }
}

juce::StringArray Q2150_MenuBarModel::getMenuBarNames()
{
    // There is a single top-level name, so getMenuForIndex fills only index 0 and returns an empty
    // menu for any other index.
    return { TRANS ("q2150_menu_title_file") };
}

juce::PopupMenu Q2150_MenuBarModel::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    if (topLevelMenuIndex == 0)
    {
        menu.addItem (selectDeviceItem, TRANS ("q2150_menu_file_select_device"));
        menu.addSeparator();
        menu.addItem (newItem, TRANS ("q2150_menu_file_new"));
        menu.addItem (openItem, TRANS ("q2150_menu_file_open"));
        menu.addItem (saveItem, TRANS ("q2150_menu_file_save"));
        menu.addItem (saveAsItem, TRANS ("q2150_menu_file_save_as"));
        menu.addSeparator();
        menu.addItem (quitItem, TRANS ("q2150_menu_file_quit"));
    }
    return menu;
}

// The IDs come from ItemIds; any other ID does nothing.
void Q2150_MenuBarModel::menuItemSelected (int menuItemID, int)
{
    auto* proxy = FileProxy::getInstance();
    switch (menuItemID)
    {
        case selectDeviceItem: selectDevice(); break;
        case newItem:
            if (proxy != nullptr)
                proxy->newDocument();
            break;
        case openItem:
            if (proxy != nullptr)
                proxy->open();
            break;
        case saveItem:
            if (proxy != nullptr)
                proxy->save();
            break;
        case saveAsItem:
            if (proxy != nullptr)
                proxy->saveAs();
            break;
        case quitItem:
            if (const auto& link = getEditorLink(); link.closeMainWindow)
                link.closeMainWindow();
            break;
        default: break;
    }
}
