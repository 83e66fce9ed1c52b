#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class DialogService;

namespace plavion_editor::q2150
{
    /**
        What the step-sequencer editor needs of the core above it, installed by
        the application layer at start-up (the editor's library cannot see the
        core's Host). Every member may be empty: the editor then does without.
        Message thread only.
    */
    struct EditorLink
    {
        /** Returns the core's pending file (boot file or open request) and
            empties it there. */
        std::function<juce::File()> takePendingFile;

        /** Returns the step-sequencer file the core handed over with message
            27 and empties it there. */
        std::function<juce::File()> takeStepSequencerFile;

        /** The core's undo manager, shared with the controllers' editor. */
        std::function<juce::UndoManager*()> getUndoManager;

        /** The core's command manager, whose first target the editor's own
            command target becomes while the editor is shown. */
        std::function<juce::ApplicationCommandManager*()> getCommandManager;

        /** The boxes the transfers show (the write warning, the error box).
            They go through the program's dialog service and count as the
            program's open box while they are up. */
        std::function<DialogService*()> getDialogService;

        /** Runs content modally in the program's dialog with the system's
            title bar over `parent`; its modal result, or nothing when it was
            refused because another box is open. */
        std::function<std::optional<int> (const juce::String& title, std::unique_ptr<juce::Component> content,
                                          juce::Component* parent)>
            runNativeTitleDialog;

        /** Starts the core's device scan (after the MIDI settings changed). */
        std::function<void()> scanDevices;

        /** The File menu's way back to the device select page. */
        std::function<void()> showDeviceSelectPage;

        /** Closes the main window as its close button does. */
        std::function<void()> closeMainWindow;
    };

    void setEditorLink (EditorLink link);
    const EditorLink& getEditorLink();
}
