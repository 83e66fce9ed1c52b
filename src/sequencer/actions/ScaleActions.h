#pragma once

#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/Records.h"

#include <juce_core/juce_core.h>

#include <array>

/*
    The undoable changes of the user scales. Each ends by telling the main
    component (onScalesChanged).
*/
namespace plavion_editor::q2150::scale
{
    /** Writes a scale name: the 12 name bytes zeroed, then one byte per
        character (its low 8 bits), at most 12. A 12-character name has no
        terminating zero; the note bytes behind the name are never touched. */
    void writeScaleName (ScaleRecord& scale, const juce::String& name) noexcept;

    /** The whole scale to zero bytes. */
    class ScaleClearAction : public StepSequencerAction
    {
    public:
        ScaleClearAction (int scale, const ScaleRecord& oldRecord);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int scale;
        ScaleRecord oldRecord;
    };

    /** A new name. Undo gives back the old name's bytes as they were (up
        to its first zero byte, zeros after): a name from the device or a
        file need not be text, and comes back unchanged. */
    class ScaleRenameAction : public StepSequencerAction
    {
    public:
        /** `before` is the scale as it is now. */
        ScaleRenameAction (int scale, const ScaleRecord& before, const juce::String& newName);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override;

    private:
        int scale;
        std::array<Byte, ScaleRecord::nameSize> oldName {};
        juce::String newName;
    };

    class ScaleEnableChangeAction : public StepSequencerAction
    {
    public:
        ScaleEnableChangeAction (int scale, int note, bool oldEnabled, bool newEnabled);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int scale, note;
        bool oldEnabled, newEnabled;
    };

    class ScaleValueChangeAction : public StepSequencerAction
    {
    public:
        ScaleValueChangeAction (int scale, int note, int oldValue, int newValue);

        bool perform() override;
        bool undo() override;
        std::size_t getKeptBytes() const override { return sizeof (*this); }

    private:
        int scale, note;
        int oldValue, newValue;
    };
}
