/*
 * Finds a fixed-width name field's text: it scans to the first zero, drops trailing blanks, then
 * converts those bytes as outside text.
 */
#include "core/util/NameFieldText.h"

#include "platform/OutsideText.h"

juce::String textOfNameField (const juce::uint8* field, int length)
{
    if (field == nullptr || length <= 0)
        return {};

    int end = 0;
    while (end < length && field[end] != 0)
        ++end;
    while (end > 0 && field[end - 1] == ' ')
        --end;
    return platform::textFromOutsideBytes (field, (size_t) end);
}
