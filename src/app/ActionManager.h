#pragma once

#include "gui/main/CommandIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/**
    The controller editor's command table: every menu item and key press with
    its id, name, key press and enable rule. It is the command manager's first
    target and only dispatches; the work is done by the file manager, the undo
    manager, the master connection manager and the GUI manager.

    The names of 768 and 769, the presence of 260, 261, 770 and 771 and the
    enable states follow the open model and the pages shown; a model counts as
    one-scene only when the registry knows it and gives it exactly one scene.

    While it exists it also answers what the main view asks of the core
    (MainViewServices). Message thread only.
*/
class ActionManager : public juce::ApplicationCommandTarget
{
public:
    ActionManager();
    ~ActionManager() override;

    /** Every command id of the table, in table order. */
    static const juce::Array<juce::CommandID>& getTableCommandIds();

    /** Ids a one-scene model does without. */
    static bool isMultiSceneOnly (juce::CommandID commandId) noexcept;

    /** The open model has more than one scene, or cannot be told apart from
        one that has (no registry, environment or model description). */
    static bool isCurrentModelMultiScene();

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandId, juce::ApplicationCommandInfo& info) override;
    bool perform (const InvocationInfo& info) override;

    /** The shared test of whether commands may run: Host and its GUI manager
        exist, no box, dialog or page overlay is up, neither the device select
        page nor the about page is shown, and the menus are enabled. */
    static bool areCommandsAvailable();

    /** Turned on by every environment switch; nothing turns it off. */
    void setMenusEnabled() noexcept { menusEnabled = true; }
    bool areMenusEnabled() const noexcept { return menusEnabled; }

    /** Replaces the application quit that Quit asks for (tests keep their
        message loop running). An empty function goes back to the framework. */
    static void setQuitHandler (std::function<void()> handler);

private:
    class ViewServices;

    void dispatch (juce::CommandID commandId);

    bool menusEnabled = false;
    std::unique_ptr<ViewServices> viewServices;

    JUCE_DECLARE_NON_COPYABLE (ActionManager)
};
