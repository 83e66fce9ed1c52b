#pragma once

#include <juce_core/juce_core.h>

/*
    Small free functions shared across the core, the MIDI codec and the model
    pages. They hold no state of their own beyond the note-name table, which is
    built once; all of them may be called from any thread.
*/

/** Copies a fixed-width text field of device data into a C string.
    `out` must hold length + 1 bytes. Copying stops at length bytes or at a zero
    byte; trailing blanks and zeros become zeros, and out[length] is always 0.
    Bytes of 0x80 and above are copied as they are. A null pointer or a
    negative length does nothing. */
void readFixedWidthText (char* out, const char* field, int length);

/** Writes text into a fixed-width field of device data: at most length bytes
    of it, the rest of the field filled with blanks. The field gets no
    terminator; a longer text is cut. A null text writes an all-blank field. */
void writeFixedWidthText (char* field, const char* text, int length);

/** "C-1" for 0, "C4" for 60, "G9" for 127. Negative numbers have no name and
    give an empty text. */
juce::String noteNumberToName (int noteNumber);

/** The 16-bit value at p, low byte first. */
int readUInt16 (const juce::uint8* p) noexcept;

/** Two 7-bit groups, high group first, read as a signed 14-bit number:
    0x7F 0x7F is -1, 0x3F 0x7F is 8191. */
int decode14Bit (const juce::uint8* p) noexcept;

/** The inverse of decode14Bit: p[0] = (value >> 7) & 0x7F, p[1] = value & 0x7F. */
void encode14Bit (juce::uint8* p, int value) noexcept;

/** The two low bytes of value exchanged; higher bits stay where they are. */
int swapBytes16 (int value) noexcept;

/** "Version " and the project's version number, as the about pages show it. */
juce::String getVersionString();

/** The file itself when its extension already is `extension` (in any letter
    case), else the same path with its extension replaced by `extension` or,
    when it has none, with `extension` added. */
juce::File ensureFileExtension (const juce::File& file, const juce::String& extension);
