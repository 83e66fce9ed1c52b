#pragma once

#include <juce_core/juce_core.h>

/**
    The size and the date a file list shows beside a file's name, in the
    user's language. The framework writes both in English whatever the
    language (File::descriptionOfSizeInBytes, and Time::formatted with the
    month's English name); these take the units and the date's pattern from
    the localisation table instead, and in English give exactly the
    framework's texts ("1 byte", "1.1 KB", "16 Dec '26 10:30").
*/
namespace file_list_texts
{
    /** The number in bytes, or in KB, MB or GB (of 1024) with one decimal,
        followed by the unit. */
    juce::String describeSize (juce::int64 bytes);

    /** The time, local, by the language's pattern (strftime's). */
    juce::String describeTime (juce::Time time);
}
