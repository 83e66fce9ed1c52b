// The Q2120's own rules on its scenes and global data: where its shared row
// tables lie for each controller, the enable rules, the transport buttons'
// names, the parameter each box type shows, the scene and device names, the
// global rows with byte 80 held twice, and a file of the other studio model.

#include "ChunkedFile.h"
#include "FileErrorKey.h"
#include "ModelFacts.h"
#include "ModelTestFixtures.h"

#include "models/q2120/Q2120Data.h"
#include "models/q2120/Q2120GlobalParameterDataAccessor.h"
#include "models/q2120/Q2120Layout.h"
#include "models/q2120/Q2120SceneDataAccessor.h"
#include "models/q2120/Q2120Support.h"

#include <juce_cryptography/juce_cryptography.h>

namespace q2120_model_test
{
    using namespace q2120;
    using Bytes = std::vector<juce::uint8>;
    using Pairs = std::vector<std::pair<int, int>>;

    namespace
    {
        // Copies `count` bytes starting at offset `from` into a vector, so gtest can compare and
        // print byte runs; nothing checks bounds, so `from + count` must stay within the buffer.
        Bytes bytesOf (const Data& data, int from, int count) { return { data.getData() + from, data.getData() + from + count }; }

        // Hashes the whole buffer, so any change to a single factory byte changes the hex string
        // the tests pin.
        juce::String sha256Of (const Data& data) { return juce::SHA256 (data.getData(), (size_t) data.getSize()).toHexString(); }

        // `valueOf` and `enabled` pass the fixture's own scene by pointer, so the cases below can
        // name a cell by type, index and id alone.
        class Q2120Scene : public model_fixture::AccessorFixture<Q2120SceneDataAccessor, Q2120SceneData>
        {
        protected:
            // Both fixtures load the same string set, so every value text and controller text
            // checked below comes from that one list.
            Q2120Scene() : AccessorFixture ("Q2120ParameterStrings") {}

            int valueOf (int type, int index, int id) const { return accessor->getValue (&scene, type, index, id); }
            bool enabled (int type, int index, int id) const { return accessor->isParameterEnabled (&scene, type, index, id); }
        };

        class Q2120Global : public model_fixture::AccessorFixture<Q2120GlobalParameterDataAccessor, Q2120GlobalData>
        {
        protected:
            Q2120Global() : AccessorFixture ("Q2120ParameterStrings") {}
        };
    }

    // Each case looks up a (type, index, id) row, checks the byte offset and row id it stores, and
    // then reads the value through the accessor. For example, transport 11's number row points at
    // byte 490, which holds 0x3d, that is 61.
    TEST_F (Q2120Scene, TheFactorySceneIsTheDevicesAndEachControllerFindsItsBytes)
    {
        EXPECT_EQ (sha256Of (scene), "908d209041b0a74e2e568540ee995ad4f9ad481b6755bea7d97160b9da466c16");

        // clang-format off
        struct Case { int type, index, id; int byte, rowId, value; };
        // The asked id and the stored row id differ: a knob's ccNumber is row 14 at byte 42, and
        // the LED mode is row 32 at byte 12. Common id 11 is the one case whose id, row and byte
        // all equal 11.
        const Case cases[] {
            { transport,    11, number,          490, 19, 0x3d }, // "Track FF", CC 61
            { muteButton,    0, behaviour,       213, 22, 0 },
            { knob,          3, ccNumber,         42, 14, 16 },
            { slider,        3, ccNumber,        106, 14, 5 },
            { soloButton,    7, number,          202, 19, 37 },
            { selectButton,  0, buttonChannel,   336, 17, 16 },
            { jogWheel,      0, continuousMaximum, 520, 31, 127 },
            { jogWheel,      0, valueType,       513, 24, 2 },
            { common,        0, ledMode,          12, 32, 0 },
            { common,        0, 11,               11, 11, 0 },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            // Labels every failure inside the loop with the case that produced it.
            SCOPED_TRACE (::testing::Message() << "type " << c.type << " index " << c.index << " id " << c.id);
            ParameterTableEntry row;
            // An ASSERT here returns from the whole test, so a missing row also skips the cases
            // after it.
            ASSERT_TRUE (accessor->getTable().findEntry (row, c.type, c.index, c.id));
            EXPECT_EQ (row.byteOffset, c.byte);
            EXPECT_EQ (row.id, c.rowId);
            EXPECT_EQ (valueOf (c.type, c.index, c.id), c.value);
        }

        // clang-format off
        struct Missing { int type, index, id; };
        // These are misses: an index past the last controller (transport 12, knob 8, jog wheel 1),
        // an id past the last parameter, and the types 9 and -1, which lie outside the controller
        // types.
        const Missing missing[] {
            { transport, 12, 0 }, { transport, 12, 5 }, { muteButton, 0, 6 }, { knob, 8, 0 }, { knob, 0, 5 },
            { common, 0, 13 }, { jogWheel, 1, 0 }, { jogWheel, 0, 9 }, { 9, 0, 0 }, { -1, 0, 0 },
        };
        // clang-format on
        const auto factory = bytesOf (scene, 0, scene.getSize());
        // For every miss, the read must give 0 and the write of 1 must land nowhere.
        for (const auto& m : missing)
        {
            SCOPED_TRACE (::testing::Message() << "type " << m.type << " index " << m.index << " id " << m.id);
            ParameterTableEntry row;
            EXPECT_FALSE (accessor->getTable().findEntry (row, m.type, m.index, m.id));
            EXPECT_EQ (valueOf (m.type, m.index, m.id), 0);
            accessor->setValue (&scene, m.type, m.index, m.id, 1);
            // Comparing the entire buffer after each write proves that a failed lookup writes no
            // byte at all, not merely none near the guessed offset.
            EXPECT_EQ (bytesOf (scene, 0, scene.getSize()), factory);
        }
        // An unknown type reports zero controllers and zero parameters instead of failing.
        EXPECT_EQ (accessor->getTable().getNumControllers (9), 0);
        EXPECT_EQ (accessor->getTable().getNumParameters (9), 0);

        // Masked to the byte, never clamped.
        accessor->setValue (&scene, transport, 11, number, 300);
        // 300 is 0x12c; only the low byte 0x2c is stored, rather than a clamp to a maximum.
        EXPECT_EQ (scene.getData()[490], 0x2c);
    }

    // Covers the scene name in bytes 0 to 11: which names are accepted, how they are cut to eleven
    // characters, and which are refused.
    TEST_F (Q2120Scene, NamesAreElevenAsciiCharactersPaddedWithBlanks)
    {
        // The factory name bytes are blanks followed by a zero, and they read back as an empty
        // name.
        EXPECT_EQ (accessor->getName (scene), "");

        struct Case
        {
            const char* what;
            juce::String name;
            Bytes bytes;
            juce::String readBack;
        };
        // Pads a text to 12 bytes with blanks. An accepted name therefore also leaves a blank in
        // byte 11, behind the eleven name bytes.
        const auto blanks = [] (std::initializer_list<juce::uint8> text) {
            Bytes bytes (text);
            bytes.resize (12, 0x20);
            return bytes;
        };
        // The first two cases are accepted, and the twelfth character is dropped. The two accented
        // cases are refused whole, so nothing is written and the name reads back empty.
        const Case cases[] {
            { "typed as a name", "Lead", blanks ({ 0x4c, 0x65, 0x61, 0x64 }), "Lead" },
            { "twelve characters", "ABCDEFGHIJKL", blanks ({ 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K' }), "ABCDEFGHIJK" },
            // Cut at the eleventh byte, the é's first byte is among them.
            { "an accent in the eleventh byte", "ABCDEFGHIJ" + juce::String::fromUTF8 ("\xc3\xa9"), Bytes (11, 0x20), "" },
            { "an accent", juce::String::fromUTF8 ("Caf\xc3\xa9"), Bytes (11, 0x20), "" },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Each case resets the scene first, so a refused name is compared with the factory
            // bytes and not with the previous case's name.
            scene.initialise();
            accessor->setName (scene, c.name);
            auto expected = c.bytes;
            // Only the refused cases list 11 bytes; byte 11 of the factory data is zero, and that
            // is appended here.
            if (expected.size() == 11)
                expected.push_back (0); // refused: the factory bytes stay
            EXPECT_EQ (bytesOf (scene, 0, 12), expected);
            EXPECT_EQ (accessor->getName (scene), c.readBack);
        }
    }

    // Covers the controller names, the number text per controller, and the parameter and value
    // texts drawn from the string lists.
    TEST_F (Q2120Scene, ControllersAreNamedAndNumberedAsThePanelShowsThem)
    {
        // The names as the device's text lists have them, blanks included.
        const char* const names[] { "Common", "Knob", "Slider", "Track  Solo", "Track  Mute", "Track Rec", "Track Select", "Transport ", "Jog Wheel" };
        // The names are indexed by type, so this relies on types 0 to 8 following the order of the
        // list.
        for (int type = 0; type < numControllerTypes; ++type)
            EXPECT_EQ (accessor->getControllerName (&scene, type), names[type]) << type;

        // Transport buttons take their number text from a named list (0 "Play", 6 "Return to
        // Zero", 11 "Track FF"). Numbered controllers show index plus one (slider 7 gives "8"),
        // while the jog wheel and Common show nothing.
        EXPECT_EQ (accessor->getControllerNumberText (&scene, transport, 6), "Return to Zero");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, transport, 0), "Play");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, transport, 11), "Track FF");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, soloButton, 0), "1");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, slider, 7), "8");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, jogWheel, 0), "");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, common, 0), "");

        // A list that is empty or absent yields an empty text, not an error. A list that is
        // present maps the stored value to its entry, for example the knob channel's factory value
        // to "Global".
        EXPECT_EQ (accessor->getParameterName (&scene, knob, 0, ccNumber), "") << "\"ParameterNames\" is empty";
        EXPECT_EQ (accessor->getCurrentValueText (&scene, knob, 0, knobSliderChannel), "Global");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, muteButton, 0, behaviour), "Momt");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, jogWheel, 0, valueType), "Inc/Dec");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, jogWheel, 0, acceleration), "") << "\"OnOff\" is not in the strings";
    }

    // Writes a switch parameter on controller index 2 and checks which of that controller's ids
    // stay enabled. For a knob, enable 1 leaves only id 1 enabled, while 0 and 2 leave all five.
    // For a Rec button, assignType 2 narrows likewise, while 0 and 1 do not.
    TEST_F (Q2120Scene, WhatAControlSendsDecidesWhichParametersCount)
    {
        // clang-format off
        struct Case { int type, switchId, value; std::vector<bool> enabled; };
        const Case cases[] {
            { knob,      enable,     0, { true,  true, true,  true,  true } },
            { knob,      enable,     1, { false, true, false, false, false } },
            { slider,    enable,     1, { false, true, false, false, false } },
            { knob,      enable,     2, { true,  true, true,  true,  true } },
            { recButton, assignType, 0, { true,  true, true,  true,  true,  true } },
            { recButton, assignType, 1, { true,  true, true,  true,  true,  true } },
            { recButton, assignType, 2, { false, true, false, false, false, false } },
            { transport, assignType, 2, { false, true, false, false, false, false } },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            // Resets the scene before each case, so the previous case's switch value cannot leak
            // into this one.
            scene.initialise();
            accessor->setValue (&scene, c.type, 2, c.switchId, c.value);
            for (int id = 0; id < (int) c.enabled.size(); ++id)
                EXPECT_EQ (enabled (c.type, 2, id), c.enabled[(size_t) id]) << "type " << c.type << " value " << c.value << " id " << id;
            // Controller 3's id 0 stays enabled, so the rule reads only the switch of the
            // controller being asked about.
            EXPECT_TRUE (enabled (c.type, 3, 0)) << "only that controller";
        }

        // Jog wheel value type 4 disables none of its parameters, and no Common parameter is ever
        // disabled.
        accessor->setValue (&scene, jogWheel, 0, valueType, 4); // no assign
        for (int id = 0; id < numJogWheelParameters; ++id)
            EXPECT_TRUE (enabled (jogWheel, 0, id)) << id;
        for (int id = 0; id < numCommonParameters; ++id)
            EXPECT_TRUE (enabled (common, 0, id)) << id;
    }

    // Maps each parameter type to the id that shows it on a controller. Knobs and sliders have no
    // id for type 2, buttons and transport use id 5 for it, the jog wheel has only types 0 and 1,
    // and Common has none.
    TEST_F (Q2120Scene, EachBoxTypeShowsItsParameter)
    {
        // clang-format off
        struct Case { int type; std::array<int, numParameterTypes> ids; }; // -1: none
        const Case cases[] {
            { knob,       { 0, 1, -1, 2, 3, 4 } },
            { slider,     { 0, 1, -1, 2, 3, 4 } },
            { soloButton, { 0, 1, 5, 2, 3, 4 } },
            { transport,  { 0, 1, 5, 2, 3, 4 } },
            { jogWheel,   { 0, 1, -1, -1, -1, -1 } },
            { common,     { -1, -1, -1, -1, -1, -1 } },
        };
        // clang-format on
        for (const auto& c : cases)
            for (int parameterType = 0; parameterType < numParameterTypes; ++parameterType)
            {
                // Starts at 99 so that a failed search can be shown to leave the output untouched.
                int id = 99;
                const bool found = accessor->findParameterOfType (id, &scene, c.type, 0, parameterType);
                EXPECT_EQ (found ? id : -1, c.ids[(size_t) parameterType]) << "type " << c.type << " parameter type " << parameterType;
                if (! found)
                {
                    EXPECT_EQ (id, 99) << "untouched";
                }
            }

        int id = 0;
        // A parameter type at `numParameterTypes` and the unknown controller type 9 both fail.
        EXPECT_FALSE (accessor->findParameterOfType (id, &scene, knob, 0, numParameterTypes));
        EXPECT_FALSE (accessor->findParameterOfType (id, &scene, 9, 0, 0));
    }

    // Covers copying, pasting and resetting parameter blocks, and the model check on paste.
    TEST_F (Q2120Scene, BlocksKeepEveryParameterOfTheControllerAndTheOtherStudioModelsAreIgnored)
    {
        const ParameterInformation knob1 (knobPage, knob, 0);
        // Knob 0's factory block holds five id/value pairs, one per knob parameter.
        EXPECT_EQ (blockOf (knobPage, knob), (Pairs { { 0, 16 }, { 1, 0 }, { 2, 13 }, { 3, 0 }, { 4, 127 } }));
        // The block is stamped with the model, edit page, source type and source index, which a
        // later paste checks.
        const auto block = accessor->getParameterBlock (&scene, knob1);
        EXPECT_EQ (block.modelId, model_traits::q2120.modelId);
        EXPECT_EQ (block.editType, knobPage);
        EXPECT_EQ (block.sourceControllerType, knob);
        EXPECT_EQ (block.sourceControllerIndex, 0);

        // A Solo button's block pasted onto a Mute button writes its six
        // parameters there; the same block of a Q2110 nothing.
        ParameterBlockData solo;
        solo.modelId = model_traits::q2120.modelId;
        solo.editType = trackPage;
        solo.sourceControllerType = soloButton;
        for (const auto& [id, value] : Pairs { { 0, 3 }, { 1, 1 }, { 2, 60 }, { 3, 1 }, { 4, 100 }, { 5, 1 } })
            solo.addParameter (id, value);

        // Mute button index 4 keeps its six parameter bytes at 240 to 245; bytes 246 and 247 stay
        // 0xff in every state shown.
        const ParameterInformation mute5 (trackPage, muteButton, 4);
        auto q2110Block = solo;
        q2110Block.modelId = model_traits::q2110.modelId;
        // Only the model id differs from `solo`, yet nothing is written: the Mute button's factory
        // bytes remain.
        accessor->setParameterBlock (&scene, mute5, q2110Block);
        EXPECT_EQ (bytesOf (scene, 240, 8), (Bytes { 0x10, 0x00, 25, 0x00, 0x7f, 0x00, 0xff, 0xff }));

        // With the matching model, the six values land in id order at bytes 240 to 245, even
        // though the source was a Solo button.
        accessor->setParameterBlock (&scene, mute5, solo);
        EXPECT_EQ (bytesOf (scene, 240, 8), (Bytes { 3, 1, 60, 1, 100, 1, 0xff, 0xff }));

        // Resetting one controller's block restores exactly its factory bytes.
        accessor->initialiseParameterBlock (&scene, mute5);
        EXPECT_EQ (bytesOf (scene, 240, 8), (Bytes { 0x10, 0x00, 25, 0x00, 0x7f, 0x00, 0xff, 0xff }));

        // The Common controller's block is the name and the LED mode.
        accessor->setName (scene, "Live");
        // Dirties both parts of the Common block, the name in bytes 0 to 11 and the LED mode in
        // byte 12, before the reset.
        accessor->setValue (&scene, common, 0, ledMode, 1);
        accessor->initialiseParameterBlock (&scene, ParameterInformation (commonPage, common, 0));
        // A default-constructed scene is the reference, so the reset must restore its first 13
        // bytes exactly.
        EXPECT_EQ (bytesOf (scene, 0, 13), bytesOf (Q2120SceneData(), 0, 13));
    }

    //==============================================================================
    TEST_F (Q2120Global, TheFactoryGlobalDataAndTheRowsOverThem)
    {
        // Checks only a prefix of the hash and prints the full hash on failure.
        EXPECT_TRUE (sha256Of (scene).startsWith ("a605a9fa94932a53")) << sha256Of (scene);
        EXPECT_EQ (accessor->getName (scene), "Sarnek Studio");

        // clang-format off
        model_fixture::expectRows (accessor->getTable(), {
            { 0,  0,  0,  0, 0, 15, 0, "MidiCh" },          { 0,  1,  1,  1, 0,   6, 0, "ControllerMode" },
            { 0,  2,  8,  2, 0, 127, 0, "Ascii" },          { 0, 27, 33, 27, 0, 127, 0, "Ascii" },
            { 0, 28, 80, 36, 0,  1, 0, "OnOff" },           { 0, 29,  2, 37, 0,   1, 0, "OnOff" },
            { 0, 30,  3, 40, 0,  1, 0, "OnOff" },           { 0, 31, 79, 38, 0,   1, 0, "OnOff" },
            { 0, 32, 80, 39, 0,  1, 0, "OnOff" },
            { 3,  0, 64, 28, 0,  4, 0, "AutoPowerOffType" }, { 3,  2, 66, 30, 0,   2, 0, "Value" },
            { 3,  4, 72, 32, 0,  4, 0, "AutoPowerOffType" }, { 3,  7, 75, 35, 0,   1, 0, "OnOff" },
        });
        // clang-format on

        ParameterTableEntry row;
        // These are misses: group 3 id 8 lies past its eight ids, group 3 has no index 1, group 1
        // has no rows, and group 0 id 33 lies past its 33 ids.
        EXPECT_FALSE (accessor->getTable().findEntry (row, 3, 0, 8));
        EXPECT_FALSE (accessor->getTable().findEntry (row, 3, 1, 0));
        EXPECT_FALSE (accessor->getTable().findEntry (row, 1, 0, 0));
        EXPECT_FALSE (accessor->getTable().findEntry (row, 0, 0, 33));
        // Group 0 ignores the index, so index 4 still finds id 1 at byte 1.
        ASSERT_TRUE (accessor->getTable().findEntry (row, 0, 4, 1)) << "group 0 does not look at the index";
        EXPECT_EQ (row.byteOffset, 1);
        // These are the parameter counts of the five global groups; each group reports one
        // controller, even the groups with no parameters.
        const int parameters[] { 33, 0, 0, 8, 0 };
        for (int group = 0; group < numGlobalGroups; ++group)
        {
            EXPECT_EQ (accessor->getTable().getNumControllers (group), 1) << group;
            EXPECT_EQ (accessor->getTable().getNumParameters (group), parameters[group]) << group;
        }
    }

    TEST_F (Q2120Global, ValuesAreWholeBytesAndByte80IsTwoParameters)
    {
        // The two parameters sit on the same byte 80, so a write to one reads back through the
        // other.
        set (globalCommon, byte80First, 1);
        EXPECT_EQ (value (globalCommon, byte80Second), 1);
        EXPECT_EQ (scene.getData()[80], 1);

        set (globalCommon, globalMidiChannel, 15);
        // Channels are stored from 0 and shown from 1, so 15 reads "16".
        EXPECT_EQ (accessor->getCurrentValueText (&scene, globalCommon, 0, globalMidiChannel), "16");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, globalCommon, 0, controllerMode), "") << "\"ControllerMode\" is not in the strings";
        // Passing the value explicitly texts it without writing anything: 3 reads "2 hours".
        EXPECT_EQ (accessor->getValueText (&scene, globalPowerManagement, 0, batteryAutoPowerSave, 3), "2 hours");

        // 258 is 0x102; only the low byte 2 is stored.
        set (globalPowerManagement, batteryLedBrightness, 258); // masked, not clamped
        EXPECT_EQ (scene.getData()[74], 2);

        // No global parameter is ever disabled, and none carries a parameter type.
        int id = 0;
        for (const int group : { globalCommon, globalPowerManagement })
            for (int p = 0; p < accessor->getTable().getNumParameters (group); ++p)
            {
                EXPECT_TRUE (accessor->isParameterEnabled (&scene, group, 0, p));
                EXPECT_FALSE (accessor->findParameterOfType (id, &scene, group, 0, 0));
            }
        // Global groups have neither a controller name nor number text.
        EXPECT_EQ (accessor->getControllerName (&scene, globalCommon), "");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, globalCommon, 0), "");
    }

    // Covers the device name in bytes 8 to 33, and the global blocks.
    TEST_F (Q2120Global, TheDeviceNameIsTwentyFiveAsciiCharactersPaddedWithBlanks)
    {
        // Thirty characters are cut to 25 (A to Y), and byte 33 is filled with a blank.
        accessor->setName (scene, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
        Bytes expected;
        for (char c = 'A'; c <= 'Y'; ++c)
            expected.push_back ((juce::uint8) c);
        expected.push_back (0x20);
        EXPECT_EQ (bytesOf (scene, 8, 26), expected);
        EXPECT_EQ (accessor->getName (scene), "ABCDEFGHIJKLMNOPQRSTUVWXY");

        // Any non-ASCII character refuses the whole name, so the previous name stays.
        accessor->setName (scene, juce::String::fromUTF8 ("Studio \xc3\xa9"));
        EXPECT_EQ (bytesOf (scene, 8, 26), expected) << "refused whole";
        // The bytes on either side of the name, 0 to 7 and 34, stay as they were.
        EXPECT_EQ (bytesOf (scene, 0, 8), (Bytes { 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff }));
        EXPECT_EQ (scene.getData()[34], 0xff);

        // The Common block holds all 33 global pairs, and the power management block holds its
        // eight in id order.
        EXPECT_EQ (blockOf (globalCommonPage, globalCommon).size(), 33u);
        EXPECT_EQ (blockOf (globalPowerManagementPage, globalPowerManagement),
                   (Pairs { { 0, 0 }, { 1, 0 }, { 2, 2 }, { 3, 1 }, { 4, 3 }, { 5, 1 }, { 6, 1 }, { 7, 1 } }));
    }

    //==============================================================================
    TEST (Q2120Files, ASceneFileOfTheOtherStudioModelIsRefused)
    {
        // A Q2110 scene file renamed to the Q2120's extension.
        Q2120FileAccessor files;
        // Builds a well-formed Q2110 scene file, using its chunk and size filled with 0x11, and
        // feeds it to the Q2120 reader.
        Q2120SceneData scene;
        const auto& q2110 = model_fixture::factsOf ("Q2110");
        const auto file = model_fixture::sceneDataFile (q2110.sceneData.chunk, Bytes ((std::size_t) q2110.sceneSize, 0x11));
        // With false, the stream reads `file` in place without copying it, so `file` must outlive
        // `in`.
        juce::MemoryInputStream in (file.data(), file.size(), false);
        EXPECT_EQ (model_fixture::errorKeyOf ([&] { files.readSceneData (scene, in); }), "Exception_File_InvalidHeader");
        // After the refused header, the scene still equals a freshly constructed one, so no
        // payload byte was applied.
        EXPECT_EQ (bytesOf (scene, 0, scene.getSize()), bytesOf (Q2120SceneData(), 0, scene.getSize()));
    }
}
