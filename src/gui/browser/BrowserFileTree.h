#pragma once

#include "gui/browser/FolderReader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The file browser's folder tree: the root folder's listing with every
    folder opening into its own, each read by the FolderReader. Items come
    and go as the readings report; an item that stays keeps its place, its
    openness and its selection, so a folder read again (after a save, or for
    another model's files) does not close or jump.

    It tells its juce::FileBrowserListeners of selection changes, clicks and
    double clicks; dragging an item starts a framework drag with the tree's
    drag description and the tree as source. Rows show the name alone, in the
    theme's file-browser colours.

    Message thread only.
*/
class BrowserFileTree : public juce::TreeView
{
public:
    static constexpr int itemHeight = 22;

    BrowserFileTree (FolderReader& reader, const juce::File& root);
    ~BrowserFileTree() override;

    const juce::File& getRoot() const noexcept { return root; }

    /** The root folder's listing; it exists as long as the tree. */
    FolderContents& getRootContents() const noexcept;

    /** The selected item's file (folder or file); a null file when fewer
        items are selected. */
    juce::File getSelectedFile (int index = 0) const;

    /** The selected item is a folder (as listed; the disk is not asked). */
    bool isSelectedItemFolder (int index = 0) const;

    /** Selects the item of this file when it is listed. */
    bool selectFile (const juce::File& file);

    /** Reads every open folder again. */
    void refresh();

    /** An open folder is still being read. */
    bool isLoading() const;

    void setDragAndDropDescription (const juce::String& description) { dragDescription = description; }
    const juce::String& getDragAndDropDescription() const noexcept { return dragDescription; }

    void addListener (juce::FileBrowserListener* listener) { listeners.add (listener); }
    void removeListener (juce::FileBrowserListener* listener) { listeners.remove (listener); }

private:
    class Item;

    void sendSelectionChange();
    void sendClick (const juce::File& file, const juce::MouseEvent& e);
    void sendDoubleClick (const juce::File& file);

    FolderReader& reader;
    const juce::File root;
    juce::String dragDescription;
    juce::ListenerList<juce::FileBrowserListener> listeners;
    std::unique_ptr<Item> rootItem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserFileTree)
};
