// The Q2060 as a user works it, in English and in Japanese: the editor
// program under this test's X display against the device emulator program on
// a private JACK dummy server, every step done with xdotool on the windows.
// The user picks the Tolvin2 on the device select page (its scenes and global
// data arrive by themselves, each transfer after the device's mode), types a
// pad's note on the pad page, undoes and redoes it, writes the scene set,
// opens the global window with a global file from the desktop, receives,
// changes and writes the global channel there and saves it, saves the scene
// set and quits; then opens that file again and receives from the device.
// The device's memory, logged by the emulator as it stops, and the saved
// files must agree.
//
// Pictures of the pad page and the global window go to the folder named by
// PLAVION_E2E_SCREENSHOTS when it is set (to look at, never to compare).

#include "AsAUserFixture.h"
#include "support/FileBytes.h"

namespace
{
    using namespace e2e;
    using emulator::harness::ChildProcess;
    using Bytes = std::vector<std::uint8_t>;

    using test_support::bytesOf;

    /** Scene i of a Q2060 scene-set file: after the 32-byte set header, each
        scene is a 32-byte chunk header and 97 bytes. */
    Bytes sceneOf (const Bytes& file, int i)
    {
        const auto start = (std::size_t) (32 + i * 129 + 32);
        return file.size() >= start + 97 ? Bytes (file.begin() + (std::ptrdiff_t) start, file.begin() + (std::ptrdiff_t) start + 97) : Bytes();
    }

    /** The global-data file's 47 bytes after its header (one FF follows). */
    Bytes globalOf (const Bytes& file)
    {
        return file.size() >= 80 ? Bytes (file.begin() + 32, file.begin() + 79) : Bytes();
    }

    /** The Q2060's factory global data in a global-data file, written out:
        header "2060GlbD", 32, data size 47, 0, 0, FFFF, count 1, item size 47,
        FFFFFFFF; the 47 bytes; one FF to the next multiple of 16. */
    juce::MemoryBlock factoryGlobalFile()
    {
        const std::uint8_t bytes[] { '2', '0', '6', '0', 'G', 'l', 'b', 'D', 0x20, 0x00, 0x2f, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x2f, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
                                     0x00, 0x01, 0x64, 0x04, 0xB0, 0x00, 0x00, 0x01, 0x01, 0x00, 0xFF, 0x01, 0x02, 0x00, 0x10, 0x01,
                                     0x10, 0x00, 0x7F, 0xFF, 0xFF, 0x64, 0x01, 0x02, 0x00, 0x10, 0xFF, 0x02, 0xFF, 0xFF, 0x0C, 0x00,
                                     0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
        return { bytes, sizeof (bytes) };
    }

    // Where things are in the editor's window (pixels from the window's top
    // left, no window manager, so no frame): the panel picture; the edit page.
    constexpr int panelX = 23, panelY = 80;
    constexpr int pageX = 213, pageY = 344;

    struct Q2060AsAUser : AsAUserFixture
    {
        Q2060AsAUser() : AsAUserFixture ("Q2060", "Tolvin2 MIDI 1") {}
    };
}

TEST_P (Q2060AsAUser, PadNoteAndGlobalChannelReachTheDeviceAndTheFiles)
{
    const auto undone = scratch.getChildFile ("undone.tolvin2_set");
    const auto saved = scratch.getChildFile ("my scenes.tolvin2_set");
    const auto reopened = scratch.getChildFile ("reopened.tolvin2_set");
    const auto received = scratch.getChildFile ("received.tolvin2_set");
    const auto desktopGlobal = scratch.getChildFile ("settings.tolvin2_glob");
    const auto savedGlobal = scratch.getChildFile ("my global.tolvin2_glob");
    const auto globalFile = factoryGlobalFile();
    ASSERT_EQ (globalFile.getSize(), 80u);
    ASSERT_TRUE (desktopGlobal.replaceWithData (globalFile.getData(), globalFile.getSize()));

    // 1. The device select page lists the Tolvin2; OK opens it and its four
    // scenes and its global data arrive without a word from the user.
    ASSERT_TRUE (startEditor ({}));
    ASSERT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", bootTime)) << editor.readLog();
    const auto main = mainWindow();
    ASSERT_FALSE (main.empty()) << editor.readLog();
    ASSERT_TRUE (chooseTheDevice (main)) << editor.readLog();
    ASSERT_TRUE (logged ("Communication: receive global data succeeded", 1)) << editor.readLog();
    EXPECT_EQ (count (editor.readLog(), "Communication: receive scene set succeeded"), 1);

    // Each transfer asks the mode first (identity, mode request); then the
    // scene set per scene identity, scene change, identity, dump request, and
    // back to scene 0; then the global data.
    const std::string identity = "<- F0 7E 7F 06 01 F7";
    const std::string mode = "<- F0 42 40 00 01 12 00 1F 12 00 F7";
    std::string expectedRequests = identity + "|" + mode + "|";
    for (int scene = 0; scene < 4; ++scene)
        expectedRequests += identity + "|<- F0 42 40 00 01 12 00 1F 14 0" + std::to_string (scene) + " F7|" + identity
            + "|<- F0 42 40 00 01 12 00 1F 10 00 F7|";
    expectedRequests += "<- F0 42 40 00 01 12 00 1F 14 00 F7|" + identity + "|" + mode + "|" + identity + "|<- F0 42 40 00 01 12 00 1F 0E 00 F7|";
    EXPECT_EQ (requestsSeen(), expectedRequests);

    // 2. Pad 4 on its page: its first number, note 43 (G2), becomes C4 (60),
    // typed as a note name.
    auto w = windows.geometryOf (main);
    ASSERT_TRUE (windows.clickAt (w.x + panelX + 386 + 15, w.y + panelY + 58 + 14));
    juce::Thread::sleep (500);
    ASSERT_TRUE (windows.clickAt (w.x + pageX + 140 + 25, w.y + pageY + 150 + 12));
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
    EXPECT_EQ (sceneOf (bytesOf (undone), 0).at (6 * 3 + 1), 43);
    ASSERT_TRUE (windows.press (main, "ctrl+shift+z"));
    runTool (windows.xdotool, { "keyup", "shift", "Shift_L" });
    juce::Thread::sleep (300);

    // 3. Write Scene Set, answering the warning.
    ASSERT_TRUE (windows.answerWithReturn (main, [&] { windows.press (main, "ctrl+t"); })) << editor.readLog();
    ASSERT_TRUE (logged ("Communication: write scene set succeeded", 1)) << editor.readLog();
    ASSERT_TRUE (windows.waitUntilOnly (main));

    // 4. A global-data file opened from the desktop (a second start) shows the
    // global window; the received global data are not thrown away unasked:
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

    // The global window lies centred over the view (600 x 400 below the menu
    // bar); its pages sit below the tab bar, 50 pixels down.
    w = windows.geometryOf (main);
    const int globalX = w.x + (w.width - 600) / 2, globalY = w.y + 24 + (w.height - 24 - 400) / 2;
    const auto button = [&] (int x) { return windows.clickAt (globalX + x + 40, globalY + 362); };

    // Receive in the window, then the global channel combo stepped by the
    // wheel from channel 1 to channel 10, then Write.
    ASSERT_TRUE (windows.untilTaken ([&] { button (74); }, [&] { return count (editor.readLog(), "Communication: receive global data started") == 2; }))
        << editor.readLog();
    ASSERT_TRUE (logged ("Communication: receive global data succeeded", 2)) << editor.readLog();
    runTool (windows.xdotool, { "mousemove", std::to_string (globalX + 20 + 170 + 45), std::to_string (globalY + 50 + 50 + 12) });
    for (int step = 0; step < 9; ++step)
    {
        runTool (windows.xdotool, { "click", "5" });
        juce::Thread::sleep (120);
    }
    juce::Thread::sleep (300);
    picture (main, "global-window");
    ASSERT_TRUE (windows.answerWithReturn (main, [&] { button (162); })) << editor.readLog();
    ASSERT_TRUE (logged ("Communication: write global data succeeded", 1)) << editor.readLog();
    ASSERT_TRUE (windows.waitUntilOnly (main));

    // Save in the window, through the chooser; Close.
    const auto chooser = windows.actForOtherWindow (main, [&] { button (354); });
    ASSERT_FALSE (chooser.empty());
    ASSERT_TRUE (windows.enterPath (chooser, savedGlobal));
    ASSERT_TRUE (windows.waitUntilOnly (main));
    ASSERT_TRUE (button (441));
    juce::Thread::sleep (600);

    // 5. Save As, then quit: everything is saved, so nothing is asked.
    ASSERT_TRUE (saveAs (main, saved));
    windows.pressUntil (main, "ctrl+q", [&] { return ! editor.isRunning(); });
    ASSERT_TRUE (editor.waitForExit (std::chrono::seconds (15))) << "Quit did not end the editor:\n"
                                                                 << editor.readLog();

    const auto savedBytes = bytesOf (saved);
    ASSERT_EQ (savedBytes.size(), 548u);
    EXPECT_EQ (sceneOf (savedBytes, 0).at (6 * 3 + 1), 60);
    const auto savedGlobalBytes = bytesOf (savedGlobal);
    ASSERT_EQ (savedGlobalBytes.size(), 80u);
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

INSTANTIATE_TEST_SUITE_P (Languages, Q2060AsAUser, ::testing::Values ("C.UTF-8", "ja_JP.UTF-8"), languageName);
