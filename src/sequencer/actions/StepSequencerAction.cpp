/*
 * Wraps the core's undo manager so edits still happen without one: performUndoable hands the
 * action over to it, else performs it once and lets the unique_ptr delete it; a null action is
 * ignored.
 */
#include "sequencer/actions/StepSequencerAction.h"

#include "core/environment/CurrentEnvironment.h"

namespace plavion_editor::q2150
{
    void beginNewUndoTransaction()
    {
        if (auto* undo = getCurrentUndoManager())
            undo->beginNewTransaction();
    }

    void performUndoable (std::unique_ptr<StepSequencerAction> action)
    {
        if (action == nullptr)
            return;

        if (auto* undo = getCurrentUndoManager())
            undo->perform (action.release());
        else
            action->perform();
    }

    void clearUndoHistory()
    {
        if (auto* undo = getCurrentUndoManager())
            undo->clearUndoHistory();
    }
}
