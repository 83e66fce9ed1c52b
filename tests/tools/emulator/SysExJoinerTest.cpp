#include "SysExJoiner.h"

#include <gtest/gtest.h>

namespace
{

    using emulator::MidiMessage;
    using emulator::SysExJoiner;

    TEST (SysExJoiner, JoinsPiecesUpToTheEnd)
    {
        SysExJoiner joiner;

        EXPECT_TRUE (joiner.add ({ 0xf0, 0x42, 0x50 }).empty());
        EXPECT_TRUE (joiner.add ({ 0x00, 0x01 }).empty());

        auto complete = joiner.add ({ 0x02, 0xf7 });
        ASSERT_EQ (complete.size(), 1u);
        EXPECT_EQ (complete[0], (MidiMessage { 0xf0, 0x42, 0x50, 0x00, 0x01, 0x02, 0xf7 }));

        // A whole message in one piece passes as it is.
        EXPECT_EQ (joiner.add ({ 0xf0, 0x01, 0xf7 }), (std::vector<MidiMessage> { { 0xf0, 0x01, 0xf7 } }));
    }

    TEST (SysExJoiner, RealTimeBytesPassThroughAnUnfinishedSysEx)
    {
        SysExJoiner joiner;
        EXPECT_TRUE (joiner.add ({ 0xf0, 0x11 }).empty());
        EXPECT_EQ (joiner.add ({ 0xf8 }), (std::vector<MidiMessage> { { 0xf8 } }));
        EXPECT_EQ (joiner.add ({ 0x22, 0xf7 }), (std::vector<MidiMessage> { { 0xf0, 0x11, 0x22, 0xf7 } }));
    }

    TEST (SysExJoiner, OtherStatusAbandonsAnUnfinishedSysEx)
    {
        SysExJoiner joiner;
        EXPECT_TRUE (joiner.add ({ 0xf0, 0x11 }).empty());
        EXPECT_EQ (joiner.add ({ 0x90, 0x40, 0x7f }), (std::vector<MidiMessage> { { 0x90, 0x40, 0x7f } }));

        // Data bytes with no SysEx under way are not glued to anything.
        EXPECT_EQ (joiner.add ({ 0x22, 0xf7 }), (std::vector<MidiMessage> { { 0x22, 0xf7 } }));

        // A new F0 restarts: the unfinished head is dropped.
        EXPECT_TRUE (joiner.add ({ 0xf0, 0x01 }).empty());
        EXPECT_EQ (joiner.add ({ 0xf0, 0x02, 0xf7 }), (std::vector<MidiMessage> { { 0xf0, 0x02, 0xf7 } }));
        EXPECT_TRUE (joiner.add ({}).empty());
    }

} // namespace
