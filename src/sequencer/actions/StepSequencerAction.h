#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <memory>

namespace plavion_editor::q2150
{
    /**
        The undo manager's units are kibibytes of kept memory: an action costs
        one unit per started KiB it keeps (its own object and what it owns),
        so the manager's budget of 30,000 units bounds the memory its history
        keeps to about 30 MB, whatever mix of small and large edits it holds.
    */
    constexpr std::size_t bytesPerUndoUnit = 1024;

    constexpr int undoUnitsFor (std::size_t bytes) noexcept
    {
        return static_cast<int> ((bytes + bytesPerUndoUnit - 1) / bytesPerUndoUnit);
    }

    /**
        Base of every step-sequencer action: sized by the memory it keeps and
        never merged with another, so each gesture's actions undo exactly as
        they were made. perform and undo cannot fail.
    */
    class StepSequencerAction : public juce::UndoableAction
    {
    public:
        int getSizeInUnits() final { return juce::jmax (1, undoUnitsFor (getKeptBytes())); }
        juce::UndoableAction* createCoalescedAction (juce::UndoableAction*) final { return nullptr; }

        /** The bytes this action keeps: its object plus what it owns. */
        virtual std::size_t getKeptBytes() const = 0;
    };

    /** The next action performed starts a new transaction on the core's undo
        manager. */
    void beginNewUndoTransaction();

    /** Performs the action on the core's undo manager, which keeps it. Without
        an undo manager (no core) the action is performed and dropped, so the
        edit still happens. */
    void performUndoable (std::unique_ptr<StepSequencerAction> action);

    /** Drops the core's whole undo history. */
    void clearUndoHistory();
}
