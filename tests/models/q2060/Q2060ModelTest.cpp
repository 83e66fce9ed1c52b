// The Q2060's own rules on its scenes and global data: the pads' bit
// fields, the program-change rule of setValue, the enable rules, the panel's
// parameter types, the value texts and the global rows.

#include "ModelTestFixtures.h"

#include "models/q2060/Q2060Data.h"
#include "models/q2060/Q2060GlobalParameterDataAccessor.h"
#include "models/q2060/Q2060Layout.h"
#include "models/q2060/Q2060SceneDataAccessor.h"

namespace q2060_accessor_test
{
    using namespace q2060;

    namespace
    {
        // Fixture over one scene image: padValue decodes through the accessor's getValue, while
        // byteAt and padBytes read the raw image. Each test can then compare what the accessor
        // reports with the bytes it actually wrote.
        class Q2060Scene : public model_fixture::AccessorFixture<Q2060SceneDataAccessor, Q2060SceneData>
        {
        protected:
            Q2060Scene() : AccessorFixture ("Q2060ParameterStrings") {}

            int padValue (int pad, int id) const { return accessor->getValue (&scene, triggerPad, pad, id); }
            juce::uint8 byteAt (int offset) const { return scene.getData()[offset]; }
            std::vector<juce::uint8> padBytes (int pad) const
            {
                // Pad n owns bytes 6n to 6n + 5: the byte of bit fields, the four numbers, then
                // the channel. Pad index 3, for example, spans bytes 18 to 23.
                return { scene.getData() + 6 * pad, scene.getData() + 6 * pad + 6 };
            }
        };

        // Uses the same string resource as the scene fixture; here the fixture's scene member
        // holds a global image, read and written through value, set and blockOf.
        class Q2060Global : public model_fixture::AccessorFixture<Q2060GlobalParameterDataAccessor, Q2060GlobalData>
        {
        protected:
            Q2060Global() : AccessorFixture ("Q2060ParameterStrings") {}
        };
    }

    // The factory first byte is 0x48 = 010 01 00 0: assign type in bits 7-5, gate arpeggiator in
    // bits 4-3, pad behaviour in bits 2-1, touch-scale gate arpeggiator in bit 0. Each write masks
    // the value to its field's width and keeps the other bits, e.g. assign type 3 gives 0x60 |
    // (0x48 & 0x1F) = 0x68.
    TEST_F (Q2060Scene, BitFieldsShareThePadsFirstByteAndKeepTheOtherBits)
    {
        // clang-format off
        struct Case { int id, value; juce::uint8 expected; };
        const Case cases[] {
            { assignType, 9, 0x28 },              // 9 & 7 = 1 in bits 7-5
            { assignType, 3, 0x68 },
            { gateArpEnable, 1, 0x48 },
            { gateArpEnable, 0, 0x40 },
            { gateArpEnable, 3, 0x58 },           // two bits wide: 3 is stored as it is
            { padBehaviour, 1, 0x4a },
            { padBehaviour, 2, 0x4c },
            { touchScaleGateArpEnable, 1, 0x49 },
            { touchScaleGateArpEnable, 2, 0x48 }, // one bit: 2 & 1 = 0
        };
        // clang-format on

        for (const auto& c : cases)
        {
            // Restores the factory image so every case starts from 0x48 rather than from the
            // previous case's result.
            scene.initialise();
            accessor->setRawValue (&scene, triggerPad, 0, c.id, c.value);
            EXPECT_EQ (byteAt (0), c.expected) << "id " << c.id << " value " << c.value;
            // Offset 6 is the next pad's first byte, so a correct write stays inside pad index 0.
            EXPECT_EQ (byteAt (6), 0x48) << "pad 2 untouched";
        }

        scene.getData()[6] = 0x6f; // program change, every switch on
        // 0x6F = 011 01 11 1 decodes field by field to assign 3, gate 1, behaviour 3 and touch 1.
        EXPECT_EQ (padValue (1, assignType), 3);
        EXPECT_EQ (padValue (1, gateArpEnable), 1);
        EXPECT_EQ (padValue (1, padBehaviour), 3);
        EXPECT_EQ (padValue (1, touchScaleGateArpEnable), 1);
    }

    TEST_F (Q2060Scene, PadsLieSixBytesApartAndNothingLiesPastThem)
    {
        // 0x25 = 37 is the first number, 0x80 = 128 marks the three unused numbers off, and 0x10 =
        // 16 is the channel that reads as Global.
        EXPECT_EQ (padBytes (0), (std::vector<juce::uint8> { 0x48, 0x25, 0x80, 0x80, 0x80, 0x10 }));
        EXPECT_EQ (padBytes (1), (std::vector<juce::uint8> { 0x48, 0x27, 0x80, 0x80, 0x80, 0x10 }));
        // Each pad has its own factory note: index 7 holds 51, index 8 holds 36 and index 15 holds
        // 50.
        EXPECT_EQ (padValue (7, firstNumber), 51);
        EXPECT_EQ (padValue (8, firstNumber), 36);
        EXPECT_EQ (padValue (15, firstNumber), 50);

        // Byte 95 = 6 × 15 + 5 is the last pad's channel, the last byte the pads cover.
        scene.getData()[95] = 5;
        EXPECT_EQ (padValue (15, padMidiChannel), 5);
        struct Missing
        {
            int type, index, id;
        };
        // Each address out of range (pad 16 or -1, id 9, types 0 and 2) reads as 0, and a write to
        // it leaves every byte of the image unchanged.
        for (const auto [type, index, id] : { Missing { 1, 16, 8 }, Missing { 1, -1, 0 }, Missing { 1, 0, 9 }, Missing { 0, 0, 0 }, Missing { 2, 0, 0 } })
        {
            EXPECT_EQ (accessor->getValue (&scene, type, index, id), 0);
            const auto before = std::vector<juce::uint8> (scene.getData(), scene.getData() + scene.getSize());
            accessor->setValue (&scene, type, index, id, 1);
            EXPECT_EQ (std::vector<juce::uint8> (scene.getData(), scene.getData() + scene.getSize()), before);
        }
    }

    TEST_F (Q2060Scene, ProgramChangeBySetValueClearsBehaviourAndExtraNumbersOfThatPadOnly)
    {
        // 4A 3C 05 06 07 02: note, gate arpeggiator, toggle; numbers 60 5 6 7; channel 3.
        const std::vector<juce::uint8> pad { 0x4a, 0x3c, 0x05, 0x06, 0x07, 0x02 };
        std::copy (pad.begin(), pad.end(), scene.getData() + 18);

        // Only bits 7-5 change: 0x4A becomes 0x6A, with the toggle bit and the numbers 5, 6, 7
        // left in place.
        accessor->setRawValue (&scene, triggerPad, 3, assignType, assignProgramChange);
        EXPECT_EQ (padBytes (3), (std::vector<juce::uint8> { 0x6a, 0x3c, 0x05, 0x06, 0x07, 0x02 })) << "raw writes store only";

        std::copy (pad.begin(), pad.end(), scene.getData() + 18);
        // setValue applies the program-change rule: behaviour bits 2-1 are cleared (0x6A to 0x68)
        // and numbers 2-4 become 0x80. The first number 0x3C, the gate bit and channel 02 stay.
        accessor->setValue (&scene, triggerPad, 3, assignType, assignProgramChange);
        EXPECT_EQ (padBytes (3), (std::vector<juce::uint8> { 0x68, 0x3c, 0x80, 0x80, 0x80, 0x02 }));
        // Pad index 2 keeps its factory bytes, so the rule reaches the chosen pad only.
        EXPECT_EQ (padBytes (2), (std::vector<juce::uint8> { 0x48, 0x29, 0x80, 0x80, 0x80, 0x10 }));

        // Back to note: nothing is restored.
        accessor->setValue (&scene, triggerPad, 3, assignType, assignNote);
        // Switching back rewrites bits 7-5 to 010 only; the cleared behaviour and numbers stay as
        // program change left them.
        EXPECT_EQ (padBytes (3), (std::vector<juce::uint8> { 0x48, 0x3c, 0x80, 0x80, 0x80, 0x02 }));
    }

    TEST_F (Q2060Scene, APastedBlockIsStoredAsItIsAndAResetTakesThePadsFactoryValues)
    {
        // Ids 0-3 are assign type, gate, behaviour and touch, 4-7 the four numbers, 8 the channel.
        // A block writes each value as given, so assign 3, gate 1, behaviour 1 yield 0x60 | 0x08 |
        // 0x02 = 0x6A. Unlike setValue, this keeps numbers 10-12 under a program change.
        std::vector<std::pair<int, int>> pairs { { 0, 3 }, { 1, 1 }, { 2, 1 }, { 3, 0 }, { 4, 9 }, { 5, 10 }, { 6, 11 }, { 7, 12 }, { 8, 4 } };
        ParameterBlockData block;
        block.modelId = model_traits::q2060.modelId;
        for (const auto& [id, v] : pairs)
            block.addParameter (id, v);

        const ParameterInformation pad5 (triggerPadPage, triggerPad, 4);
        accessor->setParameterBlock (&scene, pad5, block);
        EXPECT_EQ (padBytes (4), (std::vector<juce::uint8> { 0x6a, 9, 10, 11, 12, 4 }));
        // Reading the block back yields the same id-value pairs in the same order.
        EXPECT_EQ (model_fixture::pairsOf (accessor->getParameterBlock (&scene, pad5)), pairs);

        // A block tagged with another model's id is ignored: pad index 5 keeps its factory bytes.
        block.modelId = model_traits::q2020.modelId;
        accessor->setParameterBlock (&scene, ParameterInformation (triggerPadPage, triggerPad, 5), block);
        EXPECT_EQ (padBytes (5), (std::vector<juce::uint8> { 0x48, 0x2f, 0x80, 0x80, 0x80, 0x10 }));

        // Resetting the pad at index 4 restores that pad's own factory note 0x2D = 45, not a
        // shared default.
        accessor->initialiseParameterBlock (&scene, pad5);
        EXPECT_EQ (padBytes (4), (std::vector<juce::uint8> { 0x48, 0x2d, 0x80, 0x80, 0x80, 0x10 }));
    }

    TEST_F (Q2060Scene, WhatAPadSendsDecidesWhichParametersCount)
    {
        // clang-format off
        struct Case { int assign; std::array<bool, 9> enabled; };
        // Indexed by id as in the block order. No assign leaves only the assign type enabled;
        // program change disables the behaviour (id 2) and numbers 2-4 (ids 5-7).
        const Case cases[] {
            { noAssign,            { true, false, false, false, false, false, false, false, false } },
            { assignControlChange, { true, true,  true,  true,  true,  true,  true,  true,  true } },
            { assignNote,          { true, true,  true,  true,  true,  true,  true,  true,  true } },
            { assignProgramChange, { true, true,  false, true,  true,  false, false, false, true } },
        };
        // clang-format on
        for (const auto& c : cases)
        {
            // Only the assign field changes between cases; raw writes skip the program-change
            // rule, so the other fields keep their factory values.
            accessor->setRawValue (&scene, triggerPad, 2, assignType, c.assign);
            for (int id = 0; id < numPadParameters; ++id)
                EXPECT_EQ (accessor->isParameterEnabled (&scene, triggerPad, 2, id), c.enabled[(size_t) id]) << "assign " << c.assign << " id " << id;
        }
        // A controller type outside the trigger pads, such as none, reports its parameter as
        // enabled.
        EXPECT_TRUE (accessor->isParameterEnabled (&scene, none, 0, 1));
    }

    TEST_F (Q2060Scene, ParameterTypesTextsAndNames)
    {
        // Panel type t maps to id expectedIds[t]: type 0 is the channel (8), type 1 the assign
        // type (0), type 3 the first number (4), and types 7 and 8 the two arpeggiator switches
        // (1, 3).
        const int expectedIds[] { 8, 0, 2, 4, 5, 6, 7, 1, 3 };
        for (int type = 0; type < numParameterTypes; ++type)
        {
            int id = -1;
            ASSERT_TRUE (accessor->findParameterOfType (id, &scene, triggerPad, 0, type)) << type;
            EXPECT_EQ (id, expectedIds[type]) << type;
        }
        int id = -1;
        // Types outside 0-8 and any non-pad controller find no parameter and return false.
        EXPECT_FALSE (accessor->findParameterOfType (id, &scene, triggerPad, 0, 9));
        EXPECT_FALSE (accessor->findParameterOfType (id, &scene, triggerPad, 0, -1));
        EXPECT_FALSE (accessor->findParameterOfType (id, &scene, none, 0, 0));

        // Channel byte 16 reads Global and byte 0 reads 1, so real channels are shown one-based.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, triggerPad, 0, padMidiChannel), "Global");
        scene.getData()[5] = 0;
        EXPECT_EQ (accessor->getCurrentValueText (&scene, triggerPad, 0, padMidiChannel), "1");
        // The assign type gets no text here, and numbers read as plain decimals rather than note
        // names.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, triggerPad, 0, assignType), "");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, triggerPad, 0, firstNumber), "37");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, triggerPad, 0, firstNumber + 1), "") << "128 is off";

        EXPECT_EQ (accessor->getControllerName (&scene, triggerPad), "Trigger Pad");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, triggerPad, 0), "1");
        // Controller numbers are one-based, so pad index 15 reads 16; non-pad types have none, and
        // a scene carries no name.
        EXPECT_EQ (accessor->getControllerNumberText (&scene, triggerPad, 15), "16");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, none, 0), "");
        EXPECT_EQ (accessor->getParameterName (&scene, triggerPad, 0, padMidiChannel), "MIDI Channel");
        EXPECT_EQ (accessor->getName (scene), "");
    }

    //==============================================================================
    TEST_F (Q2060Global, RowsAddressTheImageWithAbsoluteOffsetsWhateverTheIndex)
    {
        // clang-format off
        model_fixture::expectRows (accessor->getTable(), {
            { 2, 0,  0,  0, 0,  15, 0, "MidiCh" },   { 2, 1,  1,  1, 0,   3, 0, "VelocityCurve" },
            { 2, 2,  2,  2, 1, 127, 0, "Value" },    { 2, 3,  3,  3, 0, 127, 0, "BPM" },
            { 2, 4,  4,  4, 0, 127, 0, "BPM" },      { 2, 5,  5,  5, 0,   1, 0, "MidiClock" },
            { 3, 0,  7,  7, 0,   2, 0, "AssignType" }, { 3, 3, 11, 10, 0,  2, 0, "AssignType" },
            { 3, 6, 14, 13, 0,  16, 0, "MidiCh" },   { 3, 10, 18, 17, 0, 127, 0, "Value" },
            { 4, 0, 21, 18, 0, 127, 0, "Value" },    { 4, 5, 27, 23, 0,  10, 0, "Speed" },
            { 5, 0, 30, 24, 0,  12, 0, "Value" },    { 5, 12, 42, 36, 0, 127, 0, "Value" },
        });
        // clang-format on

        ParameterTableEntry a, b;
        // Type 3 parameter 3 resolves to one byte offset for controller index 5 and for index 0:
        // global rows ignore the index.
        ASSERT_TRUE (accessor->getTable().findEntry (a, 3, 5, 3));
        ASSERT_TRUE (accessor->getTable().findEntry (b, 3, 0, 3));
        EXPECT_EQ (a.byteOffset, b.byteOffset);
        // The common settings stop at parameter 5, there is no type 6, and type 1 has no global
        // rows.
        EXPECT_FALSE (accessor->getTable().findEntry (a, 2, 0, 6));
        EXPECT_FALSE (accessor->getTable().findEntry (a, 6, 0, 0));
        EXPECT_FALSE (accessor->getTable().findEntry (a, 1, 0, 0));
        // Types 0 and 1 own no global rows, yet each of the six types still reports one
        // controller.
        const int parametersOfType[] { 0, 0, 6, 11, 6, 13 };
        for (int type = 0; type < 6; ++type)
        {
            EXPECT_EQ (accessor->getTable().getNumParameters (type), parametersOfType[type]) << type;
            EXPECT_EQ (accessor->getTable().getNumControllers (type), 1) << type;
        }
    }

    TEST_F (Q2060Global, ValuesAreWholeBytesAndTheTempoIsTwoOfThem)
    {
        // The tempo is tenths of a BPM, high byte first: 4 × 256 + 176 = 1200, i.e. 120.0.
        EXPECT_EQ (value (globalCommon, tempoHigh), 4);
        EXPECT_EQ (value (globalCommon, tempoLow), 176);
        EXPECT_EQ ((value (globalCommon, tempoHigh) * 256 + value (globalCommon, tempoLow)) / 10.0, 120.0);
        // Parameter 12 of the user scale holds 11 in the factory image.
        EXPECT_EQ (value (globalUserScale, 12), 11);

        // 250.5 BPM is 2505 = 9 × 256 + 201, so byte 3 gets 0x09 and byte 4 gets 0xC9.
        set (globalCommon, tempoHigh, 2505 >> 8);
        set (globalCommon, tempoLow, 2505 & 0xff);
        EXPECT_EQ (scene.getData()[3], 0x09);
        EXPECT_EQ (scene.getData()[4], 0xc9);

        set (globalXyPad, touchOnValue, 300); // stored & 255, not clamped
        EXPECT_EQ (scene.getData()[18], 300 & 0xff);

        // Channel byte 16 reads Global here as on the pads. The velocity curve has no text, and
        // global types have no controller name or number.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, globalXyPad, 0, xyMidiChannel), "Global");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, globalCommon, 0, velocityCurve), "");
        EXPECT_EQ (accessor->getControllerName (&scene, globalCommon), "");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, globalCommon, 0), "");
        EXPECT_EQ (accessor->getParameterName (&scene, globalCommon, 0, globalMidiChannel), "MIDI Channel");
        EXPECT_EQ (accessor->getParameterName (&scene, globalTouchScale, 0, touchYCcNumber), "") << "row id 20 has no name";

        int id = -1;
        // No global type maps panel type 0 to a parameter, and every global parameter reports
        // enabled.
        for (int type = 2; type <= 5; ++type)
        {
            EXPECT_FALSE (accessor->findParameterOfType (id, &scene, type, 0, 0));
            for (int p = 0; p < accessor->getTable().getNumParameters (type); ++p)
                EXPECT_TRUE (accessor->isParameterEnabled (&scene, type, 0, p));
        }
    }

    TEST_F (Q2060Global, BlocksCoverTheCommonXyPadAndTouchScaleSettingsOnly)
    {
        // The common block pairs ids 0-5 with the factory values, the tempo as its two bytes 4 and
        // 176.
        EXPECT_EQ (blockOf (commonPage, globalCommon),
                   (std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 1 }, { 2, 100 }, { 3, 4 }, { 4, 176 }, { 5, 0 } }));
        EXPECT_EQ (blockOf (xyPadPage, globalXyPad).size(), 11u);
        EXPECT_EQ (blockOf (touchScalePage, globalTouchScale).size(), 6u);

        // The user scale yields an empty block that still carries this model's id.
        const auto userScale = accessor->getParameterBlock (&scene, ParameterInformation (userScalePage, globalUserScale, 0));
        EXPECT_EQ (userScale.modelId, model_traits::q2060.modelId);
        EXPECT_EQ (userScale.size(), 0);

        scene.getData()[30] = 3;
        scene.getData()[0] = 9;
        // Initialising the user-scale page leaves its length byte 30 alone, while the common page
        // restores byte 0 to its factory 0.
        accessor->initialiseParameterBlock (&scene, ParameterInformation (userScalePage, globalUserScale, 0));
        EXPECT_EQ (scene.getData()[30], 3);
        accessor->initialiseParameterBlock (&scene, ParameterInformation (commonPage, globalCommon, 0));
        EXPECT_EQ (scene.getData()[0], 0);
    }
}
