#pragma once

#include <juce_core/juce_core.h>

/**
    One MIDI message as the port object delivers and sends it: an owned copy
    of its bytes and an untyped user pointer that is not owned (the program
    always leaves it null). Copies are deep.

    A "regular" message below is one of length 1 or 2, or of length 3 and more
    whose first byte is not FF; FF with at least 3 bytes is a meta event. The
    queries answer false, 0 or null for a message they do not apply to.
*/
class CVWBMidiMessage
{
public:
    /** Selects the meta-event constructor. */
    struct MetaEventTag
    {};

    CVWBMidiMessage() = default;
    CVWBMidiMessage (juce::uint8 status, juce::uint8 data1, juce::uint8 data2, void* user);
    CVWBMidiMessage (juce::uint8 status, juce::uint8 data1, void* user);
    CVWBMidiMessage (juce::uint8 status, void* user);
    CVWBMidiMessage (const juce::uint8* bytes, juce::uint32 length, void* user);

    /** FF, type & 7F, length, then `length` bytes of text (when text is given). */
    CVWBMidiMessage (MetaEventTag, juce::uint8 type, const char* text, juce::uint8 length, void* user);

    CVWBMidiMessage (const CVWBMidiMessage& other);
    CVWBMidiMessage& operator= (const CVWBMidiMessage& other);
    CVWBMidiMessage (CVWBMidiMessage&& other) noexcept = default;
    CVWBMidiMessage& operator= (CVWBMidiMessage&& other) noexcept = default;
    virtual ~CVWBMidiMessage() = default;

    int GetStatus() const noexcept;
    int GetData1() const noexcept;
    int GetData2() const noexcept;
    int GetChannel() const noexcept;
    void SetChannel (int channel) noexcept;

    bool IsNote() const noexcept;
    bool IsNoteOn() const noexcept;
    bool IsNoteOff() const noexcept;
    bool IsControlChange() const noexcept;
    bool IsProgramChange() const noexcept;
    bool IsPitchBend() const noexcept;
    bool IsSysEx() const noexcept;
    bool IsTimingClock() const noexcept;

    bool IsMetaEvent() const noexcept;
    int GetMetaType() const noexcept;
    int GetMetaLength() const noexcept;
    const juce::uint8* GetMetaData() const noexcept;

    /** Copies the meta event's text (its bytes from the fourth on), at most
        size - 1 bytes, and terminates it. */
    void GetMetaText (char* buffer, int size) const noexcept;

    /** Byte i, unchecked. */
    const juce::uint8* GetData (int i) const noexcept { return data.get() + i; }
    juce::uint8* GetData (int i) noexcept { return data.get() + i; }

    juce::uint32 length = 0;
    void* user = nullptr;

private:
    void assign (const juce::uint8* bytes, juce::uint32 size);
    bool isRegular() const noexcept;
    int regularStatus() const noexcept { return isRegular() ? data[0] : 0; }
    bool statusIn (int low, int high) const noexcept;

    std::unique_ptr<juce::uint8[]> data;
};
