// A step-sequencer file handed to the editor program as the desktop hands
// it: on the command line at start, and by a second start (a file
// manager's "Open with"), both while the device select page is shown and
// while the step sequencer's editor is. The user clicks the SCALE tab and
// sees the file's user-scale title and scale names at once, with no click
// on a row first. No device plays: nothing received replaces the file.

#include "BuiltPrograms.h"
#include "E2eHelpers.h"
#include "EditorSession.h"

#include "sequencer/data/Container.h"
#include "sequencer/files/Files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace
{
    namespace data = plavion_editor::q2150::data;
    using plavion_editor::q2150::ScaleRecord;

    const std::string titled = "TELM PLAVION Editor - ";

    /** A whole-device file of the factory data whose first two scales are
        named, written by the editor's own writer; empty on success. */
    std::string writeNamedFile (const juce::File& file, const std::array<const char*, 2>& names)
    {
        if (data::file::loadFactoryDefaults() != 0)
            return "no factory data";
        for (int n = 0; n < 2; ++n)
        {
            auto& scale = data::getScales()[n];
            std::memset (scale.bytes, 0, ScaleRecord::nameSize);
            std::memcpy (scale.bytes, names[(size_t) n], std::strlen (names[(size_t) n]));
        }
        return data::file::writeAllDataFile (file) == 0 ? std::string() : "cannot write " + file.getFullPathName().toStdString();
    }

    /** What the SCALE page shows once its tab has been clicked: the title's
        caption and name, and the first two rows of the scale list. */
    std::vector<std::string> scalePageAsClicked (e2e::EditorHook& hook)
    {
        if (! hook.click ("SCALE") || ! hook.waitUntilIdle().is ("idle"))
            return { "the SCALE tab could not be clicked" };
        // The title line is the page's first "new component": its caption, then its name.
        return { hook.find ("new component/:Label#0")["text"], hook.find ("new component/:Label#1")["text"],
                 hook.find ("Scale 1")["text"], hook.find ("Scale 2")["text"] };
    }

    /** A second start of the editor program with `file`, which hands it
        over and ends. */
    std::string handOver (const juce::File& file)
    {
        emulator::harness::ChildProcess secondStart;
        std::string error;
        if (! secondStart.start (built_programs::editor, { file.getFullPathName().toStdString() }, error))
            return error;
        if (! secondStart.waitForExit (e2e::EditorHook::patience))
            return "the second start did not end";
        return secondStart.getExitStatus() == 0 ? std::string() : "the second start failed:\n" + secondStart.readLog();
    }
}

TEST (StepSequencerStartFile, NamedOnTheCommandLineThenHandedOverTheScalePageShowsItsNames)
{
    e2e::EditorSession session ("e2e-step-sequencer-start-file");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;
    const auto first = session.scratch.getChildFile ("first.ostr"), second = session.scratch.getChildFile ("second.ostr");
    ASSERT_EQ (writeNamedFile (first, { "INIT", "MAJOR" }), "");
    ASSERT_EQ (writeNamedFile (second, { "MINOR", "DORIAN" }), "");

    // 1. Started with the file: the editor shows it, the PROJECT page first.
    ASSERT_TRUE (session.startEditor ({ first.getFullPathName().toStdString() }, error)) << error;
    ASSERT_TRUE (session.frontWindowIs (titled + "first.ostr")) << session.logs();
    EXPECT_EQ (scalePageAsClicked (hook), (std::vector<std::string> { "USER SCALE:", "INIT", "1 INIT", "2 MAJOR" }))
        << session.logs();

    // 2. Another file from a second start, while the PROJECT page is shown.
    ASSERT_TRUE (hook.click ("PROJECT")) << session.logs();
    ASSERT_EQ (handOver (second), "");
    ASSERT_TRUE (session.frontWindowIs (titled + "second.ostr")) << session.logs();
    EXPECT_EQ (scalePageAsClicked (hook), (std::vector<std::string> { "USER SCALE:", "MINOR", "1 MINOR", "2 DORIAN" }))
        << session.logs();

    EXPECT_TRUE (session.quit()) << session.logs();
}

TEST (StepSequencerStartFile, HandedOverOnTheDeviceSelectPageTheScalePageShowsItsNames)
{
    e2e::EditorSession session ("e2e-step-sequencer-handed-file");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;
    const auto file = session.scratch.getChildFile ("song.ostr");
    ASSERT_EQ (writeNamedFile (file, { "INIT", "MAJOR" }), "");

    ASSERT_TRUE (session.startEditor ({}, error)) << error;
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor")) << session.logs();

    // The step sequencer's editor is made for the file.
    ASSERT_EQ (handOver (file), "");
    ASSERT_TRUE (session.frontWindowIs (titled + "song.ostr")) << session.logs();
    EXPECT_EQ (scalePageAsClicked (hook), (std::vector<std::string> { "USER SCALE:", "INIT", "1 INIT", "2 MAJOR" }))
        << session.logs();

    EXPECT_TRUE (session.quit()) << session.logs();
}
