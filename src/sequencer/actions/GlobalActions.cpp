/*
 * Carries out a global parameter change and its undo on the container's global parameter set, then
 * tells the main component through onGlobalChanged.
 */
#include "sequencer/actions/GlobalActions.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/GlobalParameters.h"

namespace plavion_editor::q2150::global
{
    namespace
    {
        // Goes through peekInstance, so with no host or no main component the change is still made
        // and nothing is told.
        void globalChanged()
        {
            if (const auto* host = ApplicationHost::peekInstance())
                host->notifyView (&EditorView::onGlobalChanged);
        }
    }

    GlobalValueChangeAction::GlobalValueChangeAction (int id, int oldValueIn, int newValueIn)
        : parameterId (id), oldValue (oldValueIn), newValue (newValueIn)
    {
    }

    bool GlobalValueChangeAction::perform()
    {
        // Without a parameter set nothing is stored, yet the view is still told and the action
        // reports success.
        if (auto* set = data::getGlobalParameters())
            data::setGlobalValue (*set, parameterId, static_cast<unsigned> (newValue));
        globalChanged();
        return true;
    }

    bool GlobalValueChangeAction::undo()
    {
        // Unclamped: bounds loaded from a file may not hold the old value, and
        // undo must bring back what was there.
        if (auto* set = data::getGlobalParameters())
            if (auto* triple = data::globalParameterSlot (*set, parameterId))
                triple[GlobalParameterSet::valueByte] = static_cast<Byte> (oldValue & 0xff);
        globalChanged();
        return true;
    }
}
