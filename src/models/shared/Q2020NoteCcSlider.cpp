/*
 * Shows and reads back a value that is a note, a CC number or a "not used" marker. Numbers of 128
 * and up show as "---". Note mode shows note names and parses typed ones, and offset mode puts "+
 * " before the number. Each mode setter redraws the text at once. Reading text first checks the
 * dash-keeps-value case, then hands the text either to the base slider or to parseNoteText.
 */
#include "models/shared/Q2020NoteCcSlider.h"

#include "core/util/CoreUtilities.h"

namespace
{
    // 128 is one past the highest MIDI number, so it can stand for "not used".
    constexpr int notUsed = 128;

    /** Semitone of a note letter above C; -1 for any other character. */
    int pitchOf (juce::juce_wchar letter) noexcept
    {
        switch (letter)
        {
            case 'c': return 0;
            case 'd': return 2;
            case 'e': return 4;
            case 'f': return 5;
            case 'g': return 7;
            case 'a': return 9;
            case 'b': return 11;
            default: return -1;
        }
    }
}

Q2020NoteCcSlider::Q2020NoteCcSlider (const juce::String& nameToUse) : ParameterSlider (nameToUse) {}

void Q2020NoteCcSlider::setNoteMode (bool shouldShowNotes)
{
    noteMode = shouldShowNotes;
    updateText();
}

void Q2020NoteCcSlider::setOffsetMode (bool shouldShowOffsets)
{
    offsetMode = shouldShowOffsets;
    updateText();
}

juce::String Q2020NoteCcSlider::getTextFromValue (double value)
{
    if (! isValueTextVisible())
        return {};

    const auto number = juce::roundToInt (value);
    // This check comes before the mode checks, so "---" is shown in note mode and offset mode
    // alike.
    if (number >= notUsed)
        return "---";

    if (noteMode)
        return noteNumberToName (number);

    if (offsetMode)
        return "+ " + ParameterSlider::getTextFromValue (value);

    return ParameterSlider::getTextFromValue (value);
}

double Q2020NoteCcSlider::getValueFromText (const juce::String& text)
{
    // A dash means "not used"; a field that has no such value may keep what it holds.
    if (dashKeepsValue && getMaximum() < notUsed && text.trimStart().startsWithChar ('-'))
        return getValue();

    // Outside note mode the base slider parses the text as a plain number.
    if (! noteMode)
        return ParameterSlider::getValueFromText (text);

    return parseNoteText (text);
}

// Worked cases: "" gives 0, "-" gives 128, "64x" gives 64, "c" gives 0 and "x4" gives 0.
int Q2020NoteCcSlider::parseNoteText (const juce::String& typed)
{
    const auto text = typed.trim().toLowerCase();
    if (text.isEmpty())
        return 0;

    const auto first = text[0];
    if (first == '-')
        return notUsed;

    if (juce::CharacterFunctions::isDigit (first))
        return text.getIntValue();

    const int pitch = pitchOf (first);
    // A letter alone, such as "c", has no octave and gives 0.
    if (pitch < 0 || text.length() < 2)
        return 0;

    int octaveStart = 1;
    int semitone = pitch;
    // A "#" raises the note by one semitone, so the octave starts one character later.
    if (text[1] == '#')
    {
        ++semitone;
        ++octaveStart;
    }

    // For "c#" nothing follows the "#", so this check fails and the result is 0.
    const auto octaveFirst = text[octaveStart];
    if (! juce::CharacterFunctions::isDigit (octaveFirst) && octaveFirst != '-')
        return 0;

    // getIntValue reads the signed octave. "C4" gives 0 + 48 + 12 = 60, "c#-1" gives 1 - 12 + 12 =
    // 1 and "G9" gives 7 + 108 + 12 = 127.
    return semitone + text.substring (octaveStart).getIntValue() * 12 + 12;
}
