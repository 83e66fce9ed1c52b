#pragma once

#include "gui/browser/BrowserFileTree.h"
#include "gui/browser/BrowserFilenameComponent.h"
#include "gui/browser/FolderReader.h"

#include "core/registry/SupportedModels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

/**
    The BROWSE tab: the user's data files as a folder tree, with a folder
    chooser above it whose recent entries (at most eight) are the folder
    history kept in the preferences.

    Only the files the open model can use are listed: scene-set files of every
    model, and the scene-data and global-data files of the open model
    (SupportedFileFilter); folders always. Folders are read on a background
    thread. When the core reports a new environment (message 2) or a saved
    file (message 18), every open folder is read again; the tree's openness
    is saved first and put back 300 ms after the root's listing changed.

    A double click opens a file: a scene-set file of any model as File > Open
    does, a scene-data file of the open model into the current scene as one
    undo step, a global-data file of the open model after the save question
    for modified global data. Dragging an item starts a framework drag from
    the tree (description "PlavionFileTreeDrag"); the main view and the scene
    buttons take the selected file from getDraggedFile.

    The browser always starts at the user's documents folder. Message thread only.
*/
class BrowserComponent : public juce::Component,
                         public BrowserFilenameComponentListener,
                         public juce::FileBrowserListener,
                         public juce::DragAndDropContainer,
                         public juce::ChangeListener,
                         public juce::Timer,
                         public juce::MessageListener
{
public:
    static constexpr int maxHistory = 8;
    static constexpr int opennessRestoreDelayMilliseconds = 300;
    static constexpr const char* dragDescription = "PlavionFileTreeDrag";
    static constexpr const char* undoTransactionName = "SceneDataFileOpenByBrowser";

    BrowserComponent();
    ~BrowserComponent() override;

    /** Makes the folder the tree's root: the old tree goes (its readings are
        told to stop, never waited for) and a new one starts reading. A folder
        that does not exist gives an empty tree. */
    void setRoot (const juce::File& folder);

    /** The tree's selected file; a null file when a folder or nothing is selected. */
    juce::File getSelectedFile() const;

    /** The file a drag from this browser's tree carries: the selected file
        when the drag came from the tree and that file exists (not a folder);
        a null file otherwise. */
    juce::File getDraggedFile (const juce::DragAndDropTarget::SourceDetails& source) const;

    BrowserFileTree* getFileTree() const noexcept { return tree.get(); }
    BrowserFilenameComponent& getFolderChooser() noexcept { return *folderChooser; }
    FolderReader& getReader() noexcept { return reader; }

    // BrowserFilenameComponentListener
    void filenameComponentChanged (BrowserFilenameComponent* chooser) override;

    // juce::FileBrowserListener
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void handleMessage (const juce::Message& message) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void updateOpenModel();
    void openSceneDataFile (const juce::File& file);

    // The filter runs on the reader thread: it reads the open model from
    // here, set on the message thread, never the environment itself.
    std::atomic<int> openModel { -1 };
    SupportedFileFilter filter;
    FolderReader reader;

    std::unique_ptr<BrowserFilenameComponent> folderChooser;
    std::unique_ptr<BrowserFileTree> tree;
    std::unique_ptr<juce::XmlElement> savedOpenness;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserComponent)
};
