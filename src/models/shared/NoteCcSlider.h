#pragma once

#include "gui/widgets/ParameterSlider.h"

/**
    The number field of a value that is a note or a CC (or program) number
    depending on what the controller sends: a pad's, key's or button's
    number in every family. 128 and above mean "not used" and show as
    "---"; in note mode a number shows as its note name ("C4" for 60) and a
    typed note name is read back:

    - blanks around the text are ignored and letters may be of either case;
    - empty: 0; a text starting with "-": 128; a text starting with a digit:
      the number it starts with;
    - a letter c, d, e, f, g, a or b, optionally "#", then the octave from
      "-1" up ("C4" is 60, "c#-1" is 1, "G9" is 127);
    - anything else, a letter alone or a letter and "#" alone ("c", "c#"):
      0.

    However many digits are typed, the number read stops growing past any
    slider's range (which then bounds it as for any slider), so no text can
    overflow it.

    Outside note mode it reads and shows plain numbers; in offset mode (a
    scale's steps above its root) it shows them after "+ ". A model whose
    field has no "not used" can have a text starting with "-" leave the value
    as it is, in either mode. The models name it as their pages' descriptions
    do (Q2020NoteCcSlider, Q2060NoteCcSlider, ...), each a subclass that adds
    nothing. Message thread only.
*/
class NoteCcSlider : public ParameterSlider
{
public:
    explicit NoteCcSlider (const juce::String& nameToUse);

    /** Switches note mode and shows the value in the new mode at once. */
    void setNoteMode (bool shouldShowNotes);
    bool isNoteMode() const noexcept { return noteMode; }

    /** Switches offset mode and shows the value in the new mode at once. */
    void setOffsetMode (bool shouldShowOffsets);
    bool isOffsetMode() const noexcept { return offsetMode; }

    /** With this on, a text starting with "-" keeps the value (for a field
        whose range stops below 128, so that has no "not used"). */
    void setDashKeepsValue (bool shouldKeep) noexcept { dashKeepsValue = shouldKeep; }

    juce::String getTextFromValue (double value) override;
    double getValueFromText (const juce::String& text) override;

    /** The value a typed note text stands for (see above). */
    static int parseNoteText (const juce::String& text);

private:
    bool noteMode = false;
    bool offsetMode = false;
    bool dashKeepsValue = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteCcSlider)
};

/** The number slider of the Q2020's and Q2030's pages. */
class Q2020NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};
