#pragma once

#include <juce_core/juce_core.h>

class DeviceEnvironment;
class SceneData;

/**
    Carries out the controller editor's file commands: new document, open and
    save of scene-set files, load and save of single scenes and of global
    data, and the export of a scene or the global data as a SysEx dump file
    (".syx"). It asks the file dialogs and the save questions through the GUI
    manager, turns a file of another model into an environment switch through
    Host, and shows read and write errors in error boxes.

    Every command acts on the environment it is given (normally the current
    one) and on Host's managers; without the environment, the GUI manager, the
    model registry or the data named, it does nothing and returns false. The
    file formats are the model's FileAccessor's.

    Files are never half written and documents never half read: a save goes
    to a temporary file next to the target that replaces it only when it was
    written completely, and a scene set is read into a copy that replaces the
    document only when the whole file was read.

    Holds no state. Message thread only; the file dialogs run modally.
*/
class FileManager
{
public:
    FileManager() = default;

    /** Asks about modified scene and global data, then resets the document to
        factory data (no file), clears the undo history and posts message 1. */
    bool newFile (DeviceEnvironment* environment);

    /** As newFile without a question (the device select page is shown). */
    bool resetData (DeviceEnvironment* environment);

    /** Asks about modified scene data, shows the Open dialog for the scene-set
        files of every model and opens the chosen file; a file of another model
        asks about the global data first and switches the environment. */
    bool openSceneSet (DeviceEnvironment* environment);

    /** Opens a scene-set file of any model: asks (when `ask` is set) about the
        data it replaces, switches to the file's model when it is not the open
        one, reads the file and posts message 19. A file whose extension names
        no model is refused with an error box before anything is asked or
        dropped. Also the path of boot files, open requests and drops. */
    bool openFile (DeviceEnvironment* environment, const juce::File& file, bool ask);

    /** Writes the scene set to the document's file, or runs saveAs without one. */
    bool save (DeviceEnvironment* environment);

    /** Asks for a file (the model's scene-set extension is forced) and writes
        the scene set to it; false when cancelled or the write failed. */
    bool saveAs (DeviceEnvironment* environment);

    /** Asks for a scene-data file and loads it into the current scene as one
        undo step; no save question, and the modified flags stay as they were. */
    bool openSceneData (DeviceEnvironment* environment);

    /** Asks for a file and writes the current scene to it; no flag changes. */
    bool saveSceneData (DeviceEnvironment* environment);

    /** Asks about modified global data, then for a global-data file, and reads it. */
    bool openGlobalData (DeviceEnvironment* environment);

    /** Asks for a file and writes the global data to it. */
    bool saveGlobalData (DeviceEnvironment* environment);

    /** Ask for a ".syx" file and write the current scene's (the global data's)
        dump to it: one complete SysEx message as the model sends it, nothing
        around it. No message is posted and no flag changes. */
    bool saveSceneDumpSysEx (DeviceEnvironment* environment);
    bool saveGlobalDumpSysEx (DeviceEnvironment* environment);

    // Readers and writers of one given file. Each returns true on success and
    // shows its error itself.

    /** Reads the scene set; sets the document's file, clears the scene-data
        modified flag and the undo history, posts message 1. */
    bool readSceneSetFile (DeviceEnvironment* environment, const juce::File& file);

    /** Writes the scene set; sets the document's file, clears the scene-data
        modified flag, posts messages 1 and 18. */
    bool writeSceneSetFile (DeviceEnvironment* environment, const juce::File& file);

    /** Reads a scene-data file into the given scene and posts message 1;
        flags and the document's file are not touched. */
    bool readSceneDataFile (DeviceEnvironment* environment, const juce::File& file, SceneData& scene);

    /** Writes the given scene and posts message 18. */
    bool writeSceneDataFile (DeviceEnvironment* environment, const juce::File& file, const SceneData& scene);

    /** Reads the global data, clears its modified flag, posts message 1. */
    bool readGlobalDataFile (DeviceEnvironment* environment, const juce::File& file);

    /** Replaces the global data with a file's (dropped, double-clicked in the
        file browser, or named by an open request): asks about modified global
        data first and goes on only when the user let it go; the changes are
        dropped only once the file was read, so a file that cannot be read
        leaves the global data as it was, still modified. */
    bool openGlobalDataFile (DeviceEnvironment* environment, const juce::File& file);

    /** Writes the global data, clears its modified flag, posts message 18. */
    bool writeGlobalDataFile (DeviceEnvironment* environment, const juce::File& file);

    /** The Open dialog's pattern: "*" and the scene-set extension of every
        model that has one, in model-id order, joined with ";". */
    static juce::String getSceneSetFilePattern();

private:
    JUCE_DECLARE_NON_COPYABLE (FileManager)
};
