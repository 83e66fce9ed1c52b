#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace test_support
{
    /** The first component below `parent` (depth first) with this name and
        type; null when there is none. */
    template <typename Wanted>
    Wanted* findChild (juce::Component& parent, const juce::String& name)
    {
        for (auto* child : parent.getChildren())
        {
            if (child->getName() == name)
                if (auto* wanted = dynamic_cast<Wanted*> (child))
                    return wanted;
            if (auto* deeper = findChild<Wanted> (*child, name))
                return deeper;
        }
        return nullptr;
    }

    /** As findChild, for a component the test cannot go on without: a missing
        one fails the test and ends it with an exception. */
    template <typename Wanted>
    Wanted& getChild (juce::Component& parent, const juce::String& name)
    {
        if (auto* found = findChild<Wanted> (parent, name))
            return *found;

        ADD_FAILURE() << "no child named " << name;
        throw std::runtime_error ("missing child");
    }

    /** Every component below `parent` with this name, depth first in the
        order of the tree (a page's controls that share one name). */
    inline std::vector<juce::Component*> findAllNamed (juce::Component& parent, const juce::String& name)
    {
        std::vector<juce::Component*> found;
        for (auto* child : parent.getChildren())
        {
            if (child->getName() == name)
                found.push_back (child);
            const auto deeper = findAllNamed (*child, name);
            found.insert (found.end(), deeper.begin(), deeper.end());
        }
        return found;
    }
}
