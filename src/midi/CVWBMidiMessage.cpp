/*
 * Builds and queries the owned byte copy behind each CVWBMidiMessage. The byte constructors and
 * both copy operations go through assign, which allocates a fresh buffer and copies into it, so no
 * two messages share bytes. Every status query rests on isRegular and regularStatus, which give
 * status 0 for an empty message or a meta event, so statusIn and the type tests answer false for
 * those without checks of their own.
 */
#include "midi/CVWBMidiMessage.h"

#include <algorithm>
#include <cstring>

CVWBMidiMessage::CVWBMidiMessage (juce::uint8 status, juce::uint8 data1, juce::uint8 data2, void* userPointer)
    : user (userPointer)
{
    // Bytes are stored as given, none masked: (0x90, 60, 100) gives length 3 with byte 0 equal to
    // 0x90.
    const juce::uint8 bytes[] { status, data1, data2 };
    assign (bytes, 3);
}

CVWBMidiMessage::CVWBMidiMessage (juce::uint8 status, juce::uint8 data1, void* userPointer)
    : user (userPointer)
{
    const juce::uint8 bytes[] { status, data1 };
    assign (bytes, 2);
}

CVWBMidiMessage::CVWBMidiMessage (juce::uint8 status, void* userPointer)
    : user (userPointer)
{
    assign (&status, 1);
}

// A null bytes pointer gives an empty message even when size is non-zero.
CVWBMidiMessage::CVWBMidiMessage (const juce::uint8* bytes, juce::uint32 size, void* userPointer)
    : user (userPointer)
{
    assign (bytes, size);
}

CVWBMidiMessage::CVWBMidiMessage (MetaEventTag, juce::uint8 type, const char* text, juce::uint8 textLength, void* userPointer)
    : user (userPointer)
{
    // The text length is a byte, so the message is at most 255 + 3 = 258 bytes; textLength 5 gives
    // 8.
    length = juce::uint32 (textLength) + 3;
    data = std::make_unique<juce::uint8[]> (length); // zeroed: no text leaves zeros
    data[0] = 0xFF;
    // Only the low seven bits of the type are kept: type 0x83 is stored as 0x03.
    data[1] = juce::uint8 (type & 0x7F);
    data[2] = textLength;
    if (text != nullptr && textLength > 0)
        std::memcpy (data.get() + 3, text, textLength);
}

CVWBMidiMessage::CVWBMidiMessage (const CVWBMidiMessage& other)
    : user (other.user)
{
    assign (other.data.get(), other.length);
}

CVWBMidiMessage& CVWBMidiMessage::operator= (const CVWBMidiMessage& other)
{
    // The guard is needed because assign frees the old buffer before copying, and on
    // self-assignment that buffer is the source.
    if (this != &other)
    {
        assign (other.data.get(), other.length);
        user = other.user;
    }
    return *this;
}

void CVWBMidiMessage::assign (const juce::uint8* bytes, juce::uint32 size)
{
    // Null bytes or size 0 leave length 0 and no buffer; every query then returns its neutral
    // value.
    length = bytes != nullptr ? size : 0;
    data = length > 0 ? std::make_unique<juce::uint8[]> (length) : nullptr;
    if (length > 0)
        std::memcpy (data.get(), bytes, length);
}

bool CVWBMidiMessage::isRegular() const noexcept
{
    // {FF, 01, 00} is a meta event, while a lone FF or FF with one more byte still counts as
    // regular.
    return length == 1 || length == 2 || (length >= 3 && data[0] != 0xFF);
}

bool CVWBMidiMessage::statusIn (int low, int high) const noexcept
{
    const auto status = regularStatus();
    return isRegular() && status >= low && status <= high;
}

int CVWBMidiMessage::GetStatus() const noexcept { return regularStatus(); }
// For a meta event byte 1 is its type, which only GetMetaType reports.
int CVWBMidiMessage::GetData1() const noexcept { return length >= 2 && ! IsMetaEvent() ? data[1] : 0; }
int CVWBMidiMessage::GetData2() const noexcept { return length >= 3 && ! IsMetaEvent() ? data[2] : 0; }

int CVWBMidiMessage::GetChannel() const noexcept
{
    // Only channel voice statuses 0x80 to 0xEF carry a channel: 0x93 gives 3, and 0xF8 gives 0.
    return statusIn (0x80, 0xEF) ? data[0] & 0x0F : 0;
}

void CVWBMidiMessage::SetChannel (int channel) noexcept
{
    // The high nibble stays and the channel is masked to four bits: 0x93 with channel 5 becomes
    // 0x95, and channel 17 acts as 1.
    if (statusIn (0x80, 0xEF))
        data[0] = juce::uint8 ((data[0] & 0xF0) | (channel & 0x0F));
}

bool CVWBMidiMessage::IsNote() const noexcept { return statusIn (0x80, 0x9F); }
bool CVWBMidiMessage::IsNoteOn() const noexcept { return statusIn (0x90, 0x9F); }
bool CVWBMidiMessage::IsNoteOff() const noexcept { return statusIn (0x80, 0x8F); }
bool CVWBMidiMessage::IsControlChange() const noexcept { return statusIn (0xB0, 0xBF); }
bool CVWBMidiMessage::IsProgramChange() const noexcept { return statusIn (0xC0, 0xCF); }
bool CVWBMidiMessage::IsPitchBend() const noexcept { return statusIn (0xE0, 0xEF); }
// Only the first byte is checked; a trailing F7 is not required.
bool CVWBMidiMessage::IsSysEx() const noexcept { return statusIn (0xF0, 0xF0); }
bool CVWBMidiMessage::IsTimingClock() const noexcept { return statusIn (0xF8, 0xF8); }

bool CVWBMidiMessage::IsMetaEvent() const noexcept { return length >= 3 && data[0] == 0xFF; }
int CVWBMidiMessage::GetMetaType() const noexcept { return IsMetaEvent() ? data[1] : -1; }
int CVWBMidiMessage::GetMetaLength() const noexcept { return IsMetaEvent() ? data[2] : 0; }

const juce::uint8* CVWBMidiMessage::GetMetaData() const noexcept
{
    // Null when the length byte is 0 or when no byte follows the three-byte header.
    return IsMetaEvent() && data[2] != 0 && length > 3 ? data.get() + 3 : nullptr;
}

void CVWBMidiMessage::GetMetaText (char* buffer, int size) const noexcept
{
    if (buffer == nullptr || size <= 0)
        return;

    int copied = 0;
    if (IsMetaEvent())
    {
        // Bounded by the room left before the terminator and by the bytes actually stored, not by
        // the length byte: size 4 with length 10 copies 3 bytes.
        copied = std::min (size - 1, int (length) - 3);
        if (copied > 0)
            std::memcpy (buffer, data.get() + 3, (size_t) copied);
    }
    // A non-meta message still leaves an empty, terminated string.
    buffer[std::max (copied, 0)] = '\0';
}
