#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The controller editor's four menus (File, Edit, Communication, Help), made
    of the command manager's items: texts, key presses and enable states come
    from the command table when a menu opens. Models with one scene get no
    scene-data items in File and no second pair in Communication.

    The command manager is not owned and must outlive this model. Message
    thread only.
*/
class MenuBarManager : public juce::MenuBarModel
{
public:
    explicit MenuBarManager (juce::ApplicationCommandManager& commandManager);
    ~MenuBarManager() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;

    /** Items are invoked through the command manager; nothing to do here. */
    void menuItemSelected (int, int) override {}

    /** The command ids of a menu, 0 standing for a separator. */
    static juce::Array<juce::CommandID> getMenuLayout (int topLevelMenuIndex, bool multiScene);

private:
    juce::ApplicationCommandManager& commandManager;

    JUCE_DECLARE_NON_COPYABLE (MenuBarManager)
};
