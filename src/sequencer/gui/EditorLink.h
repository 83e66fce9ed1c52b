#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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

        /** The File menu's way back to the device select page. */
        std::function<void()> showDeviceSelectPage;

        /** Closes the main window as its close button does. */
        std::function<void()> closeMainWindow;
    };

    void setEditorLink (EditorLink link);
    const EditorLink& getEditorLink();
}
