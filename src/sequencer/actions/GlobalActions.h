#pragma once

#include "sequencer/actions/StepSequencerAction.h"

namespace plavion_editor::q2150::global
{
    /**
        One global parameter's value changed. perform stores the new value
        clamped into the parameter's bounds; undo puts back the old value byte
        exactly as it was. Ends by telling the main component (onGlobalChanged).
    */
    class GlobalValueChangeAction : public StepSequencerAction
    {
    public:
        GlobalValueChangeAction (int parameterId, int oldValue, int newValue);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int parameterId;
        int oldValue, newValue;
    };
}
