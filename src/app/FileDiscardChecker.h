#pragma once

#include <functional>
#include <vector>

class DataCenter;
class DeviceEnvironment;
class FileManager;
class MasterGuiManager;

/**
    Asks the save questions before modified data is dropped: first about the
    scene data, then about the global data. "Yes" saves (the scene set through
    FileManager::save, the global data through FileManager::saveGlobalData),
    "No" drops the changes (clears the modified flag), "Cancel" stops.

    Keeps nothing between calls. Message thread only.
*/
class FileDiscardChecker
{
public:
    /** Which data a caller is about to drop. */
    enum Flags {
        sceneData = 1,
        globalData = 2,
        allData = 3
    };

    /** Results of checkDiscard. Callers that drop data go on only on goOn;
        the file-loading paths of open requests and drops also on notAsked. */
    enum Result {
        goOn = 0,
        cancelled = 1, ///< Cancel, or the chosen save failed
        notAsked = 2 ///< another box of the GUI manager is open
    };

    /** Checks the environment's document with Host's GUI and file managers.
        The environment is not owned; null means there is nothing to lose. */
    explicit FileDiscardChecker (DeviceEnvironment* environment);

    /** Checks the given document, asking with `gui` and saving with `files`
        (which are handed `environment`). A missing GUI manager makes every
        question unanswerable (cancelled); a missing file manager makes "Yes"
        a failed save. None of the pointers is owned. */
    FileDiscardChecker (DataCenter* document, MasterGuiManager* gui, FileManager* files, DeviceEnvironment* environment);

    /** flags: a combination of Flags. Returns a Result. A "No" drops the data
        (clears its modified flag) only when the whole result is goOn; with
        `pendingDiscards` it is not dropped here but handed to the caller, who
        asks more questions before acting and drops it only when all of them
        let it go on. */
    int checkDiscard (int flags, std::vector<std::function<void()>>* pendingDiscards = nullptr);

private:
    int ask (const char* messageKey, const char* englishMessage) const;

    DataCenter* document;
    MasterGuiManager* gui;
    FileManager* files;
    DeviceEnvironment* environment;
};
