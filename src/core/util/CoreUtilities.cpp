/*
 * Converts between fixed-width device text fields and C strings, names MIDI notes, and packs or
 * unpacks small integers held in byte data; each function works only on its arguments.
 */
#include "core/util/CoreUtilities.h"

#include <array>
#include <cstring>

void readFixedWidthText (char* out, const char* field, int length)
{
    if (out == nullptr || length < 0)
        return;

    // Clearing length + 1 bytes puts the terminator at out[length] and zeroes whatever a short or
    // null field leaves uncopied.
    std::memset (out, 0, (size_t) length + 1);

    if (field != nullptr)
        for (int i = 0; i < length && field[i] != 0; ++i)
            out[i] = field[i];

    // Walks back from the end, turning blanks and zeros into zeros until another byte appears: a
    // four-byte field "AB  " gives "AB" and three zeros.
    for (int i = length - 1; i >= 0 && (out[i] == ' ' || out[i] == 0); --i)
        out[i] = 0;
}

void writeFixedWidthText (char* field, const char* text, int length)
{
    if (field == nullptr || length <= 0)
        return;

    int i = 0;
    if (text != nullptr)
        for (; i < length && text[i] != 0; ++i)
            field[i] = text[i];

    for (; i < length; ++i)
        field[i] = ' ';
}

juce::String noteNumberToName (int noteNumber)
{
    static const std::array<juce::String, 12> names { "C", "C#", "D", "D#", "E", "F",
                                                      "F#", "G", "G#", "A", "A#", "B" };
    if (noteNumber < 0)
        return {};

    // The octave is noteNumber / 12 - 1, so 61 gives names[1] and octave 4, "C#4".
    return names[(size_t) (noteNumber % 12)] + juce::String (noteNumber / 12 - 1);
}

int readUInt16 (const juce::uint8* p) noexcept
{
    return p[0] | (p[1] << 8);
}

int decode14Bit (const juce::uint8* p) noexcept
{
    const int value = ((p[0] & 0x7F) << 7) | (p[1] & 0x7F);
    // Bit 13 is the sign: 0x40 0x00 gives 0x2000, which becomes 0x2000 - 0x4000 = -8192.
    return (value & 0x2000) != 0 ? value - 0x4000 : value;
}

void encode14Bit (juce::uint8* p, int value) noexcept
{
    p[0] = (juce::uint8) ((value >> 7) & 0x7F);
    p[1] = (juce::uint8) (value & 0x7F);
}

int swapBytes16 (int value) noexcept
{
    return (value & ~0xFFFF) | ((value & 0xFF) << 8) | ((value >> 8) & 0xFF);
}

juce::String getVersionString()
{
    // The build sets the number once, from the project's version.
    return "Version " JUCE_APPLICATION_VERSION_STRING;
}

juce::File ensureFileExtension (const juce::File& file, const juce::String& extension)
{
    if (file.hasFileExtension (extension))
        return file;

    return file.withFileExtension (extension);
}
