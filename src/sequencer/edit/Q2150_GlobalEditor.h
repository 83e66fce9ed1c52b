#pragma once

#include <juce_core/juce_core.h>

namespace plavion_editor::q2150::global
{
    /**
        The edit of the global parameters: one value change is one undo step.
        Holds nothing. Embedded in the application host. Message thread only.
    */
    class Q2150_GlobalEditor
    {
    public:
        Q2150_GlobalEditor() = default;

        /** Opens a new transaction and changes parameter id's value; the value
            is clamped into the parameter's bounds when it is stored. */
        void changeGlobalValue (int id, int value);

    private:
        JUCE_DECLARE_NON_COPYABLE (Q2150_GlobalEditor)
    };
}
