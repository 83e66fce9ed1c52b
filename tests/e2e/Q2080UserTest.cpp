// The Q2080 as a user works it: the editor program under this test's X
// display, the device emulator program playing a Q2080 of member code 2 on a
// private JACK dummy server. The user chooses the device on the device
// select page (its scenes come in by themselves), gives the joystick's upper
// direction another CC number, sets the tempo to 300.0 and takes that back
// with one Undo, writes to the device, saves the document, and opens it
// again in a new run to write it once more. What the device holds is read
// from the dumps its program logs; every click and key goes through xdotool.

#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "FactoryImages.h"
#include "JackDummyServer.h"
#include "SevenBitPacking.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    using e2e::PointerKeeper;
    using e2e::runTool;
    using e2e::Windows;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;

    using Bytes = std::vector<std::uint8_t>;

    // Requests and replies as the device's program logs them: the sub byte
    // is the device's member code 2.
    const std::string dumpRequest = "<- F0 42 40 00 01 0B 02 1F 10 00 F7";
    const std::string writeRequest = "<- F0 42 40 00 01 0B 02 1F 11 00 F7";
    const std::string writeComplete = "-> F0 42 40 00 01 0B 02 5F 21 F7";
    const std::string dumpHead = "<- F0 42 40 00 01 0B 02 7F 7F 02 02 26 40 ";

    int count (const std::string& log, const std::string& text)
    {
        int n = 0;
        for (auto at = log.find (text); at != std::string::npos; at = log.find (text, at + 1))
            ++n;
        return n;
    }

    /** The 256 bytes of every scene dump the device received, in order. */
    std::vector<Bytes> scenesWritten (const std::string& log)
    {
        std::vector<Bytes> scenes;
        for (const auto& line : juce::StringArray::fromLines (juce::String (log)))
        {
            const auto at = line.indexOf (juce::String (dumpHead));
            if (at < 0)
                continue;
            Bytes frame;
            for (const auto& token : juce::StringArray::fromTokens (line.substring (at + 3), " ", {}))
                frame.push_back ((std::uint8_t) token.getHexValue32());
            if (frame.size() != 307)
                continue;
            scenes.push_back (emulator::unpackSevenBit (Bytes (frame.begin() + 13, frame.end() - 1), 256));
        }
        return scenes;
    }

    Bytes bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        const auto* data = static_cast<const std::uint8_t*> (block.getData());
        return { data, data + block.getSize() };
    }

    struct Q2080User : ::testing::Test
    {
        void SetUp() override
        {
            ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the editor needs an X display";
            windows.xdotool = ChildProcess::findInPath ("xdotool");
            xclip = ChildProcess::findInPath ("xclip");
            ASSERT_FALSE (windows.xdotool.empty()) << "xdotool is needed to work the editor's windows";
            ASSERT_FALSE (xclip.empty()) << "xclip is needed to hand a file name to the file chooser";
            pointer = std::make_unique<PointerKeeper> (windows.xdotool);

            std::string error;
            server = JackDummyServer::start (error);
            ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;

            ASSERT_TRUE (e2e::useScratchFoldersAndJack (scratch).isDirectory());
            ::setenv ("LANG", "C.UTF-8", 1);

            ASSERT_TRUE (device.start (PLAVION_DEVICE_EMULATOR, { "--api", "jack", "--verbose", "Q2080,member=2,minor=7" }, error))
                << error;
            ASSERT_TRUE (device.waitForLogText ("READY", std::chrono::seconds (10))) << device.readLog();
        }

        void TearDown() override
        {
            editor.stop();
            device.stop();
            server.reset();
            pointer.reset();
            scratch.deleteRecursively();
        }

        /** A click at a point of the window. */
        void click (const std::string& window, int x, int y) const
        {
            const auto g = windows.geometryOf (window);
            ASSERT_TRUE (windows.clickAt (g.x + x, g.y + y));
        }

        /** Replaces the text of the slider text box at that point of the window. */
        void typeInto (const std::string& window, int x, int y, const std::string& text) const
        {
            click (window, x, y);
            runTool (windows.xdotool, { "key", "ctrl+a" });
            runTool (windows.xdotool, { "type", text });
            runTool (windows.xdotool, { "key", "Return" });
            runTool (windows.xdotool, { "keyup", "ctrl", "a", "Control_L" });
            juce::Thread::sleep (300);
        }

        /** Ctrl+T, and OK to the warning before writing; true once the
            device has answered one more write. */
        bool writeToTheDevice (const std::string& main)
        {
            const int before = count (device.readLog(), writeComplete);
            windows.press (main, "ctrl+t");
            const auto warning = windows.waitFor ("Warning");
            if (warning.empty())
                return false;
            click (warning, 215, 160);
            for (int i = 0; i < 100 && count (device.readLog(), writeComplete) == before; ++i)
                juce::Thread::sleep (100);
            return count (device.readLog(), writeComplete) == before + 1;
        }

        std::string startEditor (const std::vector<std::string>& arguments, const std::string& title)
        {
            std::string error;
            EXPECT_TRUE (editor.start (PLAVION_EDITOR, arguments, error)) << error;
            windows.pid = editor.getPid();
            EXPECT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", std::chrono::seconds (90))) << editor.readLog();
            return windows.waitFor (title);
        }

        Windows windows;
        std::string xclip;
        std::unique_ptr<PointerKeeper> pointer;
        juce::File scratch = juce::File::createTempFile ("e2e-q2080");
        std::unique_ptr<JackDummyServer> server;
        ChildProcess device, editor;
    };
}

TEST_F (Q2080User, ChooseReceiveEditUndoTheTempoInOneStepWriteSaveAndOpenAgain)
{
    // Where the editor's controls are in its main window: the device row and
    // OK of the device select page; the joystick's upper box and the
    // arpeggiator box on the panel; the text of the second row of a page
    // (the CC number of a joystick direction, the BPM of the arpeggiator).
    constexpr int deviceRowX = 377, deviceRowY = 167, okX = 527, okY = 449;
    constexpr int upperBoxX = 132, upperBoxY = 115, arpeggiatorBoxX = 112, arpeggiatorBoxY = 236;
    constexpr int secondRowTextX = 376, secondRowTextY = 397;

    // 1. Choose the Dunmar-25 the scan found: its scene comes in by itself.
    auto main = startEditor ({}, "Telm Plavion Editor");
    ASSERT_FALSE (main.empty()) << editor.readLog();
    ASSERT_NE (editor.readLog().find ("Found device: Dunmar-25 (model 10)"), std::string::npos) << editor.readLog();
    click (main, deviceRowX, deviceRowY);
    click (main, okX, okY);
    ASSERT_TRUE (editor.waitForLogText ("Communication: receive scene set succeeded", std::chrono::seconds (15))) << editor.readLog();
    EXPECT_EQ (count (device.readLog(), dumpRequest), 1) << device.readLog();

    main = windows.waitFor ("Telm Plavion Editor - Untitled *");
    ASSERT_FALSE (main.empty());
    juce::Thread::sleep (500);

    // 2. The joystick's upper direction sends CC 11 instead of 1; then the
    // tempo goes to 300.0, and one Undo takes all of that back.
    click (main, upperBoxX, upperBoxY);
    typeInto (main, secondRowTextX, secondRowTextY, "11");
    click (main, arpeggiatorBoxX, arpeggiatorBoxY);
    typeInto (main, secondRowTextX, secondRowTextY, "300");
    windows.press (main, "ctrl+z");
    juce::Thread::sleep (300);

    // 3. Written: the device keeps the factory scene with CC 11 at byte 17
    // and the tempo 120.0 (B0 04) at bytes 137 and 138; a second step of the
    // tempo's undo would have left B0 0B (299.2).
    ASSERT_TRUE (writeToTheDevice (main)) << device.readLog();
    EXPECT_EQ (count (device.readLog(), writeRequest), 1);
    auto expected = model_fixture::factoryScene ("Q2080");
    ASSERT_EQ (expected.size(), 256u);
    expected[17] = 11;
    auto written = scenesWritten (device.readLog());
    ASSERT_EQ (written.size(), 1u) << device.readLog();
    EXPECT_EQ (written[0], expected);
    EXPECT_EQ (written[0][137], 0xb0);
    EXPECT_EQ (written[0][138], 0x04);

    // 4. Save As: the file holds the document, which is what the device holds.
    const auto saved = scratch.getChildFile ("dunmar.dunmar25_data");
    const auto name = scratch.getChildFile ("name.txt");
    ASSERT_TRUE (name.replaceWithText (saved.getFullPathName()));
    ASSERT_TRUE (runTool (xclip, { "-selection", "clipboard", "-i", name.getFullPathName().toStdString() }));
    windows.press (main, "ctrl+shift+s");
    const auto chooser = windows.waitFor ("Save scene set file");
    ASSERT_FALSE (chooser.empty());
    click (chooser, 295, 436); // the file name
    windows.press (chooser, "ctrl+v");
    juce::Thread::sleep (300);
    click (chooser, 547, 476); // Save
    ASSERT_FALSE (windows.waitFor ("Telm Plavion Editor - dunmar.dunmar25_data").empty()) << editor.readLog();

    const auto file = bytesOf (saved);
    ASSERT_EQ (file.size(), 320u);
    EXPECT_EQ (std::string (file.begin(), file.begin() + 8), "2080ScnS");
    EXPECT_EQ (Bytes (file.begin() + 10, file.begin() + 14), (Bytes { 0x20, 0x01, 0x00, 0x00 })) << "288 bytes inside";
    EXPECT_EQ (std::string (file.begin() + 32, file.begin() + 40), "2080ScnD");
    EXPECT_EQ (Bytes (file.begin() + 64, file.end()), written[0]);

    windows.press (main, "ctrl+q");
    ASSERT_TRUE (editor.waitForExit (std::chrono::seconds (10))) << "Quit asked something about a saved document";

    // 5. A new run opens the file; written again, the device gets the same scene.
    main = startEditor ({ saved.getFullPathName().toStdString() }, "Telm Plavion Editor - dunmar.dunmar25_data");
    ASSERT_FALSE (main.empty()) << editor.readLog();
    juce::Thread::sleep (500);
    ASSERT_TRUE (writeToTheDevice (main)) << device.readLog();
    written = scenesWritten (device.readLog());
    ASSERT_EQ (written.size(), 2u);
    EXPECT_EQ (written[1], expected);
}
