/*
 * Turns a byte count and a time into the texts a file list shows beside a name, taking the unit
 * words and the date pattern from the localisation table.
 */
#include "gui/lookandfeel/FileListTexts.h"

#include "gui/window/LocalisedText.h"

namespace file_list_texts
{
    juce::String describeSize (juce::int64 bytes)
    {
        constexpr double kilo = 1024.0;
        struct Unit
        {
            const char* key;
            const char* english;
            double divisor;
        };

        // The framework's steps: whole bytes below a KB, else one decimal.
        const Unit unit = bytes == 1                   ? Unit { "File_Dialog_Size_Byte", "byte", 0.0 }
            : bytes < 1024                             ? Unit { "File_Dialog_Size_Bytes", "bytes", 0.0 }
            : bytes < 1024 * 1024                      ? Unit { "File_Dialog_Size_KB", "KB", kilo }
            : bytes < (juce::int64) 1024 * 1024 * 1024 ? Unit { "File_Dialog_Size_MB", "MB", kilo * kilo }
                                                       : Unit { "File_Dialog_Size_GB", "GB", kilo * kilo * kilo };

        // A divisor of 0 means whole bytes: 512 gives "512", while 1536 falls in KB and gives 1536
        // / 1024 = "1.5".
        const auto number = unit.divisor > 0.0 ? juce::String ((double) bytes / unit.divisor, 1) : juce::String (bytes);
        return number + " " + localisedTextOr (unit.key, unit.english);
    }

    juce::String describeTime (juce::Time time)
    {
        return time.formatted (localisedTextOr ("File_Dialog_Date_Format", "%d %b '%y %H:%M"));
    }
}
