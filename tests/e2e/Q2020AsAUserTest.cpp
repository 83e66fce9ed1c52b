// The Q2020 as a user works it, in English and in Japanese: the editor
// program under this test's X display against the device emulator program on
// a private JACK dummy server, every step done with xdotool on the windows.
// The user picks the Tolvin on the device select page (its scenes and global
// data arrive by themselves), changes a pad's note on the pad page, undoes
// and redoes it, writes the scene set, opens the global page with a global
// file from the desktop, receives, changes and writes the global channel
// there and saves it, saves the scene set and quits; then opens that file
// again and receives from the device. The device's memory, logged by the
// emulator as it stops, and the saved files must agree.
//
// Pictures of the pad page and the global page go to the folder named by
// PLAVION_E2E_SCREENSHOTS when it is set (to look at, never to compare).

#include "AsAUserFixture.h"
#include "support/FileBytes.h"

namespace
{
    using namespace e2e;
    using emulator::harness::ChildProcess;
    using Bytes = std::vector<std::uint8_t>;

    using test_support::bytesOf;

    /** Scene i of a Q2020 scene-set file: after the 32-byte set header, each
        scene is a 32-byte chunk header and 240 bytes. */
    Bytes sceneOf (const Bytes& file, int i)
    {
        const auto start = (std::size_t) (32 + i * 272 + 32);
        return file.size() >= start + 240 ? Bytes (file.begin() + (std::ptrdiff_t) start, file.begin() + (std::ptrdiff_t) start + 240) : Bytes();
    }

    /** The global-data file's 64 bytes after its header. */
    Bytes globalOf (const Bytes& file)
    {
        return file.size() >= 96 ? Bytes (file.begin() + 32, file.begin() + 96) : Bytes();
    }

    /** The Q2020's factory global data in a global-data file, written out:
        header "2020GlbD", 32, data size 64, 0, 0, FFFF, count 1, item size 64,
        FFFFFFFF; then channel 0, curve 1, velocity 127 and 61 zeros. */
    juce::MemoryBlock factoryGlobalFile()
    {
        const std::uint8_t header[] { '2', '0', '2', '0', 'G', 'l', 'b', 'D', 0x20, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff };
        juce::MemoryOutputStream out;
        out.write (header, sizeof (header));
        const std::uint8_t global[] { 0, 1, 127 };
        out.write (global, sizeof (global));
        out.writeRepeatedByte (0, 61);
        return out.getMemoryBlock();
    }

    // Where things are in the editor's window (pixels from the window's top
    // left, no window manager, so no frame): the panel picture; the edit page.
    constexpr int panelX = 35, panelY = 80;
    constexpr int pageX = 213, pageY = 339;

    struct Q2020AsAUser : AsAUserFixture
    {
        Q2020AsAUser() : AsAUserFixture ("Q2020", "Tolvin MIDI 1") {}
    };
}

TEST_P (Q2020AsAUser, PadNoteAndGlobalChannelReachTheDeviceAndTheFiles)
{
    const auto undone = scratch.getChildFile ("undone.tolvin_set");
    const auto saved = scratch.getChildFile ("my scenes.tolvin_set");
    const auto reopened = scratch.getChildFile ("reopened.tolvin_set");
    const auto received = scratch.getChildFile ("received.tolvin_set");
    const auto desktopGlobal = scratch.getChildFile ("settings.tolvin_glob");
    const auto savedGlobal = scratch.getChildFile ("my global.tolvin_glob");
    const auto globalFile = factoryGlobalFile();
    ASSERT_TRUE (desktopGlobal.replaceWithData (globalFile.getData(), globalFile.getSize()));

    // 1. The device select page lists the Tolvin; OK opens it and its four
    // scenes and its global data arrive without a word from the user.
    ASSERT_TRUE (startEditor ({}));
    ASSERT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", bootTime)) << editor.readLog();
    const auto main = mainWindow();
    ASSERT_FALSE (main.empty()) << editor.readLog();
    ASSERT_TRUE (chooseTheDevice (main)) << editor.readLog();
    ASSERT_TRUE (logged ("Communication: receive global data succeeded", 1)) << editor.readLog();
    EXPECT_EQ (count (editor.readLog(), "Communication: receive scene set succeeded"), 1);

    // The scene set came as the protocol asks: per scene identity, scene
    // change, identity, dump request; then back to scene 0; then the global data.
    const std::string identity = "<- F0 7E 7F 06 01 F7";
    std::string expectedRequests;
    for (int scene = 0; scene < 4; ++scene)
        expectedRequests += identity + "|<- F0 42 40 00 01 03 00 1F 14 0" + std::to_string (scene) + " F7|" + identity
            + "|<- F0 42 40 00 01 03 00 1F 10 00 F7|";
    expectedRequests += "<- F0 42 40 00 01 03 00 1F 14 00 F7|" + identity + "|<- F0 42 40 00 01 03 00 1F 0E 00 F7|";
    EXPECT_EQ (requestsSeen(), expectedRequests);

    // The pages of the Y axis, the X-Y pad's common settings and the scene
    // name, as they look.
    auto w = windows.geometryOf (main);
    for (const auto& [x, y, name] : { std::tuple { 197, 68, "y-axis-page" }, std::tuple { 114, 52, "xy-common-page" },
                                      std::tuple { 24, 50, "common-page" } })
    {
        ASSERT_TRUE (windows.clickAt (w.x + panelX + x + 15, w.y + panelY + y + 14));
        juce::Thread::sleep (400);
        picture (main, name);
    }

    // 2. Pad 4 on its page: its first number, note 43 (G2), becomes C4 (60),
    // typed as a note name.
    ASSERT_TRUE (windows.clickAt (w.x + panelX + 474 + 15, w.y + panelY + 38 + 14));
    juce::Thread::sleep (500);
    ASSERT_TRUE (windows.clickAt (w.x + pageX + 137, w.y + pageY + 76));
    runTool (windows.xdotool, { "key", "ctrl+a" });
    runTool (windows.xdotool, { "type", "C4" });
    runTool (windows.xdotool, { "key", "Return" });
    runTool (windows.xdotool, { "keyup", "ctrl", "Control_L", "Return" });
    juce::Thread::sleep (500);
    picture (main, "pad-page");

    // Undone, the saved set holds G2 again; redone, C4.
    ASSERT_TRUE (windows.press (main, "ctrl+z"));
    juce::Thread::sleep (300);
    ASSERT_TRUE (saveAs (main, undone));
    EXPECT_EQ (sceneOf (bytesOf (undone), 0).at (32 + 48 + 2), 43);
    ASSERT_TRUE (windows.press (main, "ctrl+shift+z"));
    runTool (windows.xdotool, { "keyup", "shift", "Shift_L" });
    juce::Thread::sleep (300);

    // 3. Write Scene Set, answering the warning.
    ASSERT_TRUE (windows.answerWithReturn (main, [&] { windows.press (main, "ctrl+t"); })) << editor.readLog();
    ASSERT_TRUE (logged ("Communication: write scene set succeeded", 1)) << editor.readLog();
    ASSERT_TRUE (windows.waitUntilOnly (main));

    // 4. A global-data file opened from the desktop (a second start) shows the
    // global page; the received global data are not thrown away unasked:
    // the user answers No to saving them.
    {
        ChildProcess secondStart;
        std::string error;
        ASSERT_TRUE (secondStart.start (built_programs::editor, { desktopGlobal.getFullPathName().toStdString() }, error)) << error;
        EXPECT_TRUE (secondStart.waitForExit (std::chrono::seconds (10)));
    }
    const auto question = windows.waitForOtherThan (main);
    ASSERT_FALSE (question.empty()) << "no save question for the received global data";
    ASSERT_TRUE (windows.clickMiddleButton (question, scratch.getChildFile ("question.png")));
    ASSERT_TRUE (windows.waitUntilOnly (main));
    juce::Thread::sleep (500);

    // The global page lies centred over the view (520 x 250 below the menu bar).
    w = windows.geometryOf (main);
    const int globalX = w.x + (w.width - 520) / 2, globalY = w.y + 24 + (w.height - 24 - 250) / 2;
    const auto button = [&] (int x) { return windows.clickAt (globalX + x, globalY + 212); };

    // Receive on the page, then the channel combo stepped by the wheel from
    // channel 1 to channel 10, then Write.
    ASSERT_TRUE (windows.untilTaken ([&] { button (64); }, [&] { return count (editor.readLog(), "Communication: receive global data started") == 2; }))
        << editor.readLog();
    ASSERT_TRUE (logged ("Communication: receive global data succeeded", 2)) << editor.readLog();
    runTool (windows.xdotool, { "mousemove", std::to_string (globalX + 220), std::to_string (globalY + 52) });
    for (int step = 0; step < 9; ++step)
    {
        runTool (windows.xdotool, { "click", "5" });
        juce::Thread::sleep (120);
    }
    juce::Thread::sleep (300);
    picture (main, "global-page");
    ASSERT_TRUE (windows.answerWithReturn (main, [&] { button (152); })) << editor.readLog();
    ASSERT_TRUE (logged ("Communication: write global data succeeded", 1)) << editor.readLog();
    ASSERT_TRUE (windows.waitUntilOnly (main));

    // Save on the page, through the chooser; Close.
    const auto chooser = windows.actForOtherWindow (main, [&] { button (344); });
    ASSERT_FALSE (chooser.empty());
    ASSERT_TRUE (windows.enterPath (chooser, savedGlobal));
    ASSERT_TRUE (windows.waitUntilOnly (main));
    ASSERT_TRUE (button (448));
    juce::Thread::sleep (600);

    // 5. Save As, then quit: everything is saved, so nothing is asked.
    ASSERT_TRUE (saveAs (main, saved));
    windows.pressUntil (main, "ctrl+q", [&] { return ! editor.isRunning(); });
    ASSERT_TRUE (editor.waitForExit (std::chrono::seconds (15))) << "Quit did not end the editor:\n"
                                                                 << editor.readLog();

    const auto savedBytes = bytesOf (saved);
    ASSERT_EQ (savedBytes.size(), 1120u);
    EXPECT_EQ (sceneOf (savedBytes, 0).at (32 + 48 + 2), 60);
    const auto savedGlobalBytes = bytesOf (savedGlobal);
    ASSERT_EQ (savedGlobalBytes.size(), 96u);
    EXPECT_EQ (globalOf (savedGlobalBytes).at (0), 9) << "channel 10";

    // 6. Opened again from the command line and saved: the same bytes. The
    // device then sends the same scenes back.
    ASSERT_TRUE (startEditor ({ saved.getFullPathName().toStdString() }));
    ASSERT_TRUE (editor.waitForLogText ("DeviceEnvironment is changed.", bootTime)) << editor.readLog();
    const auto again = mainWindow();
    ASSERT_FALSE (again.empty());
    juce::Thread::sleep (1500);
    ASSERT_TRUE (saveAs (again, reopened));
    EXPECT_EQ (bytesOf (reopened), savedBytes);
    ASSERT_TRUE (windows.press (again, "ctrl+l"));
    ASSERT_TRUE (logged ("Communication: receive scene set succeeded", 1)) << editor.readLog();
    ASSERT_TRUE (windows.waitUntilOnly (again));
    ASSERT_TRUE (saveAs (again, received));
    EXPECT_EQ (bytesOf (received), savedBytes);
    windows.pressUntil (again, "ctrl+q", [&] { return ! editor.isRunning(); });
    ASSERT_TRUE (editor.waitForExit (std::chrono::seconds (15))) << editor.readLog();

    // 7. The device's memory is the document: every scene and the global data.
    ASSERT_TRUE (emulatorProgram.stop());
    const auto log = emulatorProgram.readLog();
    for (int scene = 0; scene < 4; ++scene)
        EXPECT_EQ (memoryOf (log, "scene " + std::to_string (scene)), sceneOf (savedBytes, scene)) << "scene " << scene;
    EXPECT_EQ (memoryOf (log, "global"), globalOf (savedGlobalBytes));
}

INSTANTIATE_TEST_SUITE_P (Languages, Q2020AsAUser, ::testing::Values ("C.UTF-8", "ja_JP.UTF-8"), languageName);
