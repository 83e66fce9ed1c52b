// The Q2020's own rules: its table lookups, enable rules, box parameter map,
// number texts, blocks and scene names, and its global block read by
// parameter id. Its facts, factory images, files, dumps and commands are the
// contract suite's.

#include "BlockPairs.h"
#include "ModelFacts.h"
#include "ModelTestFixtures.h"

#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/StringTable.h"
#include "core/roles/ModelInformation.h"
#include "models/q2020/Q2020Data.h"
#include "models/q2020/Q2020GlobalDataAccessor.h"
#include "models/q2020/Q2020ParameterTables.h"
#include "models/q2020/Q2020SceneDataAccessor.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>
#include <vector>

namespace q2020_accessor_test
{
    using model_fixture::pairsOf;

    namespace
    {
        // The controller type numbers used throughout: the common name block, the X-Y pad settings
        // shared by both axes, the two axes, and the twelve pads.
        constexpr int common = 0, xyCommon = 1, xyPad = 2, pad = 3;

        // The Q2020 has several controllers of a type: its tests name the index.
        class Q2020AccessorTest : public model_fixture::AccessorFixture<Q2020SceneDataAccessor, Q2020SceneData>
        {
        protected:
            // The fixture builds the accessor and a default scene with the parameter strings named
            // here.
            Q2020AccessorTest() : AccessorFixture ("Q2020ParameterStrings") {}

            // These helpers pass the fixture's own scene, so every test reads and writes a single
            // scene object.
            int value (int type, int index, int id) const { return accessor->getValue (&scene, type, index, id); }
            void set (int type, int index, int id, int v) { accessor->setValue (&scene, type, index, id, v); }
            // A full copy of the scene's bytes, for before and after comparisons of whole images.
            std::vector<juce::uint8> bytes() const { return { scene.getData(), scene.getData() + scene.getSize() }; }
        };
    }

    TEST_F (Q2020AccessorTest, TheTableFindsEachParameterAtItsByte)
    {
        Q2020SceneDataParameterTable table;
        // Four types, 0 to 3. Type 4 and type -1 below report no controllers and no parameters
        // rather than failing.
        EXPECT_EQ (table.getNumControllerTypes(), 4);

        const struct
        {
            int type, controllers, parameters;
        } shapes[] { { 0, 1, 12 }, { 1, 1, 7 }, { 2, 2, 3 }, { 3, 12, 14 }, { 4, 0, 0 }, { -1, 0, 0 } };
        for (const auto& s : shapes)
        {
            EXPECT_EQ (table.getNumControllers (s.type), s.controllers) << s.type;
            EXPECT_EQ (table.getNumParameters (s.type), s.parameters) << s.type;
        }

        const struct
        {
            int type, index, id, byte, rowId, min, max;
            const char* list;
        } rows[] {
            // clang-format off
            { 0,  0,  0,   0,  0, 0, 127, "Ascii" },
            { 0,  0, 11,  11, 11, 0, 127, "Ascii" },
            { 1,  0,  0,  16, 12, 0,  16, "MidiCh" },
            { 1,  0,  1,  23, 13, 0,   1, "TouchAssignType" },
            { 1,  0,  6,  28, 18, 0, 127, "Value" },
            { 2,  0,  0,  17, 19, 0,   2, "XyAssignType" },
            { 2,  1,  1,  21, 20, 0, 127, "Value" },
            { 2,  1,  2,  22, 21, 0,   1, "Polarity" },      // 17 + 3 + 2
            { 3,  0,  0,  32, 22, 0,  16, "MidiCh" },
            { 3,  4,  2, 98, 24, 0, 128, "Value" },          // 32 + 16 * 4 + 2
            { 3, 11,  0, 208, 22, 0,  16, "MidiCh" },        // pad 12 starts at 208
            { 3, 11,  9, 217, 31, 0, 128, "Value" },
            { 3, 11, 10, 218, 32, 0,   1, "SwitchType" },
            { 3, 11, 13, 221, 35, 0,   1, "EnaDis" },
            // clang-format on
        };
        for (const auto& r : rows)
        {
            SCOPED_TRACE (juce::String (r.type) + "/" + juce::String (r.index) + "/" + juce::String (r.id));
            ParameterTableEntry row;
            ASSERT_TRUE (table.findEntry (row, r.type, r.index, r.id));
            EXPECT_EQ (row.byteOffset, r.byte);
            EXPECT_EQ (row.id, r.rowId);
            EXPECT_EQ (row.minValue, r.min);
            EXPECT_EQ (row.maxValue, r.max);
            EXPECT_EQ (row.valueListName, r.list);
            // Each of these rows covers a whole byte: no shift, a full mask and no bias.
            EXPECT_EQ (row.bitShift, 0);
            EXPECT_EQ (row.mask, 0xff);
            EXPECT_EQ (row.bias, 0);
        }

        // Pad 12 covers bytes 208-223 and nothing past them.
        std::vector<int> padTwelve;
        // Pad 12's ids 0 to 13 all resolve, running from byte 208 to 221.
        for (int id = 0; id < 14; ++id)
        {
            ParameterTableEntry row;
            ASSERT_TRUE (table.findEntry (row, pad, 11, id));
            padTwelve.push_back (row.byteOffset);
        }
        EXPECT_EQ (padTwelve.front(), 208);
        EXPECT_EQ (padTwelve.back(), 221);

        ParameterTableEntry untouched;
        // The value -7 is a marker, so a failed lookup can be shown to leave the out row alone.
        untouched.byteOffset = -7;
        // Each lookup here is one step past a real limit: a 13th pad, a 15th pad id, a third axis,
        // a 13th name byte, type 4 and index -1.
        for (const auto& [type, index, id] : { std::tuple { pad, 12, 0 }, std::tuple { pad, 0, 14 }, std::tuple { xyPad, 2, 0 },
                                               std::tuple { common, 0, 12 }, std::tuple { 4, 0, 0 }, std::tuple { xyCommon, -1, 0 } })
        {
            EXPECT_FALSE (table.findEntry (untouched, type, index, id)) << type << "/" << index << "/" << id;
            EXPECT_EQ (untouched.byteOffset, -7) << "the out row is left as it was";
        }
    }

    TEST_F (Q2020AccessorTest, ANewSceneReadsAsTheFactorySettings)
    {
        const struct
        {
            int type, index, id, expected;
        } reads[] {
            { xyPad, 0, 0, 2 },
            { xyPad, 1, 0, 1 },
            { xyPad, 1, 1, 1 },
            { xyCommon, 0, 0, 16 },
            { xyCommon, 0, 1, 0 },
            { xyCommon, 0, 2, 16 },
            { pad, 0, 1, 2 },
            { pad, 0, 2, 39 },
            { pad, 4, 2, 51 },
            { pad, 11, 2, 46 },
            { pad, 11, 13, 1 },
            { pad, 12, 2, 0 }, // no such pad
        };
        for (const auto& r : reads)
            EXPECT_EQ (value (r.type, r.index, r.id), r.expected) << r.type << "/" << r.index << "/" << r.id;

        // Pad 1's ids 3 to 9 hold 128, the value outside the 0 to 127 range.
        for (int id = 3; id <= 9; ++id)
            EXPECT_EQ (value (pad, 0, id), 128) << id;

        // Value 128 is past the end of the "Value" list, so it has no text.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, pad, 0, 3), "") << "\"Value\" has no item 128";
        EXPECT_EQ (accessor->getCurrentValueText (&scene, pad, 0, 2), "39");
        // Pad 1's channel reads "Global", the item past channels 1 to 16.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, pad, 0, 0), "Global");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, xyPad, 0, 0), "Pitch Bend");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, pad, 0, 1), "Note");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, pad, 0, 10), "") << "no list \"SwitchType\"";
        EXPECT_EQ (accessor->getCurrentValueText (&scene, pad, 0, 13), "Enable");
        // In the name, the number counts one below the id, so id 9 is "CC/Note Number 8".
        EXPECT_EQ (accessor->getParameterName (&scene, pad, 3, 9), "CC/Note Number 8");
        EXPECT_EQ (accessor->getParameterName (&scene, xyCommon, 0, 1), "X-Y Pad Touch/Release Enable");
        EXPECT_EQ (accessor->getControllerName (&scene, xyCommon), "X-Y Pad Common");

        // A value outside the range is stored masked to the byte, not clamped;
        // bytes 224-239 belong to no parameter.
        const auto before = bytes();
        // Pad 12 id 12 is at byte 32 + 16 × 11 + 12 = 220. 300 is stored as 300 & 0xFF = 44, and
        // no other byte changes.
        set (pad, 11, 12, 300);
        auto expected = before;
        expected.at (220) = (juce::uint8) (300 & 0xff);
        EXPECT_EQ (bytes(), expected);
    }

    TEST_F (Q2020AccessorTest, WhatCountsFollowsTheAssignTypesAndTheTouchSwitch)
    {
        struct Case
        {
            int type, assign, id;
            bool enabled;
        };
        // The deciding value is set first: the touch switch (type 1), the
        // axis's or the pad's assign type.
        const Case cases[] {
            // clang-format off
            { xyCommon, 0, 0, true  }, { xyCommon, 0, 1, true  }, { xyCommon, 0, 2, false }, { xyCommon, 0, 6, false },
            { xyCommon, 1, 2, true  }, { xyCommon, 1, 6, true  },
            { xyPad,    0, 0, true  }, { xyPad,    0, 1, false }, { xyPad,    0, 2, false },
            { xyPad,    1, 1, true  }, { xyPad,    1, 2, true  },
            { xyPad,    2, 1, false }, { xyPad,    2, 2, true  },
            { pad,      0, 1, true  }, { pad,      0, 0, false }, { pad,      0, 2, false }, { pad,      0, 13, false },
            { pad,      1, 0, true  }, { pad,      1, 9, true  }, { pad,      1, 11, true  }, { pad,      1, 12, true  }, { pad, 1, 13, false },
            { pad,      2, 0, true  }, { pad,      2, 10, true }, { pad,      2, 11, false }, { pad,      2, 12, false }, { pad, 2, 13, true  },
            { pad,      3, 11, true }, { pad,      3, 13, true },
            { common,   0, 0, true  },
            // clang-format on
        };

        for (const auto& c : cases)
        {
            // Uses the Y axis for the axes and pad 7 (index 6) for the pads, so that the separate
            // check after the loop can use pad 8 next to it.
            const int index = c.type == xyPad ? 1 : (c.type == pad ? 6 : 0);
            // The axes decide by id 0, their assign type. Pads decide by id 1, and the X-Y common
            // settings by id 1, the touch switch.
            const int decidingId = c.type == pad ? 1 : (c.type == xyCommon ? 1 : 0);
            // The common block has no deciding value and is left unchanged. Deciding values carry
            // over from case to case in the same scene, so each case sets its own first.
            if (c.type != common)
                set (c.type, index, decidingId, c.assign);
            EXPECT_EQ (accessor->isParameterEnabled (&scene, c.type, index, c.id), c.enabled)
                << "type " << c.type << ", deciding value " << c.assign << ", id " << c.id;
        }

        // Each controller decides for itself.
        set (pad, 6, 1, 0);
        EXPECT_TRUE (accessor->isParameterEnabled (&scene, pad, 7, 0));
        EXPECT_FALSE (accessor->isParameterEnabled (&scene, pad, 6, 0));
    }

    TEST_F (Q2020AccessorTest, EachBoxShowsTheParameterOfItsType)
    {
        const struct
        {
            int type, parameterType;
            int found; ///< -1: answers false
        } cases[] {
            // clang-format off
            { pad, 0, 0 }, { pad, 2, 2 }, { pad, 9, 9 }, { pad, 13, 13 }, { pad, 16, 16 },
            { xyCommon, 0, 0 }, { xyCommon, 1, 1 }, { xyCommon, 2, 2 }, { xyCommon, 11, 3 }, { xyCommon, 12, 4 },
            { xyCommon, 14, 5 }, { xyCommon, 15, 6 }, { xyCommon, 3, -1 }, { xyCommon, 16, -1 },
            { xyPad, 1, 0 }, { xyPad, 2, 1 }, { xyPad, 16, 2 }, { xyPad, 0, -1 }, { xyPad, 11, -1 }, { xyPad, 3, -1 },
            { common, 0, -1 }, { common, 2, -1 }, { pad, 17, -1 }, { pad, -1, -1 },
            // clang-format on
        };
        for (const auto& c : cases)
        {
            int id = 77;
            // The id starts at 77 and must stay 77 whenever the lookup answers false. The axes are
            // asked through index 1.
            const bool found = accessor->findParameterOfType (id, &scene, c.type, c.type == xyPad ? 1 : 0, c.parameterType);
            EXPECT_EQ (found, c.found >= 0) << c.type << "/" << c.parameterType;
            EXPECT_EQ (id, c.found >= 0 ? c.found : 77) << c.type << "/" << c.parameterType;
        }
    }

    TEST_F (Q2020AccessorTest, ControllersAreNumberedXYAndOneToTwelve)
    {
        // Pads are shown as 1 to 12, one above the index. The axes are shown as X and Y, and the
        // other types have no number text.
        EXPECT_EQ (accessor->getControllerNumberText (&scene, pad, 0), "1");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, pad, 11), "12");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, xyPad, 0), "X");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, xyPad, 1), "Y");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, xyCommon, 0), "");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, common, 0), "");
    }

    TEST_F (Q2020AccessorTest, BlocksCopyPasteAndResetTheControllersParameters)
    {
        // The first argument is the edit type. The last test line shows that a value outside 1 to
        // 4 has no block.
        const ParameterInformation commonController (1, common, 0);
        const ParameterInformation xAxis (2, xyPad, 0);
        const ParameterInformation padFive (4, pad, 4);
        const ParameterInformation padSix (4, pad, 5);

        accessor->setName (scene, "Kit");
        const auto name = accessor->getParameterBlock (&scene, commonController);
        // The name block gives one (id, byte) pair for each of the twelve name bytes. Short names
        // are padded with spaces.
        EXPECT_EQ (pairsOf (name), (std::vector<std::pair<int, int>> { { 0, 'K' }, { 1, 'i' }, { 2, 't' }, { 3, ' ' }, { 4, ' ' }, { 5, ' ' }, { 6, ' ' }, { 7, ' ' }, { 8, ' ' }, { 9, ' ' }, { 10, ' ' }, { 11, ' ' } }));
        EXPECT_EQ (name.modelId, model_traits::q2020.modelId);

        // A pad's fourteen pairs onto the X axis: its three parameters from pairs
        // 0-2, the rest skipped.
        set (pad, 5, 0, 3);
        set (pad, 5, 1, 1);
        set (pad, 5, 2, 0);
        const auto padBlock = accessor->getParameterBlock (&scene, padSix);
        // Fourteen pairs, one for each pad parameter.
        EXPECT_EQ (padBlock.size(), 14);
        const auto before = bytes();
        // Pasting onto the X axis (bytes 17 to 19) takes only pairs 0 to 2. The pad pairs that
        // have no axis parameter are skipped, and no other byte changes.
        accessor->setParameterBlock (&scene, xAxis, padBlock);
        auto expected = before;
        expected.at (17) = 3;
        expected.at (18) = 1;
        expected.at (19) = 0;
        EXPECT_EQ (bytes(), expected);

        // Resetting pad 5 brings back its note 51 and numbers 2-8 at 128, and
        // nothing else.
        for (int id = 0; id < 14; ++id)
            set (pad, 4, id, 5);
        for (int i = 224; i < 240; ++i)
            scene.getData()[i] = 0x33;
        const auto spoiled = bytes();
        // Pad 5 (index 4) occupies bytes 32 + 16 × 4 = 96 to 109. Only those fourteen bytes return
        // to their factory values.
        accessor->initialiseParameterBlock (&scene, padFive);
        expected = spoiled;
        const juce::uint8 padBlockBytes[] { 16, 2, 51, 128, 128, 128, 128, 128, 128, 128, 0, 0, 127, 1 };
        std::copy (std::begin (padBlockBytes), std::end (padBlockBytes), expected.begin() + 96);
        EXPECT_EQ (bytes(), expected);

        // A target with an edit type outside 1-4 has no block.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (5, pad, 0)).size(), 0);
    }

    TEST_F (Q2020AccessorTest, TheSceneNameIsTwelveAsciiBytes)
    {
        // Reads the twelve raw name bytes, trailing spaces included, which getName does not
        // return.
        const auto nameBytes = [this] { return std::string (reinterpret_cast<const char*> (scene.getData()), 12); };

        // A name longer than twelve characters is cut to its first twelve.
        accessor->setName (scene, "ABCDEFGHIJKLMN");
        EXPECT_EQ (nameBytes(), "ABCDEFGHIJKL");
        EXPECT_EQ (accessor->getName (scene), "ABCDEFGHIJKL");

        // An empty name is stored as twelve spaces and read back as empty, so trailing spaces are
        // dropped on reading.
        accessor->setName (scene, "");
        EXPECT_EQ (nameBytes(), std::string (12, ' '));
        EXPECT_EQ (accessor->getName (scene), "");

        // Leading spaces are kept on reading.
        accessor->setName (scene, "  Drums");
        EXPECT_EQ (accessor->getName (scene), "  Drums");

        // Any of the first twelve UTF-8 bytes at 0x80 or above refuses the name,
        // even the first byte of a character cut at the twelfth byte.
        for (const char* refused : { "Caf\xc3\xa9", "ABCDEFGHIJK\xc3\xa9", "\xe3\x83\x89" })
        {
            // Each refused name leaves the stored "  Drums" in place.
            accessor->setName (scene, juce::String::fromUTF8 (refused));
            EXPECT_EQ (accessor->getName (scene), "  Drums") << refused;
        }

        // A character past the twelfth byte does not count.
        accessor->setName (scene, juce::String::fromUTF8 ("ABCDEFGHIJKL\xc3\xa9"));
        // The é starts at the thirteenth byte, past the field, so it is cut off rather than
        // refusing the name.
        EXPECT_EQ (accessor->getName (scene), "ABCDEFGHIJKL");
    }

    TEST_F (Q2020AccessorTest, NameBytesWithTheHighBitReadAsOutsideText)
    {
        // As a file, a dump or a pasted scene may bring them: Latin-1 "Caf\xe9",
        // the two UTF-8 bytes of an e acute, a lone continuation byte and FF.
        const juce::uint8 field[12] { 'C', 'a', 'f', 0xe9, ' ', 0xc3, 0xa9, 0x80, 0xff, ' ', ' ', ' ' };
        // Writes the field directly, getting round setName.
        std::copy (std::begin (field), std::end (field), scene.getData());

        const auto name = accessor->getName (scene);
        // The valid pair C3 A9 reads as é. E9, the lone 80 and FF each read as U+FFFD.
        EXPECT_EQ (name, test_support::textOf (U"Caf\ufffd \u00e9\ufffd\ufffd"));

        // Such a name cannot be stored back: the bytes stay.
        accessor->setName (scene, name);
        // The read-back name holds characters past 0x7F, so setName refuses it and the original
        // bytes, including the invalid ones, stay.
        EXPECT_TRUE (std::equal (std::begin (field), std::end (field), scene.getData()));
    }
}

namespace q2020_global_data_test
{
    namespace
    {
        // Ids 0, 1 and 2 are the global block's bytes 0, 1 and 2, as the byte checks below show.
        constexpr int channel = 0, curve = 1, constVelocity = 2;

        // A new fixture per test gives each test its own default global block.
        class Q2020GlobalDataTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                // The string table is read from the resource, so acquiring the resource comes
                // first.
                ASSERT_NE (CVWBResource::acquire(), nullptr);
                strings = std::make_unique<StringTable> ("Q2020ParameterStrings");
                // The accessor keeps only a pointer to the table, so the table must outlive it.
                accessor = std::make_unique<Q2020GlobalDataAccessor> (strings.get());
            }

            // Resets in the opposite order to SetUp: the accessor before the table it points into,
            // and both before the resource is released.
            void TearDown() override
            {
                accessor.reset();
                strings.reset();
                CVWBResource::release();
            }

            std::unique_ptr<StringTable> strings;
            std::unique_ptr<Q2020GlobalDataAccessor> accessor;
            Q2020GlobalData global;
        };
    }

    TEST_F (Q2020GlobalDataTest, ADefaultBlockReadsChannelOneCurveTwoAndVelocity127)
    {
        // The size comes from the model's facts table, not a literal, so it follows the facts
        // table.
        EXPECT_EQ (global.getSize(), model_fixture::factsOf ("Q2020").globalSize);
        EXPECT_EQ (accessor->getValue (&global, channel), 0);
        EXPECT_EQ (accessor->getValue (&global, curve), 1);
        EXPECT_EQ (accessor->getValue (&global, constVelocity), 127);
        EXPECT_TRUE (accessor->isParameterEnabled (&global, channel));
        EXPECT_TRUE (accessor->isParameterEnabled (&global, curve));
        // Curve 1 is not the constant curve, 3, so the constant velocity does not count.
        EXPECT_FALSE (accessor->isParameterEnabled (&global, constVelocity)) << "only with the constant curve";

        EXPECT_EQ (accessor->getParameterName (&global, channel), "Global MIDI Channel");
        EXPECT_EQ (accessor->getParameterName (&global, curve), "Velocity Curve");
        EXPECT_EQ (accessor->getParameterName (&global, constVelocity), "Const Velocity Value");

        // Channels 1-16 only: the global channel has no "Global" of its own.
        EXPECT_EQ (accessor->getMinValue (&global, channel), 0);
        // The channel's range stops at 15, so the global block cannot select "Global".
        EXPECT_EQ (accessor->getMaxValue (&global, channel), 15);
        EXPECT_EQ (accessor->getMaxValue (&global, curve), 3);
        // The constant velocity's minimum is 1.
        EXPECT_EQ (accessor->getMinValue (&global, constVelocity), 1);
        EXPECT_EQ (accessor->getMaxValue (&global, constVelocity), 127);
    }

    TEST_F (Q2020GlobalDataTest, TheConstantCurveEnablesTheConstantVelocityWhichAloneHasAText)
    {
        // Byte 1 receives the curve value 3 unchanged.
        accessor->setValue (&global, curve, 3);
        EXPECT_EQ (global.getData()[1], 3);
        EXPECT_TRUE (accessor->isParameterEnabled (&global, constVelocity));
        EXPECT_EQ (accessor->getValueText (&global, constVelocity), "127");

        accessor->setValue (&global, constVelocity, 64);
        EXPECT_EQ (global.getData()[2], 64);
        EXPECT_EQ (accessor->getValueText (&global, constVelocity), "64");

        for (const int value : { 0, 5, 15 })
        {
            accessor->setValue (&global, channel, value);
            // Channel and curve give no text for any value tried. The constant velocity alone
            // shows its number.
            EXPECT_EQ (accessor->getValueText (&global, channel), "");
            EXPECT_EQ (accessor->getValueText (&global, curve), "");
        }

        // No clamping: a value outside the range is stored masked to the byte.
        accessor->setRawValue (&global, channel, 0x1ff);
        // 0x1FF & 0xFF = 0xFF, written to byte 0 alone.
        EXPECT_EQ (global.getData()[0], 0xff);

        // The reserved bytes 3-63 are no parameter's.
        for (int i = 3; i < 64; ++i)
            EXPECT_EQ (global.getData()[i], 0) << i;
    }

    TEST_F (Q2020GlobalDataTest, WithoutAStringTableTheNamesAreEmpty)
    {
        // Passing nullptr for the string table leaves names and texts empty, while values still
        // read from the block.
        Q2020GlobalDataAccessor bare (nullptr);
        EXPECT_EQ (bare.getParameterName (&global, channel), "");
        EXPECT_EQ (bare.getValueText (&global, constVelocity), "");
        EXPECT_EQ (bare.getValue (&global, constVelocity), 127);
    }
}
