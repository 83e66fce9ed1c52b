// The Q2110's own rules on its scenes and global data: the rows and their
// lookup (the placeholder type 9 included), values kept as stored, the
// name, blocks, enable rules and the parameter each box type shows; the
// global rows with the octave bias and the device name; and the bytes of its
// factory data, files and dumps as the device's description gives them.

#include "FactoryImages.h"
#include "ModelTestFixtures.h"

#include "core/files/FileException.h"
#include "models/q2110/Q2110Data.h"
#include "models/q2110/Q2110GlobalParameterDataAccessor.h"
#include "models/q2110/Q2110Layout.h"
#include "models/q2110/Q2110ParameterTables.h"
#include "models/q2110/Q2110SceneDataAccessor.h"
#include "models/q2110/Q2110Support.h"

#include <juce_cryptography/juce_cryptography.h>

namespace q2110_model_test
{
    using namespace q2110;
    using model_fixture::pairsOf;
    using Bytes = std::vector<std::uint8_t>;

    namespace
    {
        // Fixture over one scene buffer: valueOf and write go through the accessor's table, while
        // byteAt and bytes read the raw buffer, so a test can check where a write actually landed
        // and what was stored.
        class Q2110Scene : public model_fixture::AccessorFixture<Q2110SceneDataAccessor, Q2110SceneData>
        {
        protected:
            Q2110Scene() : AccessorFixture ("Q2110ParameterStrings") {}

            // Reads through the accessor, so the result is whatever its table maps (type, index,
            // id) to, not a raw byte.
            int valueOf (int type, int index, int id) const { return accessor->getValue (&scene, type, index, id); }
            void write (int type, int index, int id, int v) { accessor->setValue (&scene, type, index, id, v); }
            // Reads the buffer with no bounds check, so the offset must lie inside the scene data.
            juce::uint8 byteAt (int offset) const { return scene.getData()[offset]; }
            // Copies the half-open range [from, to), so bytes (0, 12) gives twelve bytes.
            Bytes bytes (int from, int to) const { return { scene.getData() + from, scene.getData() + to }; }
        };

        // The global data lives in the base fixture's member named scene, so these helpers read
        // global bytes, not a scene.
        class Q2110Global : public model_fixture::AccessorFixture<Q2110GlobalParameterDataAccessor, Q2110GlobalData>
        {
        protected:
            Q2110Global() : AccessorFixture ("Q2110ParameterStrings") {}

            juce::uint8 byteAt (int offset) const { return scene.getData()[offset]; }
            Bytes bytes (int from, int to) const { return { scene.getData() + from, scene.getData() + to }; }
        };

        // Hashes the whole vector; the expected digests below are written in lowercase to match
        // the text this returns.
        std::string sha256Of (const Bytes& bytes)
        {
            return juce::SHA256 (bytes.data(), bytes.size()).toHexString().toStdString();
        }

        // Turns bytes into upper-case hex pairs separated by single spaces, so { 0xF0, 0x07 }
        // becomes "F0 07".
        std::string hexOf (const Bytes& bytes)
        {
            juce::String text;
            for (auto b : bytes)
                text << juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase() << ' ';
            // Each byte appends a trailing space, so the final one is trimmed to keep the text
            // comparable.
            return text.trimEnd().toStdString();
        }
    }

    //==============================================================================
    TEST (Q2110FactoryData, TheHandTypedImagesAreTheDevicesOwn)
    {
        // The digests the device's description gives for its factory images.
        EXPECT_EQ (sha256Of (model_fixture::factoryScene ("Q2110")), "d6a6f2a7fc276073c00ccf1579fc89c20a4309411c3267c7568072f11874f16f");
        // Only the first 16 hex characters (the first 8 bytes of the digest) are compared for the
        // global image.
        EXPECT_EQ (sha256Of (model_fixture::factoryGlobal ("Q2110")).substr (0, 16), "c911655758b3bb13");
    }

    TEST_F (Q2110Scene, RowsLieWhereTheirControllersBytesAre)
    {
        const auto& table = accessor->getTable();
        // Controller types run from 0 to 9; the two arrays below are indexed by type.
        EXPECT_EQ (table.getNumControllerTypes(), 10);

        // Trigger pads (type 2) and knobs (type 4) are the only types with eight controllers;
        // every other type has one.
        const int controllers[] { 1, 1, 8, 1, 8, 1, 1, 1, 1, 1 };
        const int parameters[] { 12, 1, 7, 1, 5, 13, 4, 5, 6, 3 };
        for (int type = 0; type < 10; ++type)
        {
            EXPECT_EQ (table.getNumControllers (type), controllers[type]) << type;
            EXPECT_EQ (table.getNumParameters (type), parameters[type]) << type;
        }
        // Types outside 0..9 report zero on both sides, whether too high or negative.
        EXPECT_EQ (table.getNumControllers (10), 0);
        EXPECT_EQ (table.getNumParameters (-1), 0);

        // clang-format off
        struct Case { int type, index, id, offset; };
        // Pads and knobs are eight bytes apart. With pad 0's id 1 at 33, pad 7's id 6 is 32 + 7 ×
        // 8 + 6 = 94. With knob 0's id 0 at 104, knob 7's id 4 is 104 + 56 + 4 = 164.
        const Case found[] {
            { common, 0, 11, 11 }, { keyboard, 0, 0, 16 }, { triggerPad, 0, 1, 33 }, { triggerPad, 7, 6, 94 },
            { chordPad, 0, 0, 96 }, { knob, 0, 0, 104 }, { knob, 7, 4, 164 }, { xyPad, 0, 12, 180 },
            { pitchMod, 0, 3, 187 }, { touchScale, 0, 4, 196 }, { sustain, 0, 5, 205 },
        };
        // clang-format on
        for (const auto& c : found)
        {
            ParameterTableEntry row;
            ASSERT_TRUE (table.findEntry (row, c.type, c.index, c.id)) << c.type << "/" << c.index << "/" << c.id;
            EXPECT_EQ (row.byteOffset, c.offset) << c.type << "/" << c.index << "/" << c.id;
        }

        // A pad past the eighth, a knob parameter past the fifth, and the
        // placeholder type, which reports three parameters and has no row.
        for (const auto& missing : { Case { triggerPad, 8, 0, 0 }, Case { triggerPad, 8, 6, 0 }, Case { knob, 0, 5, 0 },
                                     Case { placeholder, 0, 0, 0 }, Case { placeholder, 0, 2, 0 } })
        {
            ParameterTableEntry row;
            // Preset to a value no real row has, so a findEntry that wrote into the row before
            // failing would be caught.
            row.byteOffset = -7;
            EXPECT_FALSE (table.findEntry (row, missing.type, missing.index, missing.id)) << missing.type << "/" << missing.id;
            EXPECT_EQ (row.byteOffset, -7) << "the row is left alone";
        }

        // The placeholder type reads 0 and has a maximum of 0. A write to it must leave the whole
        // 240-byte image untouched, which is why the image is compared as a whole.
        EXPECT_EQ (valueOf (placeholder, 0, 0), 0);
        EXPECT_EQ (accessor->getMaxValue (&scene, placeholder, 0, 1), 0);
        const auto before = bytes (0, 240);
        write (placeholder, 0, 0, 9);
        EXPECT_EQ (bytes (0, 240), before);
        // The placeholder has no name, while a real type such as sustain does.
        EXPECT_EQ (accessor->getControllerName (&scene, placeholder), juce::String());
        EXPECT_EQ (accessor->getControllerName (&scene, sustain), "Sustain");
    }

    TEST_F (Q2110Scene, ValuesAreStoredAsGivenAndTheChordNotesKeep255ForOff)
    {
        // Stored and read back as 255 even though the reported maximum is 127, so values are kept
        // as given rather than limited to the range.
        write (triggerPad, 0, padNumber2, 255);
        EXPECT_EQ (byteAt (35), 0xff);
        EXPECT_EQ (valueOf (triggerPad, 0, padNumber2), 255);

        // Pad 1's copy of the same parameter is eight bytes further on, at 43 rather than 35.
        write (triggerPad, 1, padNumber2, 60);
        EXPECT_EQ (byteAt (43), 60);
        // Knob 2 starts at 104 + 16 = 120, so its CC number sits at 122; 300 is stored as 300 &
        // 0xff = 44.
        write (knob, 2, knobCcNumber, 300); // masked to a byte, not clamped
        EXPECT_EQ (byteAt (122), 300 & 0xff);
        EXPECT_EQ (accessor->getMaxValue (&scene, triggerPad, 0, padNumber2), 127);
    }

    TEST_F (Q2110Scene, TheNameKeepsElevenCharactersAndRefusesWhatIsNotAscii)
    {
        // A freshly initialised scene has an empty name.
        EXPECT_EQ (accessor->getName (scene), juce::String());

        // Thirteen characters are cut to eleven, byte 11 is written as a space, and getName
        // returns the eleven letters without it.
        accessor->setName (scene, "ABCDEFGHIJKLM");
        EXPECT_EQ (bytes (0, 12), (Bytes { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', ' ' }));
        EXPECT_EQ (accessor->getName (scene), "ABCDEFGHIJK");

        // A name with a non-ASCII character is refused as a whole, so the earlier name stays.
        accessor->setName (scene, juce::String::fromUTF8 ("Pi\xc3\xa9"));
        EXPECT_EQ (accessor->getName (scene), "ABCDEFGHIJK");
        // Byte 12 keeps its fill value, showing that setName writes no further than byte 11.
        EXPECT_EQ (byteAt (12), 0xff) << "the byte after the name is no part of it";
    }

    TEST_F (Q2110Scene, ControllersAreNumberedWhereThereAreEight)
    {
        // Number text is given only for types with eight controllers; the one-controller keyboard
        // gets none.
        EXPECT_EQ (accessor->getControllerNumberText (&scene, triggerPad, 7), "8");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, knob, 0), "1");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, keyboard, 0), juce::String());
        // The knob's CC-number parameter has no name of its own.
        EXPECT_EQ (accessor->getParameterName (&scene, knob, 0, knobCcNumber), juce::String());

        // The value texts are the lists' items, the assign types' included
        // (the list means other values than the pads').
        EXPECT_EQ (accessor->getCurrentValueText (&scene, keyboard, 0, channelParameter), "Global");
        // Index 3 lies past the assign-type list, so its text is empty instead of an error.
        EXPECT_EQ (accessor->getValueText (&scene, triggerPad, 0, padAssignType, 0), "Control Change");
        EXPECT_EQ (accessor->getValueText (&scene, triggerPad, 0, padAssignType, 3), juce::String());
        EXPECT_EQ (accessor->getValueText (&scene, sustain, 0, sustainBehaviour, 1), "Tgl");
    }

    TEST_F (Q2110Scene, AKnobsBlockCopiesPastesAndResetsItsFiveBytes)
    {
        // Knob 0 and knob 3 differ only in their controller index; knob 3's five bytes start at
        // 104 + 3 × 8 = 128.
        const ParameterInformation knob0 (knobPage, knob, 0), knob3 (knobPage, knob, 3);
        write (knob, 0, knobCcNumber, 74);
        const auto block = accessor->getParameterBlock (&scene, knob0);
        EXPECT_EQ (block.modelId, model_traits::q2110.modelId);
        // The block lists (id, value) pairs in id order. The 74 comes from the write just above;
        // the other values are the initialised scene's defaults.
        EXPECT_EQ (pairsOf (block), (std::vector<std::pair<int, int>> { { 0, 16 }, { 1, 0 }, { 2, 74 }, { 3, 0 }, { 4, 127 } }));

        accessor->setParameterBlock (&scene, knob3, block);
        // Pasting writes bytes 128..132 only, and the three padding bytes up to the next knob keep
        // 0xff.
        EXPECT_EQ (bytes (128, 136), (Bytes { 0x10, 0x00, 74, 0x00, 0x7f, 0xff, 0xff, 0xff }));

        auto foreign = block;
        foreign.modelId = model_traits::q2120.modelId;
        write (knob, 3, knobCcNumber, 5);
        // A block tagged with another model's id is ignored, so the 5 written to knob 3's CC
        // number stays.
        accessor->setParameterBlock (&scene, knob3, foreign);
        EXPECT_EQ (byteAt (130), 5);

        scene.getData()[128] = 3;
        scene.getData()[131] = 9;
        scene.getData()[133] = 0x5a;
        // Resetting rewrites the five block bytes to knob 3's defaults (CC 23 here) and leaves
        // byte 133, outside the block, at its 0x5a.
        accessor->initialiseParameterBlock (&scene, knob3);
        EXPECT_EQ (bytes (128, 136), (Bytes { 0x10, 0x00, 23, 0x00, 0x7f, 0x5a, 0xff, 0xff }));

        // Only the nine edit types with pages have blocks.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (10, knob, 0)).size(), 0);
        // Page 10 and page 0 are not edit pages with blocks, so both give an empty block. The
        // common page gives all 12 common parameters.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (0, knob, 0)).size(), 0);
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (commonPage, common, 0)).size(), 12);
    }

    TEST_F (Q2110Scene, EachControllersAssignValueDecidesWhatCounts)
    {
        // clang-format off
        struct Case { int type, switchId, switchValue, id; bool enabled; };
        const Case cases[] {
            { triggerPad, padAssignType, padNoAssign,      padMidiChannel, false },
            { triggerPad, padAssignType, padNoAssign,      padAssignType,  true },
            { triggerPad, padAssignType, padNote,          padNumber2,     false },
            { triggerPad, padAssignType, padControlChange, padNumber2,     true },
            { triggerPad, padAssignType, padProgramChange, padBehaviour,   true },
            { knob,       knobEnable,    disabled,         knobCcNumber,   false },
            { knob,       knobEnable,    enabled,          knobMidiChannel, true },
            { knob,       knobEnable,    disabled,         knobEnable,     true },
            { xyPad,      touchAssignType, disabled,       touchOnValue,   false },
            { xyPad,      touchAssignType, disabled,       xyMidiChannel,  true },
            { xyPad,      xAssignType,   disabled,         xRightValue,    false },
            { xyPad,      yAssignType,   disabled,         yCcNumber,      false },
            { xyPad,      yAssignType,   7,                yCcNumber,      true },
            { pitchMod,   modEnable,     disabled,         modCcNumber,    false },
            { touchScale, touchScaleYEnable, disabled,     touchScaleMidiChannel, false },
            { sustain,    sustainAssignType, sustainNote,  sustainOffValue, false },
            { sustain,    sustainAssignType, sustainNote,  sustainOnValue,  true },
            { sustain,    sustainAssignType, sustainNoAssign, sustainBehaviour, false },
            { keyboard,   channelParameter, 16,            channelParameter, true },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            // Reinitialised for each case so that a switch written by an earlier case can't change
            // the result of a later one.
            scene.initialise();
            write (c.type, 0, c.switchId, c.switchValue);
            // The switch is always written on controller 0, and the enable rule is checked on that
            // same controller.
            EXPECT_EQ (accessor->isParameterEnabled (&scene, c.type, 0, c.id), c.enabled)
                << "type " << c.type << " switch " << c.switchValue << " id " << c.id;
        }
    }

    TEST_F (Q2110Scene, EachBoxTypeShowsItsParameterOfTheController)
    {
        // By parameter type: channel, assign type, behaviour, number, lower, upper; -1 none.
        // clang-format off
        struct Case { int type; int expected[6]; };
        // Pitch mod has no channel parameter, so its columns start at id 0 with the assign type.
        // Common and the placeholder expose no typed parameter at all.
        const Case cases[] {
            { keyboard,   { 0, -1, -1, -1, -1, -1 } },
            { triggerPad, { 0, 1, 6, 2, -1, -1 } },
            { chordPad,   { 0, -1, -1, -1, -1, -1 } },
            { knob,       { 0, 1, -1, 2, 3, 4 } },
            { xyPad,      { 0, 1, -1, 2, 3, 4 } },
            { pitchMod,   { -1, 0, -1, 1, 2, 3 } },
            { touchScale, { 0, 1, -1, 2, 3, 4 } },
            { sustain,    { 0, 1, 5, 2, 3, 4 } },
            { common,     { -1, -1, -1, -1, -1, -1 } },
            { placeholder, { -1, -1, -1, -1, -1, -1 } },
        };
        // clang-format on
        for (const auto& c : cases)
            for (int parameterType = 0; parameterType < 6; ++parameterType)
            {
                // The preset -5 shows that a failed search leaves the output untouched, which is
                // checked a few lines below.
                int id = -5;
                const bool found = accessor->findParameterOfType (id, &scene, c.type, 0, parameterType);
                EXPECT_EQ (found ? id : -1, c.expected[parameterType]) << "type " << c.type << " parameter type " << parameterType;
                if (! found)
                {
                    EXPECT_EQ (id, -5);
                }
            }

        int id = 0;
        // Parameter types run 0..5, so 6 is refused even for a knob.
        EXPECT_FALSE (accessor->findParameterOfType (id, &scene, knob, 0, 6));
    }

    //==============================================================================
    TEST_F (Q2110Global, RowsOctaveBiasAndTheDeviceName)
    {
        const auto& table = accessor->getTable();
        // Global groups 1, 3 and 5 report one controller but no parameters, so every lookup in
        // them fails.
        EXPECT_EQ (table.getNumControllerTypes(), 6);
        const int parameters[] { 33, 0, 7, 0, 10, 0 };
        for (int group = 0; group < 6; ++group)
        {
            EXPECT_EQ (table.getNumParameters (group), parameters[group]) << group;
            EXPECT_EQ (table.getNumControllers (group), 1) << group;
        }

        model_fixture::expectRows (table, {
                                              { globalCommon, globalMidiChannel, 0, 0, 0, 15, 0, "MidiCh" },
                                              { globalCommon, firstDeviceNameCharacter, 8, 1, 0, 127, 0, "Ascii" },
                                              { globalCommon, clockSource, 56, 33, 0, 3, 0, "ClockSource" },
                                              { globalCommon, tempoLow, 57, 44, 0, 127, 0, "Value" },
                                              { globalCommon, tempoHigh, 58, 44, 0, 127, 0, "Value" },
                                              { globalCommon, batteryType, 1, 46, 0, 1, 0, "Value" },
                                              { globalCommon, chordPadOctave, 40, 47, -2, 2, 64, "Value" },
                                              { globalController, keyVelocityCurve, 48, 27, 0, 5, 0, "VelocityCurve" },
                                              { globalController, returnSpeed, 54, 43, 0, 3, 0, "Value" },
                                              { globalPower, usbAutoPowerOff, 72, 34, 0, 4, 0, "AutoPowerOffType" },
                                              { globalPower, batteryLedEcoMode, 84, 45, 0, 1, 0, "OnOff" },
                                          });

        // Setting a 30-character name keeps 25. The name starts at byte 8, so its 25th character,
        // 'Y', lands at byte 8 + 24 = 32, and byte 33 is padded with a space.
        EXPECT_EQ (accessor->getName (scene), "Brasko Studio");
        accessor->setName (scene, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
        EXPECT_EQ (accessor->getName (scene), "ABCDEFGHIJKLMNOPQRSTUVWXY");
        EXPECT_EQ (byteAt (32), 'Y');
        EXPECT_EQ (byteAt (33), ' ');

        // The octave is stored with a bias of 64: 0x3e is 62, and 62 − 64 gives −2. Writing 2
        // stores 66, which is 0x42.
        scene.getData()[40] = 0x3e;
        EXPECT_EQ (accessor->getValue (&scene, globalCommon, 0, chordPadOctave), -2);
        accessor->setValue (&scene, globalCommon, 0, chordPadOctave, 2);
        EXPECT_EQ (byteAt (40), 0x42);
        // The easy-scale octave at byte 41 uses the same bias, so −2 is stored as 0x3e.
        accessor->setValue (&scene, globalCommon, 0, easyScaleOctave, -2);
        EXPECT_EQ (byteAt (41), 0x3e);

        // Nothing past the groups' parameters, in the empty groups or at index 1.
        const auto before = bytes (0, 128);
        // The three probes are id 10 (past the power group's ten parameters, 0..9), the empty
        // group 1, and controller index 1 where each group has only index 0. Each reads 0 and
        // ignores the write.
        for (const auto& [group, index, id] : { std::tuple { (int) globalPower, 0, 10 }, std::tuple { 1, 0, 0 }, std::tuple { (int) globalController, 1, 0 } })
        {
            EXPECT_EQ (accessor->getValue (&scene, group, index, id), 0);
            accessor->setValue (&scene, group, index, id, 1);
        }
        EXPECT_EQ (bytes (0, 128), before);

        int found = 0;
        // Global rows have no typed parameters, are all enabled, and have no controller names.
        EXPECT_FALSE (accessor->findParameterOfType (found, &scene, globalCommon, 0, 0));
        EXPECT_TRUE (accessor->isParameterEnabled (&scene, globalController, 0, keyConstVelocity));
        EXPECT_EQ (accessor->getControllerName (&scene, globalController), juce::String());
        // Page 5 gives the power group's ten parameters as a block, while page 7 has none.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (5, globalPower, 0)).size(), 10);
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (7, globalPower, 0)).size(), 0);
    }

    //==============================================================================
    namespace
    {
        // Builds a full device environment for the Q2110's model id, so file writing and dump
        // building run through the same data centre.
        class Q2110Binding : public model_fixture::BindingFixture
        {
        protected:
            void SetUp() override
            {
                BindingFixture::SetUp();
                environment = assembleQ2110Environment (DeviceId (model_traits::q2110.modelId, false, 0, {}, 0, {}, 0, 0, 0));
            }

            // Copies the 32-byte file head and so expects at least 32 bytes to have been written
            // to the stream.
            Bytes headOf (const juce::MemoryOutputStream& out) const
            {
                const auto* data = static_cast<const std::uint8_t*> (out.getData());
                return { data, data + 32 };
            }

            std::unique_ptr<DeviceEnvironment> environment;
        };
    }

    TEST_F (Q2110Binding, FileHeadsAndDumpsAreTheDevicesBytes)
    {
        auto& files = *environment->getFileAccessor();
        auto& document = *environment->getDataCenter();

        juce::MemoryOutputStream scene, set, global;
        files.writeSceneData (*document.getSceneData (0), scene);
        files.writeSceneSet (*document.getSceneSet(), set);
        files.writeGlobalData (*document.getGlobalData(), global);

        // 272 bytes is the 32-byte head plus the 240 scene bytes.
        EXPECT_EQ (scene.getDataSize(), 272u);
        EXPECT_EQ (hexOf (headOf (scene)), "32 31 31 30 53 63 6E 44 20 00 F0 00 00 00 00 00 00 00 FF FF 01 00 00 00 F0 00 00 00 FF FF FF FF");
        // 2208 bytes minus the 32-byte head leaves 2176 bytes, which is eight times 272.
        EXPECT_EQ (set.getDataSize(), 2208u);
        EXPECT_EQ (hexOf (headOf (set)), "32 31 31 30 53 63 6E 53 20 00 80 08 00 00 00 00 00 00 FF FF 08 00 00 00 F0 00 00 00 FF FF FF FF");
        // 160 bytes is the 32-byte head plus the 128 global bytes.
        EXPECT_EQ (global.getDataSize(), 160u) << "128 bytes need no padding";
        EXPECT_EQ (hexOf (headOf (global)), "32 31 31 30 47 6C 62 44 20 00 80 00 00 00 00 00 00 00 FF FF 01 00 00 00 80 00 00 00 FF FF FF FF");

        juce::MemoryBlock dump;
        environment->getSysExGenerator()->createSceneDump (dump, *document.getSceneData (0), 0);
        const Bytes sceneDump (static_cast<const std::uint8_t*> (dump.getData()), static_cast<const std::uint8_t*> (dump.getData()) + dump.getSize());
        // Asserted rather than expected, so the 26-byte slice and back() below never run on a dump
        // that is too short.
        ASSERT_EQ (sceneDump.size(), 286u);
        EXPECT_EQ (hexOf (Bytes (sceneDump.begin(), sceneDump.begin() + 26)),
                   "F0 42 40 00 01 36 14 02 00 40 00 20 20 20 20 20 20 20 60 20 20 20 20 00 7F 7F");
        // A system-exclusive message must end with 0xF7, matching the 0xF0 it opens with.
        EXPECT_EQ (sceneDump.back(), 0xf7);
        EXPECT_EQ (sha256Of (sceneDump).substr (0, 16), "aaee46859ff572ee");

        environment->getSysExGenerator()->createGlobalDump (dump, *document.getGlobalData(), 0);
        const Bytes globalDump (static_cast<const std::uint8_t*> (dump.getData()), static_cast<const std::uint8_t*> (dump.getData()) + dump.getSize());
        // The dump block is reused, and this size check confirms it now holds the global dump
        // rather than the leftover scene dump.
        ASSERT_EQ (globalDump.size(), 158u);
        EXPECT_EQ (hexOf (Bytes (globalDump.begin(), globalDump.begin() + 26)),
                   "F0 42 40 00 01 36 14 01 00 51 7C 00 00 7F 7F 7F 7F 7F 01 7F 42 72 61 73 6B 6F");
    }

    TEST_F (Q2110Binding, AFileWithAnotherItemSizeChangesNothing)
    {
        auto& files = *environment->getFileAccessor();
        auto* scene = environment->getDataCenter()->getSceneData (0);
        const Bytes before (scene->getData(), scene->getData() + scene->getSize());

        // A "2110ScnD" chunk of 239 bytes.
        juce::MemoryOutputStream file;
        // Written like the scene head checked above, 32 bytes in all (8 + 2 + 4 + 2 + 2 + 2 + 4 +
        // 4 + 4), with 239 in both size fields where a scene takes 240. JUCE writes these values
        // little-endian.
        file.write ("2110ScnD", 8);
        file.writeShort (32);
        file.writeInt (239);
        file.writeShort (0);
        file.writeShort (0);
        file.writeShort ((short) 0xffff);
        file.writeInt (1);
        file.writeInt (239);
        file.writeInt (-1);
        for (int i = 0; i < 239; ++i)
            file.writeByte (1);

        // Reads the stream's own buffer in place, so file must stay alive while in is used.
        juce::MemoryInputStream in (file.getData(), file.getDataSize(), false);
        juce::String key;
        // If nothing throws, key stays empty and the expectation below fails on the missing error.
        try
        {
            files.readSceneData (*scene, in);
        }
        catch (const FileException& e)
        {
            key = e.getMessageKey();
        }
        EXPECT_EQ (key, "Exception_File_DataSizeError");
        // The read must reject the size before copying anything, so the scene bytes stay exactly
        // as they were.
        EXPECT_EQ (Bytes (scene->getData(), scene->getData() + scene->getSize()), before);
    }
}
