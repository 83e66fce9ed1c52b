#pragma once

#include "gui/window/ScopedModal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class BrowserFilenameComponent;
class BrowserServices;

/** Told when a BrowserFilenameComponent's current file changed. */
class BrowserFilenameComponentListener
{
public:
    virtual ~BrowserFilenameComponentListener() = default;
    virtual void filenameComponentChanged (BrowserFilenameComponent* component) = 0;
};

/**
    A folder-or-file chooser: an editable list of the recently used entries
    with a browse button at its right. The file browser uses it in folder mode
    to pick its root folder.

    A new entry (typed, picked from the list, chosen with the browse button or
    dropped on it) becomes the current file, moves to the top of the recent
    entries and is announced to the listeners asynchronously, the last added
    listener first. A drop counts only when its first file exists and is a
    folder exactly when the component chooses folders.

    While the browse button's chooser is open, the GUI manager's modal flag is
    set (through BrowserServices), so the core opens no box over it.

    Message thread only.
*/
class BrowserFilenameComponent : public juce::Component,
                                 public juce::SettableTooltipClient,
                                 public juce::FileDragAndDropTarget,
                                 private juce::AsyncUpdater,
                                 private juce::ComboBox::Listener,
                                 private juce::Button::Listener
{
public:
    BrowserFilenameComponent (const juce::String& name, const juce::File& currentFile, bool canEditFilename,
                              bool isDirectory, bool isForSaving, const juce::String& fileBrowserWildcard,
                              const juce::String& enforcedSuffix, const juce::String& textWhenNothingSelected);
    ~BrowserFilenameComponent() override;

    /** The list's text as a file (relative texts count from the working folder). */
    juce::File getCurrentFile() const;

    void setCurrentFile (juce::File newFile, bool addToRecentlyUsedList,
                         juce::NotificationType notification = juce::sendNotificationAsync);

    void setFilenameIsEditable (bool shouldBeEditable);
    void setDefaultBrowseTarget (const juce::File& newDefaultDirectory);

    /** The recent entries, most recent first. */
    juce::StringArray getRecentlyUsedFilenames() const;

    /** Replaces the recent entries with the first of these, at most the maximum. */
    void setRecentlyUsedFilenames (const juce::StringArray& filenames);

    /** Puts the file at the top of the recent entries. */
    void addRecentlyUsedFile (const juce::File& file);

    /** At least 1; the entries beyond it are dropped. */
    void setMaxNumberOfRecentFiles (int newMaximum);
    int getMaxNumberOfRecentFiles() const noexcept { return maxRecentFiles; }

    void setBrowseButtonText (const juce::String& newBrowseButtonText);

    void addListener (BrowserFilenameComponentListener* listener) { listeners.add (listener); }
    void removeListener (BrowserFilenameComponentListener* listener) { listeners.remove (listener); }

    void setTooltip (const juce::String& newTooltip) override;

    juce::ComboBox& getTextList() noexcept { return filenameBox; }
    juce::Button* getBrowseButton() const noexcept { return browseButton.get(); }
    bool isFileDragOver() const noexcept { return fileDragOver; }

    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;

protected:
    /** Shows the chooser and calls `chosen` with the result (a null file when
        cancelled); the framework's file chooser here, tests answer
        themselves. `chosen` may be called after this returns. */
    virtual void launchChooser (const juce::String& title, const juce::File& start, int browserFlags,
                                std::function<void (const juce::File&)> chosen);

private:
    void handleAsyncUpdate() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void showChooser();
    void chooserClosed (const juce::File& result);
    juce::File getLocationToBrowse() const;

    juce::ComboBox filenameBox { "fn" };
    std::unique_ptr<juce::Button> browseButton;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::String lastFilename, browseButtonText, wildcard, enforcedSuffix;
    juce::File defaultBrowseFile;
    juce::ListenerList<BrowserFilenameComponentListener> listeners;
    int maxRecentFiles = 30;
    bool isDir, isSaving, fileDragOver = false;
    bool chooserOpen = false;
    std::optional<ScopedModal<BrowserServices>> chooserModal; // while the chooser is open

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserFilenameComponent)
};
