#pragma once

#include "core/util/InstalledServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the controllers' main view and its parts ask of the application layer
    above them: whether the core's objects exist, the GUI manager's modal flag,
    the command table. The application layer installs one implementation for
    as long as it runs (ActionManager does, from its construction to its
    destruction); without one every question answers "not there".

    Message thread only.
*/
class MainViewServices : public InstalledServices<MainViewServices>
{
public:
    virtual ~MainViewServices() = default;

    /** Host exists. */
    virtual bool hasHost() const = 0;

    /** Host's GUI manager exists. */
    virtual bool hasGuiManager() const = 0;

    /** Host's file manager exists. */
    virtual bool hasFileManager() const = 0;

    /** A box or dialog of the GUI manager is open. */
    virtual bool isModalActive() const = 0;

    /** The shared availability test of the command table: the commands may
        run (no box, dialog or page over the view, menus enabled). */
    virtual bool areCommandsAvailable() const = 0;

    /** Re-registers the command table and refreshes the menu bar. */
    virtual void registerCommandsAndMenus() = 0;

    /** The command table's target (the next target of the view's own parts). */
    virtual juce::ApplicationCommandTarget* getCommandTable() = 0;

    /** The core's command manager (the web page takes over Copy and Paste
        there while it is shown); null while there is none. */
    virtual juce::ApplicationCommandManager* getCommandManager() { return nullptr; }

    /** Opens the hidden debug window, once (the about page's gesture). */
    virtual void openDebugWindow() {}

    /** Shows the open model's global editor (the scene strip's Global button);
        nothing without the GUI manager. */
    virtual void showGlobalEditor() {}

    //==============================================================================
    /** The shared availability test; false without installed services. */
    static bool commandsAvailable();
};
