// A model with scenes and global data as a user works it, in English and in
// Japanese: the editor program under this test's X display against the
// device emulator program on a private JACK dummy server, every step a
// click, a key or typed text through the editor's test hook, each once the
// editor says it can take it. The user picks the device on the device
// select page (its scenes and global data arrive by themselves, each
// transfer after the device's mode where it has one), types a pad's note as
// a note name on the pad page, undoes and redoes it, writes the scene set,
// opens the global page with a global file from the desktop, receives,
// changes and writes the global channel there and saves it, saves the scene
// set and quits; then opens that file again and receives from the device.
// The device's memory, logged by the emulator as it stops, and the saved
// files must agree.
//
// A model's case is a row of `cases`; its sizes and chunks are its facts
// in model_fixture::allModelFacts. Pictures of the pages go to the folder named
// by PLAVION_E2E_SCREENSHOTS when it is set (to look at, never to compare).

#include "BuiltPrograms.h"
#include "E2eHelpers.h"
#include "EditorSession.h"
#include "ModelFacts.h"
#include "support/FileBytes.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

namespace
{
    using Bytes = std::vector<std::uint8_t>;
    using e2e::HookAnswer;
    using test_support::bytesOf;

    /** A panel box whose page is pictured on the way. */
    struct PicturedBox
    {
        int box;
        const char* name;
    };

    /** What the road does with one model beyond its facts, typed out. */
    struct AsAUserCase
    {
        const char* code;
        const char* device; ///< how the emulator names it in its log
        int padBox; ///< pad 4's box on the panel
        std::size_t noteByte; ///< pad 4's first number in a scene: note 43 (G2) from the factory
        std::string commandHead; ///< the device's requests up to their function byte
        std::string modeRequest; ///< asked after the identity before each transfer; empty: never
        Bytes globalFile; ///< the factory global data as a file, as it lies on the desktop
        std::vector<PicturedBox> pictures {};
    };

    const std::string identity = "<- F0 7E 7F 06 01 F7";

    // clang-format off
    const AsAUserCase cases[] {
        {
            "Q2020", "Tolvin MIDI 1",
            // Pad 4 is box 4 + 3; its block starts at 32 + 16 * 3, its first number is the block's third byte.
            7, 32 + 48 + 2,
            "<- F0 42 40 00 01 03 00 1F", "",
            // Header "2020GlbD", 32, data size 64, 0, 0, FFFF, count 1, item size 64, FFFFFFFF;
            // then channel 0, curve 1, velocity 127 and 61 zeros.
            [] {
                Bytes file { '2', '0', '2', '0', 'G', 'l', 'b', 'D', 0x20, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
                             0, 1, 127 };
                file.resize (96, 0);
                return file;
            }(),
            // The pages of the Y axis, the X-Y pad's common settings and the scene name.
            { { 3, "y-axis-page" }, { 1, "xy-common-page" }, { 0, "common-page" } },
        },
        {
            "Q2060", "Tolvin2 MIDI 1",
            // Pad 4 is box 3; its first number is byte 6 * 3 + 1.
            3, 6 * 3 + 1,
            "<- F0 42 40 00 01 12 00 1F", "<- F0 42 40 00 01 12 00 1F 12 00 F7",
            // Header "2060GlbD", 32, data size 47, 0, 0, FFFF, count 1, item size 47,
            // FFFFFFFF; the 47 bytes; one FF to the next multiple of 16.
            { '2', '0', '6', '0', 'G', 'l', 'b', 'D', 0x20, 0x00, 0x2f, 0x00, 0x00, 0x00, 0x00, 0x00,
              0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x2f, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
              0x00, 0x01, 0x64, 0x04, 0xB0, 0x00, 0x00, 0x01, 0x01, 0x00, 0xFF, 0x01, 0x02, 0x00, 0x10, 0x01,
              0x10, 0x00, 0x7F, 0xFF, 0xFF, 0x64, 0x01, 0x02, 0x00, 0x10, 0xFF, 0x02, 0xFF, 0xFF, 0x0C, 0x00,
              0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF },
        },
    };
    // clang-format on

    using Param = std::tuple<AsAUserCase, const char*>;

    void PrintTo (const AsAUserCase& c, std::ostream* out) { *out << c.code; }

    std::string nameOf (const ::testing::TestParamInfo<Param>& info)
    {
        return std::string (std::get<0> (info.param).code) + (juce::String (std::get<1> (info.param)).startsWith ("ja") ? "_Japanese" : "_English");
    }

    class AsAUser : public ::testing::TestWithParam<Param>
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (facts, nullptr) << row.code << " has no facts";
            std::string error;
            ASSERT_TRUE (session.prepare (true, error)) << error;
            ::setenv ("LANG", language, 1);
            ASSERT_TRUE (session.startDevices ({ row.code }, error)) << error;
            if (const char* folder = std::getenv ("PLAVION_E2E_SCREENSHOTS"))
                screenshots = juce::File (juce::String (folder));
        }

        /** Scene i of a scene-set file: after the set's 32-byte header, each
            scene is a 32-byte chunk header and its bytes. */
        Bytes sceneOf (const Bytes& file, int i) const
        {
            const auto size = (std::size_t) facts->sceneSize;
            const auto start = (std::size_t) (32 + i * (32 + facts->sceneSize) + 32);
            return file.size() >= start + size ? Bytes (file.begin() + (std::ptrdiff_t) start, file.begin() + (std::ptrdiff_t) (start + size)) : Bytes();
        }

        /** A global-data file's data, after its header. */
        Bytes globalOf (const Bytes& file) const
        {
            const auto end = (std::size_t) (32 + facts->globalSize);
            return file.size() >= end ? Bytes (file.begin() + 32, file.begin() + (std::ptrdiff_t) end) : Bytes();
        }

        /** The device's requests in the emulator's log so far, each as
            "<- F0 ..." followed by "|". */
        std::string requestsSeen()
        {
            std::string seen;
            for (const auto& line : juce::StringArray::fromLines (juce::String (session.device.readLog())))
                if (line.contains ("<- F0 7E 7F") || line.contains ("<- F0 42 40"))
                    seen += line.fromFirstOccurrenceOf (juce::String (row.device) + " ", false, false).toStdString() + "|";
            return seen;
        }

        /** What the device is asked, typed out: each transfer asks the mode
            first where the model has one; the scene set per scene identity,
            scene change, identity, dump request, and back to scene 0; then
            the global data. */
        std::string expectedRequests() const
        {
            const auto mode = row.modeRequest.empty() ? std::string() : identity + "|" + row.modeRequest + "|";
            auto requests = mode;
            for (int scene = 0; scene < facts->numScenes; ++scene)
                requests += identity + "|" + row.commandHead + " 14 0" + std::to_string (scene) + " F7|" + identity + "|" + row.commandHead + " 10 00 F7|";
            return requests + row.commandHead + " 14 00 F7|" + mode + identity + "|" + row.commandHead + " 0E 00 F7|";
        }

        void picture (const std::string& name)
        {
            if (screenshots == juce::File())
                return;
            screenshots.createDirectory();
            const auto file = screenshots.getChildFile (juce::String (row.code).toLowerCase() + "-" + juce::String (language).substring (0, 2) + "-" + name + ".png");
            EXPECT_TRUE (session.hook.waitUntilIdle().is ("idle") && session.hook.ask ({ "snapshot", "Telm Plavion Editor", file.getFullPathName().toStdString() }).is ("ok"))
                << session.hook.transcript();
        }

        const AsAUserCase& row = std::get<0> (GetParam());
        const char* language = std::get<1> (GetParam());
        const model_fixture::ModelFacts* facts = model_fixture::findModelFacts (row.code);
        e2e::EditorSession session { "e2e-as-a-user" };
        juce::File screenshots;
    };
}

TEST_P (AsAUser, PadNoteAndGlobalChannelReachTheDeviceAndTheFiles)
{
    auto& hook = session.hook;
    const auto& scratch = session.scratch;
    const auto undone = scratch.getChildFile (juce::String ("undone") + facts->sceneSet.extension);
    const auto saved = scratch.getChildFile (juce::String ("my scenes") + facts->sceneSet.extension);
    const auto reopened = scratch.getChildFile (juce::String ("reopened") + facts->sceneSet.extension);
    const auto received = scratch.getChildFile (juce::String ("received") + facts->sceneSet.extension);
    const auto desktopGlobal = scratch.getChildFile (juce::String ("settings") + facts->globalData.extension);
    const auto savedGlobal = scratch.getChildFile (juce::String ("my global") + facts->globalData.extension);
    ASSERT_EQ (row.globalFile.size(), facts->globalData.fileSize);
    ASSERT_TRUE (desktopGlobal.replaceWithData (row.globalFile.data(), row.globalFile.size()));
    std::string error;

    // 1. The device select page lists the device; OK opens it and its
    // scenes and its global data arrive without a word from the user.
    ASSERT_TRUE (session.startEditor ({}, error)) << error;
    ASSERT_TRUE (session.logged ("Boot (finished scanning devices)")) << session.logs();
    ASSERT_TRUE (session.chooseDevice()) << session.logs();
    ASSERT_TRUE (session.logged ("Communication: receive global data succeeded")) << session.logs();
    EXPECT_EQ (e2e::count (session.editor.readLog(), "Communication: receive scene set succeeded"), 1);
    EXPECT_EQ (requestsSeen(), expectedRequests());

    for (const auto& [box, name] : row.pictures)
    {
        ASSERT_TRUE (hook.click ("ParameterDisplayComponent " + std::to_string (box))) << session.logs();
        picture (name);
    }

    // 2. Pad 4 on its page: its first number, note 43 (G2), becomes C4 (60),
    // typed as a note name into the number's text box.
    ASSERT_TRUE (hook.click ("ParameterDisplayComponent " + std::to_string (row.padBox))) << session.logs();
    ASSERT_TRUE (session.typeIntoSlider ("CcNumber", "C4")) << session.logs();
    picture ("pad-page");

    // Undone, the saved set holds G2 again; redone, C4.
    ASSERT_TRUE (hook.key ("ctrl+z")) << session.logs();
    ASSERT_TRUE (session.saveAs (undone)) << session.logs();
    EXPECT_EQ (sceneOf (bytesOf (undone), 0).at (row.noteByte), 43);
    ASSERT_TRUE (hook.key ("ctrl+shift+z")) << session.logs();

    // 3. Write Scene Set, answering the warning with Return.
    ASSERT_TRUE (hook.key ("ctrl+t")) << session.logs();
    ASSERT_TRUE (session.confirmWithReturn()) << "no warning before writing\n"
                                              << session.logs();
    ASSERT_TRUE (session.logged ("Communication: write scene set succeeded")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();

    // 4. A global-data file opened from the desktop (a second start) shows the
    // global page; the received global data are not thrown away unasked:
    // the user answers No (the middle one of Yes, No, Cancel) to saving them.
    {
        emulator::harness::ChildProcess secondStart;
        ASSERT_TRUE (secondStart.start (built_programs::editor, { desktopGlobal.getFullPathName().toStdString() }, error)) << error;
        EXPECT_TRUE (secondStart.waitForExit (e2e::EditorHook::patience));
    }
    ASSERT_TRUE (session.answerBox (1)) << "no save question for the received global data\n"
                                        << session.logs();

    // Receive on the page, then the channel box stepped by the wheel from
    // channel 1 to channel 10, then Write after the warning.
    ASSERT_TRUE (hook.click ("GlobalEdit/Receive")) << session.logs();
    ASSERT_TRUE (session.logged ("Communication: receive global data succeeded", 2)) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
    ASSERT_TRUE (hook.wheel ("GlobalEdit/MidiChannel", 9)) << session.logs();
    ASSERT_TRUE (hook.waitFor ("GlobalEdit/MidiChannel", [] (const HookAnswer& a) { return a["selected"] == "9"; }).is ("ok")) << session.logs();
    picture ("global-page");
    ASSERT_TRUE (hook.click ("GlobalEdit/Write")) << session.logs();
    ASSERT_TRUE (session.confirmWithReturn()) << "no warning before writing\n"
                                              << session.logs();
    ASSERT_TRUE (session.logged ("Communication: write global data succeeded")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();

    // Save on the page, through the chooser; Close.
    ASSERT_TRUE (hook.click ("GlobalEdit/Save")) << session.logs();
    ASSERT_TRUE (session.chooseFile (savedGlobal)) << session.logs();
    ASSERT_TRUE (hook.click ("GlobalEdit/Close")) << session.logs();
    ASSERT_TRUE (hook.waitUntilIdle ([&] (const HookAnswer&) { return hook.find ("GlobalEdit").is ("none"); }).is ("idle")) << session.logs();

    // 5. Save As, then quit: everything is saved, so nothing is asked.
    ASSERT_TRUE (session.saveAs (saved)) << session.logs();
    ASSERT_TRUE (session.quit()) << "Quit did not end the editor\n"
                                 << session.logs();

    const auto savedBytes = bytesOf (saved);
    ASSERT_EQ (savedBytes.size(), (std::size_t) (32 + facts->numScenes * (32 + facts->sceneSize)));
    EXPECT_EQ (sceneOf (savedBytes, 0).at (row.noteByte), 60);
    const auto savedGlobalBytes = bytesOf (savedGlobal);
    ASSERT_EQ (savedGlobalBytes.size(), row.globalFile.size());
    EXPECT_EQ (globalOf (savedGlobalBytes).at (0), 9) << "channel 10";

    // 6. Opened again from the command line and saved: the same bytes. The
    // device then sends the same scenes back.
    ASSERT_TRUE (session.startEditor ({ saved.getFullPathName().toStdString() }, error)) << error;
    ASSERT_TRUE (session.logged ("DeviceEnvironment is changed.")) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor - " + saved.getFileName().toStdString())) << session.logs();
    ASSERT_TRUE (session.saveAs (reopened)) << session.logs();
    EXPECT_EQ (bytesOf (reopened), savedBytes);
    ASSERT_TRUE (hook.key ("ctrl+l")) << session.logs();
    ASSERT_TRUE (session.logged ("Communication: receive scene set succeeded")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
    ASSERT_TRUE (session.saveAs (received)) << session.logs();
    EXPECT_EQ (bytesOf (received), savedBytes);
    ASSERT_TRUE (session.quit()) << session.logs();

    // 7. The device's memory is the document: every scene and the global data.
    ASSERT_TRUE (session.device.stop());
    const auto log = session.device.readLog();
    for (int scene = 0; scene < facts->numScenes; ++scene)
        EXPECT_EQ (e2e::printedMemory (log, row.device, "scene " + std::to_string (scene)), sceneOf (savedBytes, scene)) << "scene " << scene;
    EXPECT_EQ (e2e::printedMemory (log, row.device, "global"), globalOf (savedGlobalBytes));
}

INSTANTIATE_TEST_SUITE_P (Models, AsAUser, ::testing::Combine (::testing::ValuesIn (cases), ::testing::Values ("C.UTF-8", "ja_JP.UTF-8")), nameOf);
