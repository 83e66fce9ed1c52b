/*
 * Builds the browser tree's items from FolderContents listings and keeps them in step with the
 * reader. Each folder item creates its listing the first time it opens, listens to it, and merges
 * every new listing into its sub-items so that items which stay are not rebuilt. The tree owns a
 * hidden root item whose listing is the top level, and refresh, isLoading and selectFile all walk
 * down from it. Items pass clicks, double clicks and selection changes to the tree's send methods,
 * which call the listeners with a bail-out checker so that a listener deleting the tree stops the
 * loop.
 */
#include "gui/browser/BrowserFileTree.h"

#include "gui/lookandfeel/ColorTable.h"
#include "gui/lookandfeel/FontLibrary.h"

#include <vector>

//==============================================================================
/** One file or folder. A folder reads its listing the first time it opens
    and again on every later opening. */
class BrowserFileTree::Item : public juce::TreeViewItem,
                              private juce::ChangeListener
{
public:
    Item (BrowserFileTree& ownerTree, const juce::File& itemFile, bool folder)
        : file (itemFile), isDirectory (folder), key { itemFile.getFileName(), folder, 0 }, owner (ownerTree)
    {
    }

    ~Item() override
    {
        if (contents != nullptr)
            contents->removeChangeListener (this);

        contents.reset();
        clearSubItems();
    }

    bool mightContainSubItems() override { return isDirectory; }
    // The full path is the name the TreeView uses when it saves and restores openness, so two
    // items for one path would share an openness entry.
    juce::String getUniqueName() const override { return file.getFullPathName(); }
    int getItemHeight() const override { return BrowserFileTree::itemHeight; }
    // Each call reads the owner's current description, so setDragAndDropDescription also applies
    // to items that already exist.
    juce::var getDragSourceDescription() override { return owner.dragDescription; }
    juce::String getAccessibilityName() override { return file.getFileName(); }

    void itemOpennessChanged (bool isNowOpen) override
    {
        // Closing keeps the listing, so the next opening asks it for a new reading instead of
        // starting a new one.
        if (! isNowOpen || ! isDirectory)
            return;

        if (contents == nullptr)
        {
            contents = std::make_unique<FolderContents> (owner.reader, file);
            contents->addChangeListener (this);
        }
        else
        {
            contents->refresh();
        }

        // Called at once so that whatever the listing already holds is shown before the reader
        // reports a change.
        updateFromContents();
    }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        const auto& colours = *ColorTable::getInstance();

        if (isSelected())
            g.fillAll (colours[ColorTable::highlight]);

        g.setColour (colours[ColorTable::text]);
        // The name is the user's, in any language: a face that has its letters.
        g.setFont (getFontForText (getLanguageTypeface().withHeight ((float) height * 0.7f), key.name));
        // The text starts 4 px in, and the width is reduced by the same 4 px so the text ends at
        // the row's right edge. It is kept to one line.
        g.drawFittedText (key.name, 4, 0, width - 4, height, juce::Justification::centredLeft, 1);
    }

    void itemClicked (const juce::MouseEvent& e) override { owner.sendClick (file, e); }

    void itemDoubleClicked (const juce::MouseEvent& e) override
    {
        // The base call toggles a folder's openness before the listeners hear of the double click,
        // so a folder's first reading has already been asked for by then.
        TreeViewItem::itemDoubleClicked (e); // a folder opens or closes
        owner.sendDoubleClick (file);
    }

    void itemSelectionChanged (bool) override { owner.sendSelectionChange(); }

    FolderContents* getContents() const noexcept { return contents.get(); }

    void refreshOpenFolders()
    {
        // Closed folders are not re-read here. Their next opening refreshes them in
        // itemOpennessChanged.
        if (contents == nullptr || ! isOpen())
            return;

        contents->refresh();

        for (int i = 0; i < getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<Item*> (getSubItem (i)))
                item->refreshOpenFolders();
    }

    bool isLoading() const
    {
        // A closed folder counts as not loading, even when its listing is still being read.
        if (contents == nullptr || ! isOpen())
            return false;

        if (contents->isStillLoading())
            return true;

        for (int i = 0; i < getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<Item*> (getSubItem (i)); item != nullptr && item->isLoading())
                return true;

        return false;
    }

    Item* findItem (const juce::File& target)
    {
        if (file == target)
            return this;

        // The isAChildOf check prunes the search to the one branch that can hold the target. A
        // file inside a folder that was never opened is not found, because that folder has no
        // sub-items.
        if (! target.isAChildOf (file))
            return nullptr;

        for (int i = 0; i < getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<Item*> (getSubItem (i)))
                if (auto* found = item->findItem (target))
                    return found;

        return nullptr;
    }

    const juce::File file;
    const bool isDirectory;
    // Fixed at construction. An entry that sameAs no longer matches is replaced by a new item
    // instead of being updated in place.
    const FolderContents::Entry key; ///< its place in its folder's listing

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { updateFromContents(); }

    /** Makes the sub-items follow the listing: both are in the listing's
        order, so one walk over the two finds what came and what went. Items
        that stay are kept as they are; the list of sub-items is rebuilt in
        one go only when something came or went. */
    void updateFromContents()
    {
        if (contents == nullptr)
            return;

        const int numEntries = contents->getNumEntries();
        const int numItems = getNumSubItems();

        std::vector<Item*> order;
        order.reserve ((size_t) numEntries);
        std::vector<Item*> gone;
        bool changed = false;

        int i = 0;
        for (int e = 0; e < numEntries; ++e)
        {
            const auto& entry = contents->getEntry (e);

            while (i < numItems)
            {
                auto* item = static_cast<Item*> (getSubItem (i));

                // Items that come before this entry in listing order without matching it are no
                // longer listed. The walk stops at a matching item or at one that comes after the
                // entry. For example, with items [a, c, d] and entries [a, b, d]: a is kept, b
                // becomes a new item before c, c is gone at d, and d is kept.
                if (item->key.sameAs (entry) || ! FolderContents::comesBefore (item->key, entry))
                    break;

                gone.push_back (item);
                changed = true;
                ++i;
            }

            if (i < numItems)
                if (auto* item = static_cast<Item*> (getSubItem (i)); item->key.sameAs (entry))
                {
                    order.push_back (item);
                    ++i;
                    continue;
                }

            // addSubItem passes ownership of the new item to the tree.
            order.push_back (new Item (owner, contents->getFile (e), entry.isDirectory));
            changed = true;
        }

        // Items left after the last entry come after everything listed, so all of them are gone.
        for (; i < numItems; ++i)
        {
            gone.push_back (static_cast<Item*> (getSubItem (i)));
            changed = true;
        }

        if (! changed)
            return;

        // Detached without deleting, from the back so the indices stay valid. The kept items are
        // re-added in listing order.
        for (int k = numItems; --k >= 0;)
            removeSubItem (k, false);

        // Deleted only after detaching, since removeSubItem was told not to delete them.
        for (auto* item : gone)
            delete item;

        for (auto* item : order)
            addSubItem (item);
    }

    BrowserFileTree& owner;
    std::unique_ptr<FolderContents> contents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Item)
};

//==============================================================================
BrowserFileTree::BrowserFileTree (FolderReader& readerToUse, const juce::File& rootFolder)
    : reader (readerToUse), root (rootFolder)
{
    // With the root hidden, the root folder's entries show as the top-level rows.
    setRootItemVisible (false);
    rootItem = std::make_unique<Item> (*this, root, true);
    setRootItem (rootItem.get()); // opens the hidden root, which starts its reading
}

BrowserFileTree::~BrowserFileTree()
{
    // Detached from the view first, so the view no longer refers to the root item when it is
    // destroyed.
    setRootItem (nullptr);
    rootItem.reset();
}

FolderContents& BrowserFileTree::getRootContents() const noexcept
{
    // Not checked for null: the root's listing exists because the constructor's setRootItem opened
    // the root.
    return *rootItem->getContents();
}

juce::File BrowserFileTree::getSelectedFile (int index) const
{
    // An index beyond the selection gives no item, so a null file is returned.
    if (auto* item = dynamic_cast<const Item*> (getSelectedItem (index)))
        return item->file;

    return {};
}

bool BrowserFileTree::isSelectedItemFolder (int index) const
{
    auto* item = dynamic_cast<const Item*> (getSelectedItem (index));
    return item != nullptr && item->isDirectory;
}

bool BrowserFileTree::selectFile (const juce::File& file)
{
    // The hidden root is excluded, so asking for the root folder itself returns false. Passing
    // true as the second argument deselects every other item.
    if (auto* item = rootItem->findItem (file); item != nullptr && item != rootItem.get())
    {
        item->setSelected (true, true);
        scrollToKeepItemVisible (item);
        return true;
    }

    return false;
}

void BrowserFileTree::refresh()
{
    rootItem->refreshOpenFolders();
}

bool BrowserFileTree::isLoading() const
{
    return rootItem->isLoading();
}

void BrowserFileTree::sendSelectionChange()
{
    // Stops the loop when a listener deletes the tree. The same checker guards sendClick and
    // sendDoubleClick.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [] (juce::FileBrowserListener& l) { l.selectionChanged(); });
}

void BrowserFileTree::sendClick (const juce::File& file, const juce::MouseEvent& e)
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&] (juce::FileBrowserListener& l) { l.fileClicked (file, e); });
}

void BrowserFileTree::sendDoubleClick (const juce::File& file)
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&] (juce::FileBrowserListener& l) { l.fileDoubleClicked (file); });
}
