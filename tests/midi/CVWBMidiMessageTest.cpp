/*
 * Checks CVWBMidiMessage: how its constructors copy bytes into a length-counted buffer with an
 * opaque user pointer, how its queries follow the status byte, how it rewrites the channel and how
 * its meta-event accessors work. Messages are built either from raw bytes or from status and data
 * values, then read back through GetData and length. Table-driven cases fix the result of every
 * query for each kind of status, including empty input, a lone 0xFF and a meta event.
 */
#include "midi/CVWBMidiMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
    // Copies the bytes from GetData(0) up to length into a vector, so whole messages can be
    // compared with EXPECT_EQ.
    std::vector<juce::uint8> bytesOf (const CVWBMidiMessage& message)
    {
        return { message.GetData (0), message.GetData (0) + message.length };
    }
}

TEST (CVWBMidiMessage, ConstructorsCopyTheirBytes)
{
    // Only its address matters: it is a distinct user pointer that the copy and the assignment
    // must carry along.
    int token = 0;
    EXPECT_EQ (CVWBMidiMessage().length, 0u);
    EXPECT_EQ (bytesOf (CVWBMidiMessage (0x90, 0x40, 0x7F, nullptr)), (std::vector<juce::uint8> { 0x90, 0x40, 0x7F }));
    EXPECT_EQ (bytesOf (CVWBMidiMessage (0xC5, 0x10, nullptr)), (std::vector<juce::uint8> { 0xC5, 0x10 }));
    EXPECT_EQ (bytesOf (CVWBMidiMessage (0xF8, &token)), (std::vector<juce::uint8> { 0xF8 }));

    juce::uint8 raw[] { 0xF0, 0x01, 0xF7 };
    CVWBMidiMessage sysEx (raw, 3, &token);
    // Changing the source array after construction shows that the message keeps its own copy of
    // the bytes.
    raw[1] = 0x55;
    EXPECT_EQ (bytesOf (sysEx), (std::vector<juce::uint8> { 0xF0, 0x01, 0xF7 }));
    EXPECT_EQ (sysEx.user, &token);

    CVWBMidiMessage copy (sysEx);
    *copy.GetData (1) = 0x22;
    EXPECT_EQ (*sysEx.GetData (1), 0x01) << "copies are deep";
    CVWBMidiMessage assigned;
    assigned = copy;
    EXPECT_EQ (bytesOf (assigned), bytesOf (copy));
    EXPECT_EQ (assigned.user, &token);

    // The meta form is 0xFF, then the type, then a length byte, then the text; a type of 0x83 is
    // stored as 0x03.
    const CVWBMidiMessage meta (CVWBMidiMessage::MetaEventTag {}, 0x83, "abc", 3, nullptr);
    EXPECT_EQ (bytesOf (meta), (std::vector<juce::uint8> { 0xFF, 0x03, 0x03, 'a', 'b', 'c' }));
    // Null text with length 2 still takes the three header bytes plus 2, so the length is 5.
    const CVWBMidiMessage emptyMeta (CVWBMidiMessage::MetaEventTag {}, 0x01, nullptr, 2, nullptr);
    EXPECT_EQ (emptyMeta.length, 5u);
}

TEST (CVWBMidiMessage, QueriesFollowTheStatus)
{
    struct Case
    {
        std::vector<juce::uint8> bytes;
        int status, data1, data2, channel;
        bool note, noteOn, noteOff, controlChange, programChange, pitchBend, sysEx, clock, meta;
    };
    // A lone 0xFF has status 0xFF but is not a meta event, while FF 03 00 is a meta event whose
    // status reads 0. A note-off with zero velocity counts as a note, and system messages report
    // channel 0.
    const Case cases[] {
        { { 0x93, 0x40, 0x7F }, 0x93, 0x40, 0x7F, 3, true, true, false, false, false, false, false, false, false },
        { { 0x81, 0x40, 0x00 }, 0x81, 0x40, 0x00, 1, true, false, true, false, false, false, false, false, false },
        { { 0xB2, 0x07, 0x64 }, 0xB2, 0x07, 0x64, 2, false, false, false, true, false, false, false, false, false },
        { { 0xC5, 0x10 }, 0xC5, 0x10, 0, 5, false, false, false, false, true, false, false, false, false },
        { { 0xEF, 0x00, 0x40 }, 0xEF, 0x00, 0x40, 15, false, false, false, false, false, true, false, false, false },
        { { 0xF0, 0x7E, 0xF7 }, 0xF0, 0x7E, 0xF7, 0, false, false, false, false, false, false, true, false, false },
        { { 0xF8 }, 0xF8, 0, 0, 0, false, false, false, false, false, false, false, true, false },
        { { 0xFF }, 0xFF, 0, 0, 0, false, false, false, false, false, false, false, false, false },
        { { 0xFF, 0x03, 0x00 }, 0, 0, 0, 0, false, false, false, false, false, false, false, false, true },
        { {}, 0, 0, 0, 0, false, false, false, false, false, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        // Built from raw bytes, so the status comes from byte 0 and the length alone decides which
        // data bytes exist.
        const CVWBMidiMessage m (c.bytes.data(), (juce::uint32) c.bytes.size(), nullptr);
        // Labels any failure with the case's bytes in hex.
        SCOPED_TRACE (juce::String::toHexString (c.bytes.data(), (int) c.bytes.size()).toStdString());
        EXPECT_EQ (m.GetStatus(), c.status);
        EXPECT_EQ (m.GetData1(), c.data1);
        EXPECT_EQ (m.GetData2(), c.data2);
        EXPECT_EQ (m.GetChannel(), c.channel);
        EXPECT_EQ (m.IsNote(), c.note);
        EXPECT_EQ (m.IsNoteOn(), c.noteOn);
        EXPECT_EQ (m.IsNoteOff(), c.noteOff);
        EXPECT_EQ (m.IsControlChange(), c.controlChange);
        EXPECT_EQ (m.IsProgramChange(), c.programChange);
        EXPECT_EQ (m.IsPitchBend(), c.pitchBend);
        EXPECT_EQ (m.IsSysEx(), c.sysEx);
        EXPECT_EQ (m.IsTimingClock(), c.clock);
        EXPECT_EQ (m.IsMetaEvent(), c.meta);
    }
}

TEST (CVWBMidiMessage, SetChannelTouchesChannelMessagesOnly)
{
    CVWBMidiMessage note (0x90, 0x40, 0x7F, nullptr);
    // Only the low nibble of 0x1A is used: 0x90 combined with 0x0A gives 0x9A.
    note.SetChannel (0x1A);
    EXPECT_EQ (*note.GetData (0), 0x9A);

    // Status 0xF0 carries no channel, so SetChannel must leave it as it is.
    CVWBMidiMessage sysEx (0xF0, 0xF7, nullptr);
    sysEx.SetChannel (3);
    EXPECT_EQ (*sysEx.GetData (0), 0xF0);
}

TEST (CVWBMidiMessage, MetaEventAccessors)
{
    const CVWBMidiMessage meta (CVWBMidiMessage::MetaEventTag {}, 0x05, "lyric", 5, nullptr);
    EXPECT_EQ (meta.GetMetaType(), 5);
    EXPECT_EQ (meta.GetMetaLength(), 5);
    ASSERT_NE (meta.GetMetaData(), nullptr);
    EXPECT_EQ (std::memcmp (meta.GetMetaData(), "lyric", 5), 0);

    // Filled with 'x' so the string check also proves that GetMetaText wrote a terminator.
    char wide[16];
    std::memset (wide, 'x', sizeof (wide));
    meta.GetMetaText (wide, (int) sizeof (wide));
    EXPECT_STREQ (wide, "lyric");

    char narrow[4];
    // Four bytes hold three characters and the terminator, so the text is cut to lyr.
    meta.GetMetaText (narrow, (int) sizeof (narrow));
    EXPECT_STREQ (narrow, "lyr");

    const CVWBMidiMessage note (0x90, 0x40, 0x7F, nullptr);
    // A message that is not a meta event reports type -1, length 0 and no data.
    EXPECT_EQ (note.GetMetaType(), -1);
    EXPECT_EQ (note.GetMetaLength(), 0);
    EXPECT_EQ (note.GetMetaData(), nullptr);
    // A meta event with no text has no data pointer either.
    const CVWBMidiMessage noText (CVWBMidiMessage::MetaEventTag {}, 0x2F, nullptr, 0, nullptr);
    EXPECT_EQ (noText.GetMetaData(), nullptr);
}
