/*
 * Records one global parameter change as an undoable action holding the id, the stored value read
 * first and the new value, each change in its own transaction.
 */
#include "sequencer/edit/Q2150_GlobalEditor.h"

#include "sequencer/actions/GlobalActions.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/GlobalParameters.h"

namespace plavion_editor::q2150::global
{
    void Q2150_GlobalEditor::changeGlobalValue (int id, int value)
    {
        const auto* set = data::getGlobalParameters();
        if (set == nullptr)
            return;

        beginNewUndoTransaction();
        performUndoable (std::make_unique<GlobalValueChangeAction> (id, data::getGlobalValue (*set, id), value));
    }
}
