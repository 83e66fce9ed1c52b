#pragma once

#include <juce_core/juce_core.h>

#include <map>

/**
    Where the editor's file dialogs start. A controller's dialogs start in the
    folder of the file last chosen in a dialog of the same kind of file in
    this run, and before that in the documents folder; the step sequencer's
    always start in the home folder. Nothing of it is kept beyond the run.
    Message thread only.
*/
class FileDialogFolders
{
public:
    /** Open and save dialogs of one kind of file share their folder. */
    enum class Kind { sceneSet,
                      sceneData,
                      globalData,
                      sysExDump,
                      stepSequencer };

    /** The folder a dialog of this kind starts in. A remembered folder that is
        gone by now counts as none. */
    juce::File getStartFolder (Kind kind) const;

    /** The user chose this file in a dialog of this kind; a null file (the
        dialog was cancelled) changes nothing. */
    void remember (Kind kind, const juce::File& chosen);

    /** The user's documents folder, or the home folder when there is none;
        the nearest folder above where the program cannot reach them by name. */
    static juce::File getDocumentsFolder();

private:
    std::map<Kind, juce::File> lastFolders;
};
