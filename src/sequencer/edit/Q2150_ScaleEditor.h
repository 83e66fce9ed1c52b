#pragma once

#include "sequencer/data/Records.h"

#include <juce_core/juce_core.h>

namespace plavion_editor::q2150
{
    class ApplicationHost;
}

namespace plavion_editor::q2150::scale
{
    /** A built-in scale: a name and, for the notes C to B, whether each is
        enabled and its value. */
    struct ScalePreset
    {
        juce::String name;
        bool enabled[ScaleRecord::numNotes];
        int values[ScaleRecord::numNotes];
    };

    constexpr int numScalePresets = 29;

    /** Preset n (0-28); preset 0 is "Chromatic". */
    const ScalePreset& getScalePreset (int n);

    /**
        The edits of the six user scales. Rename, value, enable and preset
        changes join the transaction their caller opened (a page opens one per
        gesture); clear and the resets open their own.

        Holds nothing: the scales are in the data container. Making one leaves
        the scales alone; only the factory load zeroes them. Embedded in the
        application host. Message thread only.
    */
    class Q2150_ScaleEditor
    {
    public:
        explicit Q2150_ScaleEditor (ApplicationHost& owner);

        /** The characters a scale name may use. */
        static const char* const allowedNameCharacters;

        /** The name of scale n as shown: its 12 name bytes up to the first
            zero byte, a replacement mark where they are not text. */
        juce::String getScaleName (int n) const;
        juce::String getCurrentScaleName() const;

        /** Stores the name in upper case, cut to 12 characters. A name with a
            character outside allowedNameCharacters is refused: the page shows
            the stored name again and no action is made. The empty name passes. */
        void renameScale (int n, const juce::String& name);
        void renameCurrentScale (const juce::String& name);

        void setScaleValue (int n, int note, int value);
        void setCurrentScaleValue (int note, int value);
        int getCurrentScaleValue (int note) const;

        void setScaleEnable (int n, int note, bool enabled);
        void toggleCurrentScaleStep (int note);
        bool isCurrentScaleStepEnabled (int note) const;

        /** The current scale to zero bytes, name included; one undo step. */
        void clearCurrentScale();

        /** Preset 0 and the name "INIT" on the current scale, or on all six, as
            one undo step (25 actions a scale, made also where nothing changes). */
        void resetCurrentScale();
        void resetAllScales();

        /** Zero-fills the six scales; not undoable and shown nowhere (the
            factory load's part). */
        static void clearAllScales();

        static juce::String getPresetName (int n);

        /** The twelve notes of preset n on the current scale; the name stays. */
        void applyPresetToCurrentScale (int n);

    private:
        int currentScale() const noexcept;
        void resetScale (int n);

        ApplicationHost& host;

        JUCE_DECLARE_NON_COPYABLE (Q2150_ScaleEditor)
    };
}
