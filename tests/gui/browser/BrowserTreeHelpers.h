#pragma once

// Finding the file browser's rows by name, as a user reads them.

#include "gui/browser/BrowserFileTree.h"
#include "support/MessageLoop.h"

#include <set>

namespace browser_test
{
    inline juce::TreeViewItem& parentOrRoot (BrowserFileTree& tree, juce::TreeViewItem* parent)
    {
        return parent != nullptr ? *parent : *tree.getRootItem();
    }

    /** The names listed below an item (the root without one), a folder
        marked with a slash. */
    inline std::set<juce::String> listed (BrowserFileTree& tree, juce::TreeViewItem* parent = nullptr)
    {
        auto& p = parentOrRoot (tree, parent);
        std::set<juce::String> names;

        for (int i = 0; i < p.getNumSubItems(); ++i)
        {
            auto* item = p.getSubItem (i);
            names.insert (juce::File (item->getUniqueName()).getFileName() + (item->mightContainSubItems() ? "/" : ""));
        }

        return names;
    }

    /** The row of that name below an item (the root without one), or null. */
    inline juce::TreeViewItem* itemNamed (BrowserFileTree& tree, const juce::String& name, juce::TreeViewItem* parent = nullptr)
    {
        auto& p = parentOrRoot (tree, parent);

        for (int i = 0; i < p.getNumSubItems(); ++i)
            if (juce::File (p.getSubItem (i)->getUniqueName()).getFileName() == name)
                return p.getSubItem (i);

        return nullptr;
    }

    /** The middle of an item's row in the tree's coordinates, scrolled into view. */
    inline juce::Point<int> rowCentre (BrowserFileTree& tree, juce::TreeViewItem& item)
    {
        tree.scrollToKeepItemVisible (&item);
        test_support::deliverPosted();
        return item.getItemPosition (true).getCentre();
    }
}
