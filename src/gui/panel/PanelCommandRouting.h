#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the panel needs of the application's command machinery, which lives
    above the GUI layer: the core's command manager (the panel registers its
    edit commands there and makes itself the first command target), whether
    commands are available at all, and where commands the panel does not
    handle go next.

    The application publishes one with setPanelCommandRouting before the main
    view creates a panel and withdraws it (null) before it goes away. Without
    one the panel registers nothing, its commands are always enabled and the
    next target is the application object. Message thread only.
*/
class PanelCommandRouting
{
public:
    virtual ~PanelCommandRouting() = default;

    /** Null while there is none. */
    virtual juce::ApplicationCommandManager* getCommandManager() = 0;

    /** False while the action manager forbids commands (e.g. before a device). */
    virtual bool areCommandsAvailable() = 0;

    /** The target after the panel (the action manager). */
    virtual juce::ApplicationCommandTarget* getNextCommandTarget() = 0;
};

/** Not owned. */
void setPanelCommandRouting (PanelCommandRouting* routing);
PanelCommandRouting* getPanelCommandRouting();

/**
    The Edit menu's Cut, Copy, Paste and Clear as the panel, the scene strip
    and the controller list carry them: the same ids, names, category, keys
    and disabled state (inactive while the routing forbids commands), and the
    routing's next target (the application object without a routing). Each of
    them performs the four on its own data.
*/
class EditCommandTarget : public juce::ApplicationCommandTarget
{
public:
    enum EditCommandIds : int {
        cutCommand = 514,
        copyCommand = 515,
        pasteCommand = 516,
        clearCommand = 517
    };

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;

protected:
    /** The selected controllers of the current scene; false without an
        environment or for another command. */
    static bool performOnSelectedControllers (juce::CommandID commandID);

    /** The current scene as a whole; false as above. */
    static bool performOnCurrentScene (juce::CommandID commandID);
};
