// The step sequencer chosen as a user does it: the editor program under this
// test's X display, the device emulator program playing the step sequencer
// on a private JACK dummy server. The user picks it on the device select
// page; the four-tab editor opens and receives the device's data by itself;
// Edit > Preferences shows the program's preferences dialog; File > Select
// Device asks about the received data and goes back to the device select
// page. Everything is done with xdotool on the windows, as by hand.
//
// With PLAVION_E2E_SCREENSHOTS naming a folder, the editor's window is kept
// there as "step-sequencer-editor.png".

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "JackDummyServer.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    using e2e::Geometry;
    using e2e::PointerKeeper;
    using e2e::runTool;
    using e2e::Windows;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;

    constexpr int menuBarHeight = 24;

    int count (const std::string& text, const std::string& part)
    {
        int n = 0;
        for (auto at = text.find (part); at != std::string::npos; at = text.find (part, at + 1))
            ++n;
        return n;
    }

    /** The window's picture, taken with ImageMagick's import. */
    juce::Image grab (const std::string& window, const juce::File& file)
    {
        const auto import = ChildProcess::findInPath ("import");
        if (import.empty() || ! runTool (import, { "-window", window, file.getFullPathName().toStdString() }))
            return {};
        return juce::ImageFileFormat::loadFrom (file);
    }
}

TEST (StepSequencerEditor, ChosenItOpensReceivesShowsThePreferencesAndGoesBackAfterTheSaveQuestion)
{
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the editor needs an X display";
    Windows windows;
    windows.xdotool = ChildProcess::findInPath ("xdotool");
    ASSERT_FALSE (windows.xdotool.empty()) << "xdotool is needed to work the editor's windows";
    const PointerKeeper pointer (windows.xdotool);

    std::string error;
    const auto server = JackDummyServer::start (error);
    ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;

    const auto scratch = juce::File::createTempFile ("e2e-step-sequencer");
    const e2e::ScratchFoldersGuard removedAtTheEnd { scratch };
    const auto config = e2e::useScratchFolders (scratch);
    ASSERT_TRUE (config.has_value());
    const auto settingsFile = config->getChildFile ("Telm/TelmPlavionEditor/PreferencesData.xml");

    ChildProcess device, editor;
    ASSERT_TRUE (device.start (built_programs::deviceEmulator, { "--api", "jack", "--verbose", "Q2150" }, error)) << error;
    ASSERT_TRUE (device.waitForLogText ("READY", std::chrono::seconds (10))) << device.readLog();

    ASSERT_TRUE (editor.start (built_programs::editor, {}, error)) << error;
    windows.pid = editor.getPid();
    const auto logs = [&] { return "editor log:\n" + editor.readLog() + "\nemulator log tail:\n" + device.readLog().substr (0, 2000); };
    ASSERT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", std::chrono::seconds (90))) << logs();
    // The scan's own lines follow the boot's in the log, a moment later.
    ASSERT_TRUE (editor.waitForLogText ("Found device: Ostrel (model 0)", std::chrono::seconds (10))) << logs();

    // 1. The device select page lists the step sequencer: its row, then OK.
    auto main = windows.waitFor ("Telm Plavion Editor");
    ASSERT_FALSE (main.empty()) << logs();
    auto g = windows.geometryOf (main);
    const int pageX = (g.width - 420) / 2, pageY = menuBarHeight + (g.height - menuBarHeight - 486) / 2;
    ASSERT_TRUE (windows.chooseDevice (g.x + pageX + 208, g.y + pageY + 101, g.x + pageX + 359, g.y + pageY + 380, [&] { return e2e::stepSequencerEditorShows (windows); })) << logs();

    // 2. The editor opens at its size and, with automatic receive on (the
    // default), receives everything: the data now counts as changed.
    main = windows.waitFor ("TELM PLAVION Editor - Untitled *", 300);
    ASSERT_FALSE (main.empty()) << logs();
    g = windows.geometryOf (main);
    EXPECT_EQ (g.width, 1282);
    EXPECT_EQ (g.height, 702 + menuBarHeight);
    ASSERT_TRUE (device.waitForLogText ("Ostrel MIDI 1 <- F0 42 30 00 01 60 0E F7", std::chrono::seconds (60)))
        << "the chain ends with the global data\n"
        << logs();
    EXPECT_TRUE (windows.waitUntilGone ("Receive Globals"));
    EXPECT_EQ (count (device.readLog(), "Ostrel MIDI 1 <- F0 42 30 00 01 60 1D "), 64) << "every project was asked for";

    // What shows: the tab strip, the PROJECT tab selected, the page below.
    juce::Thread::sleep (500);
    const auto shot = grab (main, scratch.getChildFile ("editor.png"));
    ASSERT_TRUE (shot.isValid()) << "import could not take the window";
    if (const auto* folder = std::getenv ("PLAVION_E2E_SCREENSHOTS"))
        scratch.getChildFile ("editor.png").copyFileTo (juce::File (folder).getChildFile ("step-sequencer-editor.png"));
    EXPECT_EQ (shot.getPixelAt (700, menuBarHeight + 15), juce::Colour (0xff2d2d2d)) << "the tab strip";
    EXPECT_EQ (shot.getPixelAt (20, menuBarHeight + 15), juce::Colour (0xff646464)) << "the selected PROJECT tab";
    EXPECT_EQ (shot.getPixelAt (160, menuBarHeight + 15), juce::Colour (0xff2d2d2d)) << "the SCALE tab";
    EXPECT_EQ (shot.getPixelAt (700, 200), juce::Colour (0xff646464)) << "the page, between the title and the device picture";

    // 3. Edit > Preferences (Ctrl+comma) opens the program's dialog; Cancel
    // writes nothing.
    const auto dialog = windows.pressForWindow (main, "ctrl+comma", "Preferences");
    ASSERT_FALSE (dialog.empty()) << "no preferences dialog\n"
                                  << logs();
    const auto d = windows.geometryOf (dialog);
    EXPECT_EQ (d.width, 480);
    EXPECT_EQ (d.height, 345);
    ASSERT_TRUE (windows.clickAt (d.x + 327, d.y + 316)); // Cancel
    EXPECT_TRUE (windows.waitUntilGone ("Preferences"));
    EXPECT_FALSE (settingsFile.existsAsFile());

    // 4. File > Select Device (Ctrl+D) asks about the received data; No goes
    // back to the device select page.
    const auto question = windows.pressForWindow (main, "ctrl+d", "Confirm");
    ASSERT_FALSE (question.empty()) << "no save question\n"
                                    << logs();
    const auto q = windows.geometryOf (question);
    ASSERT_TRUE (windows.clickAt (q.x + q.width / 2 - 11, q.y + q.height - 38)); // No
    EXPECT_TRUE (windows.waitUntilGone ("Confirm"));

    main = windows.waitFor ("Telm Plavion Editor");
    ASSERT_FALSE (main.empty()) << logs();
    EXPECT_TRUE (windows.find ("TELM PLAVION Editor - Untitled *").empty());
    EXPECT_EQ (windows.geometryOf (main).width, 754) << "the controllers' window with its device select page";

    // Nothing is left to lose: Quit ends the program at once.
    windows.pressUntil (main, "ctrl+q", [&] { return ! editor.isRunning(); });
    EXPECT_TRUE (editor.waitForExit (std::chrono::seconds (10))) << logs();

    editor.stop();
    device.stop();
}
