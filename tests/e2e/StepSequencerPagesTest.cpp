// The step sequencer's SCALE and GLOBAL pages worked by hand: the editor
// program under this test's X display, the device emulator program playing
// the step sequencer on a private JACK dummy server. The user chooses the
// step sequencer, which receives everything; saves that; on the SCALE page
// toggles a note with a click and raises another with the wheel; on the
// GLOBAL page turns two lists with the wheel and undoes the second; writes
// everything; saves, opens the file again and saves once more. The device
// then holds the saved data, and both files hold the same.
//
// With PLAVION_E2E_SCREENSHOTS naming a folder, the two pages are kept
// there as "step-sequencer-scale.png" and "step-sequencer-global.png".

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "JackDummyServer.h"

#include "sequencer/data/Container.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/files/Files.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
    using e2e::PointerKeeper;
    using e2e::runTool;
    using e2e::Windows;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;
    using Bytes = std::vector<std::uint8_t>;
    namespace data = plavion_editor::q2150::data;
    using plavion_editor::q2150::DeviceGlobalBlock;
    using plavion_editor::q2150::GlobalParameterSet;
    using plavion_editor::q2150::ScaleRecord;

    constexpr int menuBarHeight = 24, tabHeight = 30, pageTop = menuBarHeight + tabHeight;
    constexpr int gridTop = pageTop + 55; // the GLOBAL page's view of the grid
    const std::string deviceName = "Ostrel MIDI 1";

    /** What a whole-device file holds of the pages' data, read back in this
        process. */
    struct Document
    {
        std::vector<Bytes> scales;
        Bytes globals; // the editor's form: bounds and value of every id
        Bytes everything; // the scales, globals, projects and mappings

        static std::optional<Document> read (const juce::File& file)
        {
            if (data::file::readAllDataFile (file) != 0)
                return std::nullopt;

            Document d;
            for (int n = 0; n < plavion_editor::q2150::numScales; ++n)
                d.scales.emplace_back (data::getScales()[n].bytes, data::getScales()[n].bytes + ScaleRecord::size);

            const auto& set = *data::getGlobalParameters();
            d.globals.assign (set.bytes, set.bytes + GlobalParameterSet::size);

            const auto* projects = reinterpret_cast<const std::uint8_t*> (data::getProjects());
            const auto* mappings = reinterpret_cast<const std::uint8_t*> (data::getControlMappings());
            d.everything = d.globals;
            for (const auto& scale : d.scales)
                d.everything.insert (d.everything.end(), scale.begin(), scale.end());
            d.everything.insert (d.everything.end(), projects,
                                 projects + sizeof (*data::getProjects()) * plavion_editor::q2150::numProjects);
            d.everything.insert (d.everything.end(), mappings,
                                 mappings + sizeof (*data::getControlMappings()) * plavion_editor::q2150::numControlMappings);
            return d;
        }

        int value (int id) const { return globals[(size_t) (3 * id + GlobalParameterSet::valueByte)]; }

        /** The device's global block read as the editor reads it, with this
            document's bounds. */
        Bytes asReceived (const Bytes& deviceBlock) const
        {
            if (deviceBlock.size() != (size_t) DeviceGlobalBlock::size)
                return {};
            DeviceGlobalBlock block {};
            std::copy (deviceBlock.begin(), deviceBlock.end(), block.bytes);
            GlobalParameterSet set {};
            std::copy (globals.begin(), globals.end(), set.bytes);
            data::convertGlobalFromDevice (block, set);
            return { set.bytes, set.bytes + GlobalParameterSet::size };
        }
    };

    juce::Image grab (const Windows& windows, const std::string& window, const juce::File& file, const char* keptAs)
    {
        auto image = windows.capture (window, file);
        if (const auto* folder = std::getenv ("PLAVION_E2E_SCREENSHOTS"))
            file.copyFileTo (juce::File (folder).getChildFile (keptAs));
        return image;
    }
}

TEST (StepSequencerPages, ScaleAndGlobalEditsByHandReachTheDeviceAndTheFiles)
{
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the editor needs an X display";
    Windows windows;
    windows.xdotool = ChildProcess::findInPath ("xdotool");
    ASSERT_FALSE (windows.xdotool.empty()) << "xdotool is needed to work the editor's windows";
    const PointerKeeper pointer (windows.xdotool);

    std::string error;
    const auto server = JackDummyServer::start (error);
    ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;

    const auto scratch = juce::File::createTempFile ("e2e-step-sequencer-pages");
    const e2e::ScratchFoldersGuard removedAtTheEnd { scratch };
    ASSERT_TRUE (e2e::useScratchFolders (scratch).has_value());

    ChildProcess device, editor;
    ASSERT_TRUE (device.start (built_programs::deviceEmulator, { "--api", "jack", "--verbose", "Q2150" }, error)) << error;
    ASSERT_TRUE (device.waitForLogText ("READY", std::chrono::seconds (10))) << device.readLog();

    ASSERT_TRUE (editor.start (built_programs::editor, {}, error)) << error;
    windows.pid = editor.getPid();
    const auto logs = [&] { return "editor log:\n" + editor.readLog() + "\nemulator log tail:\n" + device.readLog().substr (0, 2000); };
    ASSERT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", std::chrono::seconds (90))) << logs();

    // 1. The step sequencer chosen on the device select page; it receives
    // everything by itself.
    auto main = windows.waitFor ("Telm Plavion Editor");
    ASSERT_FALSE (main.empty()) << logs();
    auto g = windows.geometryOf (main);
    const int selectX = (g.width - 420) / 2, selectY = menuBarHeight + (g.height - menuBarHeight - 486) / 2;
    ASSERT_TRUE (windows.chooseDevice (g.x + selectX + 208, g.y + selectY + 101, g.x + selectX + 359, g.y + selectY + 380, [&] { return e2e::stepSequencerEditorShows (windows); })) << logs();
    main = windows.waitFor ("TELM PLAVION Editor - Untitled *", 300);
    ASSERT_FALSE (main.empty()) << logs();
    ASSERT_TRUE (device.waitForLogText (deviceName + " <- F0 42 30 00 01 60 0E F7", std::chrono::seconds (60))) << logs();
    EXPECT_TRUE (windows.waitUntilGone ("Receive Globals"));
    g = windows.geometryOf (main);
    const auto click = [&] (int x, int y) { return windows.clickAt (g.x + x, g.y + y); };
    const auto wheelDown = [&] (int x, int y, int clicks) {
        return runTool (windows.xdotool, { "mousemove", std::to_string (g.x + x), std::to_string (g.y + y), "click", "--repeat", std::to_string (clicks), "--delay", "50", "5" })
            .has_value();
    };

    // What was received, kept as the starting point.
    const auto received = scratch.getChildFile ("received.ostr");
    const auto saveAs = [&] (const juce::File& file) {
        const auto chooser = windows.pressForWindow (main, "ctrl+shift+s", "Save As...");
        if (chooser.empty() || ! windows.enterPath (chooser, file) || ! windows.waitUntilGone ("Save As..."))
            return false;
        const auto renamed = windows.waitFor ("TELM PLAVION Editor - " + file.getFileName().toStdString());
        return ! renamed.empty();
    };
    ASSERT_TRUE (saveAs (received)) << logs();

    // 2. SCALE: D toggled by a click on its name, E raised by two wheel steps.
    ASSERT_TRUE (click (137 + 75, menuBarHeight + 15));
    juce::Thread::sleep (300);
    const auto noteCentre = [] (int note) { return 72 + 94 * note + 37 + 37; };
    const int noteNameY = pageTop + 149 + 30;
    ASSERT_TRUE (click (noteCentre (2), noteNameY));
    ASSERT_TRUE (wheelDown (noteCentre (4), noteNameY, 1));
    ASSERT_TRUE (wheelDown (noteCentre (4), noteNameY, 1));
    juce::Thread::sleep (500);
    const auto scaleShot = grab (windows, main, scratch.getChildFile ("scale.png"), "step-sequencer-scale.png");
    ASSERT_TRUE (scaleShot.isValid()) << "import could not take the window";
    EXPECT_EQ (scaleShot.getPixelAt (700, 120), juce::Colour (0xff2d2d2d)) << "the title";
    EXPECT_EQ (scaleShot.getPixelAt (1200, 500), juce::Colour (0xff2d2d2d)) << "the scale list's ground";

    // 3. GLOBAL: CLOCK SOURCE one item on, DISPLAY BRIGHTNESS one item on
    // and back by Undo. The framework's combo box takes a step per two wheel
    // clicks.
    ASSERT_TRUE (click (1132 + 75, menuBarHeight + 15));
    juce::Thread::sleep (300);
    const int firstRowY = gridTop + 19 + 9;
    ASSERT_TRUE (wheelDown (193 + 70, firstRowY, 2));
    juce::Thread::sleep (300);
    ASSERT_TRUE (wheelDown (815 + 70, gridTop + 19 + 3 * 135 + 9, 2));
    juce::Thread::sleep (300);
    ASSERT_TRUE (windows.press (main, "ctrl+z"));
    juce::Thread::sleep (500);
    const auto globalShot = grab (windows, main, scratch.getChildFile ("global.png"), "step-sequencer-global.png");
    ASSERT_TRUE (globalShot.isValid());
    EXPECT_EQ (globalShot.getPixelAt (700, gridTop + 5), juce::Colour (0xff646464)) << "the grid";

    // 4. Write All, after the warning.
    ASSERT_TRUE (windows.answerWithReturn (main, [&] { windows.press (main, "ctrl+t"); })) << "no warning before writing\n"
                                                                                           << logs();
    ASSERT_TRUE (device.waitForLogText (deviceName + " <- F0 42 30 00 01 60 50 ", std::chrono::seconds (120))) << logs();
    EXPECT_TRUE (windows.waitUntilGone ("Write Globals"));
    juce::Thread::sleep (1000);

    // 5. Saved, opened again and saved once more.
    const auto edited = scratch.getChildFile ("edited.ostr");
    const auto again = scratch.getChildFile ("again.ostr");
    ASSERT_TRUE (saveAs (edited)) << logs();
    const auto chooser = windows.pressForWindow (main, "ctrl+o", "Open...");
    ASSERT_FALSE (chooser.empty()) << logs();
    ASSERT_TRUE (windows.enterPath (chooser, edited));
    EXPECT_TRUE (windows.waitUntilGone ("Open..."));
    juce::Thread::sleep (500);
    ASSERT_TRUE (saveAs (again)) << logs();

    editor.stop();
    ASSERT_TRUE (device.stop());
    const auto log = device.readLog();

    // The edits and nothing else of the pages' data: D toggled, E up by 2,
    // CLOCK SOURCE one on, DISPLAY BRIGHTNESS as received.
    const auto before = Document::read (received);
    const auto after = Document::read (edited);
    const auto reopened = Document::read (again);
    ASSERT_TRUE (before.has_value() && after.has_value() && reopened.has_value());

    auto expectedScale = before->scales[0];
    expectedScale[(size_t) ScaleRecord::enableOffset (2)] = expectedScale[(size_t) ScaleRecord::enableOffset (2)] != 0 ? 0 : 1;
    expectedScale[(size_t) ScaleRecord::valueOffset (4)] = static_cast<std::uint8_t> (expectedScale[(size_t) ScaleRecord::valueOffset (4)] + 2);
    EXPECT_EQ (after->scales[0], expectedScale);
    for (int n = 1; n < plavion_editor::q2150::numScales; ++n)
        EXPECT_EQ (after->scales[(size_t) n], before->scales[(size_t) n]) << "scale " << n;
    EXPECT_EQ (after->value (1), juce::jmin (before->value (1) + 1, 3));
    for (int id = 0; id < GlobalParameterSet::numIds; ++id)
    {
        if (id != 1)
        {
            EXPECT_EQ (after->value (id), before->value (id)) << id << (id == 17 ? " was undone" : "");
        }
    }

    // The file opened again holds the same.
    EXPECT_EQ (reopened->everything, after->everything);

    // The device holds what was saved; an empty scale is not sent.
    for (int n = 0; n < plavion_editor::q2150::numScales; ++n)
    {
        auto kept = e2e::printedMemory (log, deviceName, "scale " + std::to_string (n));
        if (kept.empty())
            kept.assign (ScaleRecord::size, 0);
        EXPECT_EQ (kept, after->scales[(size_t) n]) << "scale " << n;
    }
    EXPECT_EQ (after->asReceived (e2e::printedMemory (log, deviceName, "global")), after->globals);
}
