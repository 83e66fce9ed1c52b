// Each model a user picks on the device select page, worked from end to end
// with xdotool as by hand: the editor program under this test's X display,
// the device emulator program playing that model on a private JACK dummy
// server. The user chooses the device (the editor receives its scene), opens
// a controller's page from its panel box, changes a value (and, where a
// model has one, makes a change of several bytes and takes it back with one
// Undo), writes the scene, saves it, starts a new document and opens the
// file again, and saves it once more. The device's memory, both files and
// the bytes on the wire are then compared with the factory scene and the one
// change, typed out here.

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "FactoryImages.h"
#include "JackDummyServer.h"
#include "ModelFacts.h"
#include "support/FileBytes.h"

#include <juce_core/juce_core.h>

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
    using Bytes = std::vector<std::uint8_t>;

    struct Box
    {
        int x, y, width, height;
    };

    struct Spot
    {
        int x, y;
    };

    /** A value typed into a page's slider, after a click on a panel box. */
    struct TypedChange
    {
        int boxX, boxY; ///< the box clicked, in picture pixels
        Box control; ///< the slider, in page pixels
        const char* typed; ///< null: no such change
    };

    struct JackRoad
    {
        const char* code;
        const char* device; ///< the emulator's device argument
        const char* deviceName; ///< how the emulator names it in its log
        int pictureWidth, pictureHeight;
        int boxX, boxY; ///< the box clicked, in picture pixels
        Box control; ///< the control changed, in page pixels
        const char* typed; ///< typed into a slider's text box; null: a combo box item is chosen
        int item, numItems;
        std::size_t editedByte;
        std::uint8_t newValue;
        std::string dumpRequest, writeRequest, writtenDumpHead;
        TypedChange undone {}; ///< made after the change above and taken back with one Undo
        int sceneSelectorHeight = 0; ///< the scene selector's row above the panel of a model with several scenes
    };

    // clang-format off
    const JackRoad roads[] {
        {
            // A device of member code 0x23: every request and dump after the
            // identity exchange carries sub byte 23.
            "Q2040", "Q2040,member=0x23", "Dunmar-37/61 MIDI 1", 695, 185,
            // The Mod Wheel box; its page's CC number, 1 from the factory.
            61, 70, { 128, 56, 104, 24 }, "74", 0, 0, 17, 74,
            "F0 42 40 00 01 0A 23 1F 10 00 F7", "F0 42 40 00 01 0A 23 1F 11 00 F7",
            "F0 42 40 00 01 0A 23 7F 7F 02 02 26 40",
        },
        {
            // The Sustain Button box; "Slow", the last of four switch speeds.
            "Q2050", "Q2050", "Brasko2 MIDI 1", 705, 185,
            88, 94, { 155, 200, 96, 24 }, nullptr, 3, 4, 29, 3,
            "F0 42 40 00 01 11 00 1F 10 00 F7", "F0 42 40 00 01 11 00 1F 11 00 F7",
            "F0 42 40 00 01 11 00 7F 4B 40",
        },
        {
            // A device of member code 2.
            "Q2080", "Q2080,member=2", "Dunmar-25 MIDI 1", 598, 211,
            // The joystick's upper direction's box; its page's CC number, 1 from the factory.
            40, 57, { 128, 56, 104, 24 }, "11", 0, 0, 17, 11,
            "F0 42 40 00 01 0B 02 1F 10 00 F7", "F0 42 40 00 01 0B 02 1F 11 00 F7",
            "F0 42 40 00 01 0B 02 7F 7F 02 02 26 40",
            // The arpeggiator box; its page's tempo goes from 120.0 to 300.0 and
            // back: bytes 137 and 138 hold B0 04 again, where an Undo of one byte
            // only would leave B0 0B (299.2).
            { 20, 178, { 128, 56, 104, 24 }, "300" },
        },
        {
            // Every command runs after the mode request, which the device answers with 0.
            "Q2070", "Q2070", "Sarnek2 MIDI 1", 780, 210,
            // Group 1's knob box; its page's CC number, 16 from the factory, is byte 12.
            254, 47, { 155, 70, 96, 24 }, "74", 0, 0, 12, 74,
            "F0 42 40 00 01 13 00 1F 10 00 F7", "F0 42 40 00 01 13 00 1F 11 00 F7",
            "F0 42 40 00 01 13 00 7F 7F 02 03 05 40",
        },
        {
            // Four scenes; the first one is edited.
            "Q2030", "Q2030", "Sarnek MIDI 1", 714, 230,
            // Group 1's knob; its page's CC number, 14 from the factory, is byte 16 + 6.
            161, 72, { 152, 56, 96, 24 }, "74", 0, 0, 22, 74,
            "F0 42 40 00 01 04 00 1F 10 00 F7", "F0 42 40 00 01 04 00 1F 11 00 F7",
            "F0 42 40 00 01 04 00 7F 7F 02 02 26 40",
            {},
            // One row of scene buttons: 36 pixels.
            36,
        },
    };
    // clang-format on

    std::string nameOf (const ::testing::TestParamInfo<JackRoad>& info) { return info.param.code; }

    void PrintTo (const JackRoad& road, std::ostream* out) { *out << road.code; }

    using test_support::bytesOf;

    // Where the editor puts things, in window pixels: a menu bar of 24
    // pixels; the device select page (420 x 486) centred below it; once a
    // model is open, its panel picture centred at the top of the main view
    // (20 pixels down) and the edit page below the panel, 193 pixels into
    // the 706-pixel lower section.
    constexpr int menuBarHeight = 24;

    Spot deviceSelectPage (const Geometry& window)
    {
        return { (window.width - 420) / 2, menuBarHeight + (window.height - menuBarHeight - 486) / 2 };
    }

    class ModelsOnJack : public ::testing::TestWithParam<JackRoad>
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the editor needs an X display";
            windows.xdotool = ChildProcess::findInPath ("xdotool");
            ASSERT_FALSE (windows.xdotool.empty()) << "xdotool is needed to work the editor's windows";
            ASSERT_FALSE (ChildProcess::findInPath ("xclip").empty()) << "xclip is needed to paste into the editor";
            pointer = std::make_unique<PointerKeeper> (windows.xdotool);

            std::string error;
            server = JackDummyServer::start (error);
            ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;

            ASSERT_TRUE (e2e::useScratchFolders (scratch).has_value());

            ASSERT_TRUE (device.start (built_programs::deviceEmulator, { "--api", "jack", "--verbose", road().device }, error)) << error;
            ASSERT_TRUE (device.waitForLogText ("READY", std::chrono::seconds (10))) << device.readLog();
        }

        void TearDown() override
        {
            editor.stop();
            device.stop();
            server.reset();
            pointer.reset();
            e2e::removeScratchFolders (scratch);
        }

        const JackRoad& road() const { return GetParam(); }

        std::string logs() { return "editor log:\n" + editor.readLog() + "\nemulator log:\n" + device.readLog(); }

        /** The main window once its title is `title` and its size `width`. */
        Geometry waitForMainWindow (const std::string& title, int width)
        {
            for (int i = 0; i < 100; ++i, juce::Thread::sleep (100))
                if (const auto found = windows.find (title); ! found.empty())
                    if (const auto g = windows.geometryOf (found.front()); width <= 0 || g.width == width)
                    {
                        main = found.front();
                        return g;
                    }
            return {};
        }

        bool click (const Geometry& window, int x, int y) { return windows.clickAt (window.x + x, window.y + y); }

        /** Types `text` into the slider's text box (the left 50 pixels of
            the control) of the page the box at `box` of the picture opens. */
        bool typeIntoPage (const Geometry& window, const Spot& picture, const Spot& editPage, const TypedChange& change)
        {
            if (! click (window, picture.x + change.boxX + 15, picture.y + change.boxY + 14))
                return false;
            juce::Thread::sleep (500);
            const bool pasted = windows.pasteAt (window.x + editPage.x + change.control.x + 25,
                                                 window.y + editPage.y + change.control.y + change.control.height / 2, change.typed)
                && runTool (windows.xdotool, { "key", "Return" });
            runTool (windows.xdotool, { "keyup", "ctrl", "a", "v", "Return", "Control_L" });
            return pasted;
        }

        /** Names `file` in the file chooser titled `title` and presses its button. */
        bool chooseFile (const std::string& title, const juce::File& file)
        {
            const auto chooser = windows.waitFor (title);
            return ! chooser.empty() && windows.enterPath (chooser, file) && windows.waitUntilGone (title);
        }

        juce::File scratch = juce::File::createTempFile ("e2e-models-on-jack");
        Windows windows;
        std::unique_ptr<PointerKeeper> pointer;
        std::unique_ptr<JackDummyServer> server;
        ChildProcess device, editor;
        std::string main;
    };
}

TEST_P (ModelsOnJack, ChosenReceivedEditedWrittenSavedAndOpenedAgain)
{
    const auto& r = road();
    auto expected = model_fixture::factoryScene (r.code);
    ASSERT_FALSE (expected.empty());
    expected[r.editedByte] = r.newValue;

    std::string error;
    ASSERT_TRUE (editor.start (built_programs::editor, {}, error)) << error;
    windows.pid = editor.getPid();
    ASSERT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", std::chrono::seconds (90))) << logs();

    // 1. The device select page lists the one device: its row, then OK. The
    // model opens and its scene comes in.
    auto window = waitForMainWindow ("Telm Plavion Editor", 0);
    ASSERT_FALSE (main.empty()) << logs();
    const auto page = deviceSelectPage (window);
    ASSERT_TRUE (windows.chooseDevice (window.x + page.x + 208, window.y + page.y + 101, window.x + page.x + 359, window.y + page.y + 380, [&] {
        return editor.readLog().find ("Communication: receive scene set started") != std::string::npos;
    })) << logs();
    ASSERT_TRUE (editor.waitForLogText ("Communication: receive scene set succeeded", std::chrono::seconds (30))) << logs();
    EXPECT_TRUE (windows.waitUntilGone ("Communication"));

    const int viewWidth = std::max (r.pictureWidth + 2, 706) + 40;
    window = waitForMainWindow ("Telm Plavion Editor - Untitled *", viewWidth);
    ASSERT_EQ (window.width, viewWidth) << "the model's view did not open\n"
                                        << logs();

    // 2. The box opens its page; the value is changed there.
    const Spot picture { (viewWidth - (r.pictureWidth + 2)) / 2 + 3, menuBarHeight + r.sceneSelectorHeight + 20 };
    const Spot editPage { (viewWidth - 706) / 2 + 193, menuBarHeight + r.sceneSelectorHeight + r.pictureHeight + 35 + 60 };
    if (r.typed != nullptr)
    {
        ASSERT_TRUE (typeIntoPage (window, picture, editPage, { r.boxX, r.boxY, r.control, r.typed }));
    }
    else
    {
        ASSERT_TRUE (click (window, picture.x + r.boxX + 15, picture.y + r.boxY + 14));
        juce::Thread::sleep (500);
        ASSERT_TRUE (click (window, editPage.x + r.control.x + r.control.width / 2, editPage.y + r.control.y + r.control.height / 2));
        const auto menu = windows.waitFor ("menu", 30);
        ASSERT_FALSE (menu.empty()) << "the combo box opened no list";
        const auto m = windows.geometryOf (menu);
        // The list may lose a click that comes as it opens: clicked until it closes.
        const auto pickItem = [&] { click (m, m.width / 2, m.height * (2 * r.item + 1) / (2 * r.numItems)); };
        ASSERT_TRUE (windows.untilTaken (pickItem, [&] { return windows.find ("menu").empty(); })) << "the list took no click";
    }
    juce::Thread::sleep (500);

    if (r.undone.typed != nullptr)
    {
        ASSERT_TRUE (typeIntoPage (window, picture, editPage, r.undone));
        juce::Thread::sleep (300);
        ASSERT_TRUE (windows.press (main, "ctrl+z"));
        juce::Thread::sleep (500);
    }

    // 3. Written after the warning; the device now holds the edited scene.
    ASSERT_TRUE (windows.answerWithReturn (main, [&] { windows.press (main, "ctrl+t"); })) << "no warning before writing\n"
                                                                                           << logs();
    ASSERT_TRUE (editor.waitForLogText ("Communication: write scene set succeeded", std::chrono::seconds (30))) << logs();
    EXPECT_TRUE (windows.waitUntilGone ("Communication"));

    // 4. Saved; a new document; the file opened again and saved once more.
    const auto& facts = *model_fixture::findModelFacts (r.code);
    const auto first = scratch.getChildFile (juce::String ("edited") + facts.sceneSet.extension);
    const auto second = scratch.getChildFile (juce::String ("again") + facts.sceneSet.extension);
    ASSERT_FALSE (windows.pressForWindow (main, "ctrl+shift+s", "Save scene set file").empty()) << logs();
    ASSERT_TRUE (chooseFile ("Save scene set file", first)) << logs();
    ASSERT_FALSE (waitForMainWindow ("Telm Plavion Editor - " + first.getFileName().toStdString(), viewWidth).width == 0) << logs();

    ASSERT_FALSE (windows.pressForWindow (main, "ctrl+n", "Telm Plavion Editor - Untitled").empty()) << logs();
    ASSERT_FALSE (waitForMainWindow ("Telm Plavion Editor - Untitled", viewWidth).width == 0) << logs();
    ASSERT_FALSE (windows.pressForWindow (main, "ctrl+o", "Open scene set file").empty()) << logs();
    ASSERT_TRUE (chooseFile ("Open scene set file", first)) << logs();
    ASSERT_FALSE (waitForMainWindow ("Telm Plavion Editor - " + first.getFileName().toStdString(), viewWidth).width == 0) << logs();

    ASSERT_FALSE (windows.pressForWindow (main, "ctrl+shift+s", "Save scene set file").empty()) << logs();
    ASSERT_TRUE (chooseFile ("Save scene set file", second)) << logs();
    ASSERT_FALSE (waitForMainWindow ("Telm Plavion Editor - " + second.getFileName().toStdString(), viewWidth).width == 0) << logs();

    // The file is the set chunk, then each scene's chunk and bytes: the
    // edited scene first, the factory scene for the others; the one saved
    // after opening it is the same to the byte.
    const auto saved = bytesOf (first);
    ASSERT_EQ (saved.size(), facts.sceneSet.fileSize);
    const auto& factory = model_fixture::factoryScene (r.code);
    for (std::size_t at = 64, scene = 0; at < saved.size(); at += 32 + expected.size(), ++scene)
        EXPECT_EQ (Bytes (saved.begin() + (std::ptrdiff_t) at, saved.begin() + (std::ptrdiff_t) (at + expected.size())),
                   scene == 0 ? expected : factory)
            << "scene " << scene;
    EXPECT_EQ (bytesOf (second), saved);

    // 5. What crossed the wire and what the device holds.
    editor.stop();
    ASSERT_TRUE (device.stop());
    const auto log = device.readLog();
    for (const auto& sent : { r.dumpRequest, r.writeRequest, r.writtenDumpHead })
        EXPECT_NE (log.find (r.deviceName + std::string (" <- ") + sent), std::string::npos) << sent << "\n"
                                                                                             << log;
    EXPECT_EQ (e2e::printedMemory (log, r.deviceName, "scene 0"), expected) << log;
    EXPECT_EQ (e2e::printedMemory (log, r.deviceName, "edit buffer"), expected) << log;
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelsOnJack, ::testing::ValuesIn (roads), nameOf);
