#pragma once

#include "core/util/InstalledServices.h"

#include <juce_core/juce_core.h>

class SceneData;

/**
    What the file browser asks of the application layer above it: the GUI
    manager's modal flag around its folder chooser, and the file manager's
    readers for the files double-clicked in its tree. The application layer
    installs one implementation for as long as it runs; without one the
    browser lists files but opens none.

    Every call acts on the current device environment. Message thread only.
*/
class BrowserServices : public InstalledServices<BrowserServices>
{
public:
    virtual ~BrowserServices() = default;

    /** Host and its file manager exist. */
    virtual bool hasFileManager() const = 0;

    /** Sets the GUI manager's modal flag; false (nothing changed) when it was
        set already. */
    virtual bool beginModal() = 0;
    virtual void endModal() = 0;

    /** Opens a scene-set file of any model as the Open command does: asks
        about the data it replaces, switches model when needed, reads it. */
    virtual bool openSceneSetFile (const juce::File& file) = 0;

    /** Reads a scene-data file of the open model into `scene` (no question,
        no undo step); read errors are shown. */
    virtual bool readSceneDataFile (const juce::File& file, SceneData& scene) = 0;

    /** Replaces the global data with a global-data file of the open model,
        after the save question for modified global data; modified data is
        only dropped once the file was read. Read errors are shown. */
    virtual bool replaceGlobalData (const juce::File& file) = 0;

    /** Shows the open model's global editor. */
    virtual void showGlobalEditor() = 0;

    /** Says in a box why a folder whose path holds a name that is not text
        (platform::pathHasNameNotText) cannot be reached by that name. */
    virtual void refuseNameNotText (const juce::File& folder) = 0;
};
