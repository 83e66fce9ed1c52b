// Each model a user picks on the device select page, worked from end to end
// as by hand: the editor program under this test's X display, the device
// emulator program playing that model on a private JACK dummy server, every
// step a click, a key or typed text through the editor's test hook, each
// once the editor says it can take it. The user chooses the device (the
// editor receives its scene), opens a controller's page from its panel box,
// changes a value (and, where a model has one, makes a change of several
// bytes and takes it back with one Undo), writes the scene, saves it,
// starts a new document (not saving the global data a model with them
// received) and opens the file again, and saves it once more.
// The device's memory, both files and the bytes on the wire are then
// compared with the factory scene and the one change, typed out here.
//
// A model's case is a row of `roads`; its scenes and their size are its
// facts in model_fixture::allModelFacts.

#include "E2eHelpers.h"
#include "EditorSession.h"
#include "FactoryImages.h"
#include "ModelFacts.h"
#include "support/FileBytes.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{
    using Bytes = std::vector<std::uint8_t>;

    /** A value changed on the page that a panel box opens. */
    struct Change
    {
        int box; ///< the panel box clicked
        const char* control; ///< the slider typed into, or the combo box whose item is chosen
        const char* typed; ///< typed into the slider's text box; null: item `item` of the box's list chosen
        int item = 0;
    };

    struct JackRoad
    {
        const char* code;
        const char* device; ///< the emulator's device argument
        const char* deviceName; ///< how the emulator names it in its log
        Change change;
        std::size_t editedByte;
        std::uint8_t newValue;
        std::string dumpRequest, writeRequest, writtenDumpHead;
        std::optional<Change> undone {}; ///< made after the change above and taken back with one Undo
    };

    // clang-format off
    const JackRoad roads[] {
        {
            // A device of member code 0x23: every request and dump after the
            // identity exchange carries sub byte 23.
            "Q2040", "Q2040,member=0x23", "Dunmar-37/61 MIDI 1",
            // The Mod Wheel box; its page's CC number, 1 from the factory.
            { 2, "CcNumber", "74" }, 17, 74,
            "F0 42 40 00 01 0A 23 1F 10 00 F7", "F0 42 40 00 01 0A 23 1F 11 00 F7",
            "F0 42 40 00 01 0A 23 7F 7F 02 02 26 40",
        },
        {
            // The Sustain Button box; "Slow", the last of four switch speeds.
            "Q2050", "Q2050", "Brasko2 MIDI 1",
            { 3, "Switch Speed", nullptr, 3 }, 29, 3,
            "F0 42 40 00 01 11 00 1F 10 00 F7", "F0 42 40 00 01 11 00 1F 11 00 F7",
            "F0 42 40 00 01 11 00 7F 4B 40",
        },
        {
            // A device of member code 2.
            "Q2080", "Q2080,member=2", "Dunmar-25 MIDI 1",
            // The joystick's upper direction's box; its page's CC number, 1 from the factory.
            { 2, "CcNumber", "11" }, 17, 11,
            "F0 42 40 00 01 0B 02 1F 10 00 F7", "F0 42 40 00 01 0B 02 1F 11 00 F7",
            "F0 42 40 00 01 0B 02 7F 7F 02 02 26 40",
            // The arpeggiator box; its page's tempo goes from 120.0 to 300.0 and
            // back: bytes 137 and 138 hold B0 04 again, where an Undo of one byte
            // only would leave B0 0B (299.2).
            Change { 6, "BPM", "300" },
        },
        {
            // Every command runs after the mode request, which the device answers with 0.
            "Q2070", "Q2070", "Sarnek2 MIDI 1",
            // Group 1's knob box; its page's CC number, 16 from the factory, is byte 12.
            { 9, "CcNumber", "74" }, 12, 74,
            "F0 42 40 00 01 13 00 1F 10 00 F7", "F0 42 40 00 01 13 00 1F 11 00 F7",
            "F0 42 40 00 01 13 00 7F 7F 02 03 05 40",
        },
        {
            // Four scenes; the first one is edited. Group 1's knob box; its
            // page's CC number, 14 from the factory, is byte 16 + 6.
            "Q2030", "Q2030", "Sarnek MIDI 1",
            { 10, "CcNumber", "74" }, 22, 74,
            "F0 42 40 00 01 04 00 1F 10 00 F7", "F0 42 40 00 01 04 00 1F 11 00 F7",
            "F0 42 40 00 01 04 00 7F 7F 02 02 26 40",
        },
        {
            // Sixteen scenes and the global data come in; the first scene is
            // edited. Slider 1's box; its page's CC number, 24 from the
            // factory, is byte 348 + 2.
            "Q2100", "Q2100", "Quorrin wexlo-25/49 MIDI 1",
            { 47, "CCNumber", "74" }, 350, 74,
            "F0 42 40 00 01 27 00 1F 10 00 F7", "F0 42 40 00 01 27 00 1F 11 00 F7",
            "F0 42 40 00 01 27 00 7F 7F 02 05 5D 40",
        },
    };
    // clang-format on

    std::string nameOf (const ::testing::TestParamInfo<JackRoad>& info) { return info.param.code; }

    void PrintTo (const JackRoad& road, std::ostream* out) { *out << road.code; }

    using test_support::bytesOf;

    class ModelsOnJack : public ::testing::TestWithParam<JackRoad>
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (facts, nullptr) << road().code << " has no facts";
            std::string error;
            ASSERT_TRUE (session.prepare (true, error)) << error;
            ASSERT_TRUE (session.startDevices ({ road().device }, error)) << error;
        }

        const JackRoad& road() const { return GetParam(); }

        /** The box's page, then its value changed. */
        bool make (const Change& change)
        {
            if (! session.hook.click ("ParameterDisplayComponent " + std::to_string (change.box)))
                return false;
            return change.typed != nullptr ? session.typeIntoSlider (change.control, change.typed) : session.chooseItem (change.control, change.item);
        }

        /** The chooser `chord` opens, `file` named in it, and the main window
            titled after the file. */
        bool throughChooser (const std::string& chord, const juce::File& file)
        {
            return session.throughChooser (chord, file) && session.frontWindowIs ("Telm Plavion Editor - " + file.getFileName().toStdString());
        }

        const model_fixture::ModelFacts* facts = model_fixture::findModelFacts (GetParam().code);
        e2e::EditorSession session { "e2e-models-on-jack" };
    };
}

TEST_P (ModelsOnJack, ChosenReceivedEditedWrittenSavedAndOpenedAgain)
{
    const auto& r = road();
    auto& hook = session.hook;
    auto expected = model_fixture::factoryScene (r.code);
    ASSERT_EQ (expected.size(), (std::size_t) facts->sceneSize);
    expected[r.editedByte] = r.newValue;

    std::string error;
    ASSERT_TRUE (session.startEditor ({}, error)) << error;
    ASSERT_TRUE (session.logged ("Boot (finished scanning devices)")) << session.logs();

    // 1. The device select page lists the one device: its row, then OK. The
    // model opens and its scene comes in.
    ASSERT_TRUE (session.chooseDevice()) << session.logs();
    ASSERT_TRUE (session.logged ("Communication: receive scene set succeeded")) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor - Untitled *")) << "the model's view did not open\n"
                                                                             << session.logs();

    // 2. The box opens its page; the value is changed there.
    ASSERT_TRUE (make (r.change)) << session.logs();
    if (r.undone)
    {
        ASSERT_TRUE (make (*r.undone)) << session.logs();
        ASSERT_TRUE (hook.key ("ctrl+z")) << session.logs();
    }

    // 3. Written after the warning; the device now holds the edited scene.
    ASSERT_TRUE (hook.waitUntilNoModal() && hook.key ("ctrl+t")) << session.logs();
    ASSERT_TRUE (session.confirmWithReturn()) << "no warning before writing\n"
                                              << session.logs();
    ASSERT_TRUE (session.logged ("Communication: write scene set succeeded")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();

    // 4. Saved; a new document; the file opened again and saved once more.
    const auto first = session.scratch.getChildFile (juce::String ("edited") + facts->sceneSet.extension);
    const auto second = session.scratch.getChildFile (juce::String ("again") + facts->sceneSet.extension);
    ASSERT_TRUE (throughChooser ("ctrl+shift+s", first)) << session.logs();
    ASSERT_TRUE (hook.key ("ctrl+n")) << session.logs();
    if (facts->globalSize > 0)
    {
        // The received global data are saved nowhere: asked whether to save
        // them, the user answers No (the middle one of Yes, No, Cancel).
        ASSERT_TRUE (session.answerBox (1)) << "no save question for the received global data\n"
                                            << session.logs();
    }
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor - Untitled")) << session.logs();
    ASSERT_TRUE (throughChooser ("ctrl+o", first)) << session.logs();
    ASSERT_TRUE (throughChooser ("ctrl+shift+s", second)) << session.logs();

    // The file is the set chunk, then each scene's chunk and bytes: the
    // edited scene first, the factory scene for the others; the one saved
    // after opening it is the same to the byte.
    const auto saved = bytesOf (first);
    ASSERT_EQ (saved.size(), facts->sceneSet.fileSize);
    const auto& factory = model_fixture::factoryScene (r.code);
    for (std::size_t at = 64, scene = 0; at < saved.size(); at += 32 + expected.size(), ++scene)
        EXPECT_EQ (Bytes (saved.begin() + (std::ptrdiff_t) at, saved.begin() + (std::ptrdiff_t) (at + expected.size())),
                   scene == 0 ? expected : factory)
            << "scene " << scene;
    EXPECT_EQ (bytesOf (second), saved);

    // 5. What crossed the wire and what the device holds.
    ASSERT_TRUE (session.quit()) << session.logs();
    ASSERT_TRUE (session.device.stop());
    const auto log = session.device.readLog();
    for (const auto& sent : { r.dumpRequest, r.writeRequest, r.writtenDumpHead })
        EXPECT_NE (log.find (r.deviceName + std::string (" <- ") + sent), std::string::npos) << sent << "\n"
                                                                                             << log;
    EXPECT_EQ (e2e::printedMemory (log, r.deviceName, "scene 0"), expected) << log;
    EXPECT_EQ (e2e::printedMemory (log, r.deviceName, "edit buffer"), expected) << log;
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelsOnJack, ::testing::ValuesIn (roads), nameOf);
