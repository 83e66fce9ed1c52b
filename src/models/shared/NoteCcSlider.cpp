#include "models/shared/NoteCcSlider.h"

#include "core/util/CoreUtilities.h"

namespace
{
    constexpr int notUsed = 128;

    /** Far past every slider's range, and far from overflowing an int
        however many times an octave is multiplied by 12. */
    constexpr int largestNumber = 1000000;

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

    /** The integer the text begins with at `start` (an optional "-", then
        digits; 0 where none follow), its size held at largestNumber. */
    int leadingInteger (const juce::String& text, int start)
    {
        auto p = text.getCharPointer() + start;
        const bool negative = *p == '-';
        if (negative)
            ++p;

        int number = 0;
        for (; juce::CharacterFunctions::isDigit (*p); ++p)
            number = juce::jmin (largestNumber, number * 10 + (int) (*p - '0'));

        return negative ? -number : number;
    }
}

NoteCcSlider::NoteCcSlider (const juce::String& nameToUse) : ParameterSlider (nameToUse) {}

void NoteCcSlider::setNoteMode (bool shouldShowNotes)
{
    noteMode = shouldShowNotes;
    updateText();
}

void NoteCcSlider::setOffsetMode (bool shouldShowOffsets)
{
    offsetMode = shouldShowOffsets;
    updateText();
}

juce::String NoteCcSlider::getTextFromValue (double value)
{
    if (! isValueTextVisible())
        return {};

    const auto number = juce::roundToInt (value);
    if (number >= notUsed)
        return "---";

    if (noteMode)
        return noteNumberToName (number);

    if (offsetMode)
        return "+ " + ParameterSlider::getTextFromValue (value);

    return ParameterSlider::getTextFromValue (value);
}

double NoteCcSlider::getValueFromText (const juce::String& text)
{
    // A dash means "not used"; a field that has no such value may keep what it holds.
    if (dashKeepsValue && getMaximum() < notUsed && text.trimStart().startsWithChar ('-'))
        return getValue();

    if (! noteMode)
        return ParameterSlider::getValueFromText (text);

    return parseNoteText (text);
}

int NoteCcSlider::parseNoteText (const juce::String& typed)
{
    const auto text = typed.trim().toLowerCase();
    if (text.isEmpty())
        return 0;

    const auto first = text[0];
    if (first == '-')
        return notUsed;

    if (juce::CharacterFunctions::isDigit (first))
        return leadingInteger (text, 0);

    const int pitch = pitchOf (first);
    if (pitch < 0 || text.length() < 2)
        return 0;

    const bool sharp = text[1] == '#';
    const int octaveStart = sharp ? 2 : 1;

    // The octave must follow: a text that ends after the "#" names no note.
    if (octaveStart >= text.length())
        return 0;

    const auto octaveFirst = text[octaveStart];
    if (! juce::CharacterFunctions::isDigit (octaveFirst) && octaveFirst != '-')
        return 0;

    return pitch + (sharp ? 1 : 0) + leadingInteger (text, octaveStart) * 12 + 12;
}
