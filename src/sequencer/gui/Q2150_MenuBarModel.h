#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The step-sequencer editor's menu bar: File, Edit, Communication and Help,
    each item a command of the editor's command target through the core's
    command manager, which gives it its name, key and enabled state. The
    framework's menu-bar model already follows the command manager's changes;
    selecting an item runs its command there, so nothing else happens here.
    Message thread only.
*/
class Q2150_MenuBarModel : public juce::MenuBarModel
{
public:
    Q2150_MenuBarModel() = default;
    ~Q2150_MenuBarModel() override = default;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int, int) override {}
    void menuBarActivated (bool) override {}

    /** The command ids of a menu in order, 0 for a separator. */
    static juce::Array<int> getMenuLayout (int topLevelMenuIndex);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_MenuBarModel)
};
