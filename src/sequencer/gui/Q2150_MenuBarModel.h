#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The step sequencer's menu bar. This thin form has one File menu with the
    whole-device file commands, the way back to the device select page and
    Quit, until the step-sequencer editor brings its command table. Message
    thread only.
*/
class Q2150_MenuBarModel : public juce::MenuBarModel
{
public:
    enum ItemIds {
        selectDeviceItem = 1,
        quitItem = 2,
        newItem = 3,
        openItem = 4,
        saveItem = 5,
        saveAsItem = 6
    };

    Q2150_MenuBarModel() = default;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;
};
