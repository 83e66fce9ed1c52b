/*
 * Tests platform::RegularFileInputStream and platform::readRegularFile, which read a path only
 * when it resolves to a regular file and otherwise report a FileProblem and an error text naming
 * the path. The first test runs both over every kind of path from makePathKinds inside
 * returnsInTime, so opening a pipe or device must answer without blocking, and it checks that the
 * stream and the one-shot read agree. The second checks reading, seeking and the size limit on an
 * ordinary file.
 */
#include "platform/RegularFile.h"

#include "support/PathKinds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
    struct RegularFileTest : ::testing::Test
    {
        void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }
        void TearDown() override { test_support::removeTree (folder); }

        const juce::File folder = test_support::uniqueTempChild ("regular-file");
    };

    // Turns a FileProblem into the strings used in the expected table, so that a mismatch prints a
    // readable name; "?" covers values outside the enumeration.
    const char* problemName (platform::FileProblem problem)
    {
        using platform::FileProblem;
        switch (problem)
        {
            case FileProblem::none: return "none";
            case FileProblem::missing: return "missing";
            case FileProblem::folder: return "folder";
            case FileProblem::namedPipe: return "named pipe";
            case FileProblem::socket: return "socket";
            case FileProblem::device: return "device";
            case FileProblem::cannotOpen: return "cannot open";
            case FileProblem::tooLarge: return "too large";
            case FileProblem::readFailed: return "read failed";
            case FileProblem::nameNotText: return "name not text";
        }
        return "?";
    }
}

TEST_F (RegularFileTest, EveryPathKindAnswersAtOnce)
{
    const std::vector<std::uint8_t> content { 'a', 'b', 'c' };

    // What each kind (and a link to it) gives.
    const std::map<juce::String, const char*> expected {
        { "regular file", "none" },
        { "named pipe", "named pipe" },
        { "socket", "socket" },
        { "folder", "folder" },
        { "device", "device" },
        { "missing", "missing" },
        { "dangling link", "missing" },
    };

    for (const auto& kind : test_support::makePathKinds (folder, ".txt", content))
    {
        SCOPED_TRACE (kind.kind);
        platform::FileProblem streamProblem {}, readProblem {};
        juce::String text;
        juce::MemoryBlock bytes;

        // Everything that touches the path runs inside returnsInTime, whose failure means a call
        // blocked, as opening a named pipe for reading can while no writer has it open.
        ASSERT_TRUE (test_support::returnsInTime (folder, [&] {
            platform::RegularFileInputStream stream (kind.path);
            streamProblem = stream.getProblem();
            text = stream.getErrorText();
            // A limit of 1024 lies far above the three bytes of content, so only the path's kind
            // can make this fail.
            readProblem = platform::readRegularFile (kind.path, bytes, 1024);
        })) << "the call waited";

        const auto base = kind.kind.startsWith ("link to ") ? kind.kind.substring (8) : kind.kind;
        EXPECT_STREQ (problemName (streamProblem), expected.at (base));
        // The stream and the one-shot read must classify each path the same way.
        EXPECT_EQ (streamProblem, readProblem);

        if (kind.isRegularFile)
        {
            EXPECT_EQ (juce::String (static_cast<const char*> (bytes.getData()), bytes.getSize()), "abc");
            EXPECT_TRUE (text.isEmpty());
        }
        else
        {
            EXPECT_TRUE (bytes.isEmpty());
            // On any problem nothing is read and the error text names the full path.
            EXPECT_TRUE (text.contains (kind.path.getFullPathName())) << text;
        }
    }
}

TEST_F (RegularFileTest, StreamReadsSeeksAndBoundsTheSize)
{
    const auto file = folder.getChildFile ("data.bin");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));

    platform::RegularFileInputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_EQ (stream.getTotalLength(), 10);

    char buffer[4] {};
    EXPECT_EQ (stream.read (buffer, 4), 4);
    EXPECT_EQ (juce::String (buffer, 4), "0123");
    EXPECT_TRUE (stream.setPosition (8));
    // From position 8 only two of the ten bytes remain, so a read of four returns 2.
    EXPECT_EQ (stream.read (buffer, 4), 2);
    EXPECT_EQ (juce::String (buffer, 2), "89");
    EXPECT_TRUE (stream.isExhausted());

    juce::MemoryBlock bytes;
    juce::String text;
    // The limit is inclusive: ten bytes with a limit of 10 is none, while a limit of 9 gives
    // tooLarge.
    EXPECT_EQ (platform::readRegularFile (file, bytes, 10), platform::FileProblem::none);
    EXPECT_EQ (bytes.getSize(), 10u);
    EXPECT_EQ (platform::readRegularFile (file, bytes, 9, &text), platform::FileProblem::tooLarge);
    // The block is emptied on failure, although the call before filled it with ten bytes; the
    // optional fourth argument receives the error text.
    EXPECT_TRUE (bytes.isEmpty());
    EXPECT_TRUE (text.contains ("too large")) << text;
}
