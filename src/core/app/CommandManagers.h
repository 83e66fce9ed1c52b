#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The command target and the menu bar model. They carry no commands yet; the
    command table and the four menus replace them.
*/
class ActionManager : public juce::ApplicationCommandTarget
{
public:
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform (const InvocationInfo&) override { return false; }

    void setMenusEnabled() { menusEnabled = true; }
    bool areMenusEnabled() const noexcept { return menusEnabled; }

private:
    bool menusEnabled = false;
};

class MenuBarManager : public juce::MenuBarModel
{
public:
    explicit MenuBarManager (juce::ApplicationCommandManager& managerIn) : commandManager (managerIn) {}

    juce::StringArray getMenuBarNames() override { return {}; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}

private:
    juce::ApplicationCommandManager& commandManager;
};

/** Reads and writes the document's files; it gains its operations with the
    file formats. */
class FileManager
{
};
