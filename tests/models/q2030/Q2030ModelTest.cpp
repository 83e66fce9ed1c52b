// The Q2030's own rules: its table lookups (the Common and Transport Common
// types ignore the controller index), what counts under which assign type or
// enable, the on value of a button that plays notes, the parameter each box
// type shows, its number texts, blocks and scene names. Factory images,
// files, dumps and commands of every model are the contract suite's.

#include "BlockPairs.h"
#include "ModelTestFixtures.h"

#include "models/q2030/Q2030SceneData.h"
#include "models/q2030/Q2030SceneDataAccessor.h"
#include "models/q2030/Q2030SceneParameterTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace q2030_model_test
{
    using model_fixture::pairsOf;

    namespace
    {
        // Checks the Q2030 scene layout and accessor rules against fixed numbers: table rows by
        // controller type, index and id, byte writes on a raw scene, enables, value ranges, box
        // mappings, number texts, names and parameter blocks. The fixture builds one scene and an
        // accessor, and its helpers go straight to the accessor with that scene. The byte layout
        // the expectations use is as follows. Common fills 0-12. Each of the nine 23-byte groups
        // starts at 16 + 23 * group and holds its channel at +0, the slider at +1, the knob at +5,
        // button 1 at +9 and button 2 at +16. Transport Common sits at 224, and each transport
        // button takes five bytes from 225 + 5 * button.
        constexpr int common = 0, groupCommon = 1, knob = 2, slider = 3, button1 = 4, button2 = 5, transportCommon = 6, transport = 7;

        // The fixture is built from the string table named in the constructor; each test starts
        // from a newly built scene.
        class Q2030ModelTest : public model_fixture::AccessorFixture<Q2030SceneDataAccessor, Q2030SceneData>
        {
        protected:
            Q2030ModelTest() : AccessorFixture ("Q2030ParameterStrings") {}

            int value (int type, int index, int id) const { return accessor->getValue (&scene, type, index, id); }
            void set (int type, int index, int id, int v) { accessor->setValue (&scene, type, index, id, v); }
            bool enabled (int type, int index, int id) const { return accessor->isParameterEnabled (&scene, type, index, id); }
            // Copies the whole scene, so that a test can compare every byte before and after an
            // edit, reserved bytes included.
            std::vector<juce::uint8> bytes() const { return { scene.getData(), scene.getData() + scene.getSize() }; }
        };
    }

    TEST_F (Q2030ModelTest, TheTableFindsEachParameterAtItsByte)
    {
        Q2030SceneParameterTable table;
        EXPECT_EQ (table.getNumControllerTypes(), 8);

        // Expected counts in controller-type order: one Common and one Transport Common
        // controller, nine of each group type and six transport buttons.
        const int controllers[] { 1, 9, 9, 9, 9, 9, 1, 6 };
        const int parameters[] { 13, 1, 4, 4, 7, 7, 1, 5 };
        for (int type = 0; type < 8; ++type)
        {
            EXPECT_EQ (table.getNumControllers (type), controllers[type]) << type;
            EXPECT_EQ (table.getNumParameters (type), parameters[type]) << type;
        }
        for (const int none : { -1, 8 })
            EXPECT_EQ (table.getNumControllers (none) + table.getNumParameters (none), 0) << none;

        // Each row gives where a parameter lives (byte), its position in the table (rowId) and its
        // range and value list; rowId counts rows in table order, so the slider's rows 14-17 come
        // before the knob's 18-21.
        const struct
        {
            int type, index, id, byte, rowId, max;
            const char* list;
        } rows[] {
            // clang-format off
            { common,          0,  0,   0,  0, 127, "Ascii" },
            { common,          0, 11,  11, 11, 127, "Ascii" },
            { common,          0, 12,  12, 12,  15, "Value" },
            { common,          5, 12,  12, 12,  15, "Value" },      // the index is not looked at
            { common,         -3,  0,   0,  0, 127, "Ascii" },
            { groupCommon,     8,  0, 200, 13,  16, "MidiCh" },     // 16 + 23 * 8
            { slider,          0,  0,  17, 14,   1, "AssignType" }, // the slider's bytes come before the knob's
            { slider,          0,  3,  20, 17, 127, "Value" },
            { knob,            0,  0,  21, 18,   1, "AssignType" },
            { knob,            0,  3,  24, 21, 127, "Value" },
            { button1,         2,  0,  71, 22,   2, "AssignType" }, // 16 + 46 + 9
            { button1,         2,  6,  77, 28,   1, "SwType" },
            { button2,         8,  6, 222, 35,   1, "SwType" },     // group 9's last byte
            { transportCommon, 0,  0, 224, 36,  16, "MidiCh" },
            { transportCommon, 4,  0, 224, 36,  16, "MidiCh" },
            { transport,       0,  0, 225, 37,   2, "TransportAssign" },
            { transport,       5,  4, 254, 41,   1, "SwType" },     // the REC button's behaviour
            { transport,       3,  2, 242, 39,  12, "MmcCommand" },
            // clang-format on
        };
        // Every row shares min 0, no shift, a full mask and no bias, so each parameter is exactly
        // one whole byte.
        for (const auto& r : rows)
        {
            SCOPED_TRACE (::testing::Message() << r.type << "/" << r.index << "/" << r.id);
            ParameterTableEntry row;
            ASSERT_TRUE (table.findEntry (row, r.type, r.index, r.id));
            EXPECT_EQ (row.byteOffset, r.byte);
            EXPECT_EQ (row.id, r.rowId);
            EXPECT_EQ (row.minValue, 0);
            EXPECT_EQ (row.maxValue, r.max);
            EXPECT_EQ (row.valueListName, r.list);
            EXPECT_EQ (row.bitShift, 0);
            EXPECT_EQ (row.mask, 0xff);
            EXPECT_EQ (row.bias, 0);
        }

        // The sentinel -7 shows whether a failed lookup wrote into the out row.
        ParameterTableEntry untouched;
        untouched.byteOffset = -7;
        // Each tuple misses in one way: an index past the last controller (group 9, transport 6),
        // an id past the last parameter (knob 4, common 13), a type past the table (8), or a
        // negative index or id; Transport Common has only id 0.
        for (const auto& [type, index, id] : { std::tuple { groupCommon, 9, 0 }, std::tuple { knob, 0, 4 }, std::tuple { transport, 6, 0 },
                                               std::tuple { 8, 0, 0 }, std::tuple { common, 0, 13 }, std::tuple { slider, -1, 0 },
                                               std::tuple { transportCommon, 0, 1 }, std::tuple { button1, 0, -1 } })
        {
            EXPECT_FALSE (table.findEntry (untouched, type, index, id)) << type << "/" << index << "/" << id;
            EXPECT_EQ (untouched.byteOffset, -7) << "the out row is left as it was";
        }
    }

    TEST_F (Q2030ModelTest, ANewSceneReadsAsTheFactorySettingsAndValuesAreBytes)
    {
        EXPECT_EQ (accessor->getName (scene), "");
        EXPECT_EQ (value (common, 0, 12), 0);
        EXPECT_EQ (accessor->getCurrentValueText (&scene, common, 0, 12), "0");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, groupCommon, 4, 0), "Scene");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, knob, 0, 0), "Control Change");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, transport, 1, 2), "Deffered Play");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, button2, 8, 6), "Momentary");
        EXPECT_EQ (value (slider, 5, 1), 8);
        EXPECT_EQ (value (knob, 8, 1), 22);
        EXPECT_EQ (value (transport, 3, 1), 49);
        EXPECT_EQ (accessor->getParameterName (&scene, transportCommon, 0, 0), "Transport MIDI Channel");
        EXPECT_EQ (accessor->getParameterName (&scene, button2, 3, 3), "On Value");
        EXPECT_EQ (accessor->getParameterName (&scene, common, 0, 11), "Scene Name 12");
        EXPECT_EQ (accessor->getControllerName (&scene, transportCommon), "Transport Common");
        // The MMC command list runs 0-12, so index 13 has no text.
        EXPECT_EQ (accessor->getValueText (&scene, transport, 0, 2, 13), "") << "no 14th command";

        // Values are stored as the low byte, never clamped, and reach only their
        // own byte: the reserved bytes keep whatever they hold.
        for (const int reserved : { 13, 14, 15, 223, 255 })
            scene.getData()[reserved] = 0x5a;
        // The snapshot is taken after the reserved bytes were marked, so any stray write to them
        // shows up in the comparison.
        const auto before = bytes();
        // 300 is past the byte's range; it is stored as 300 & 0xff = 44 at byte 16 + 23 * 3 + 9 +
        // 3 = 97.
        set (button1, 3, 3, 300);
        set (common, 7, 12, 3); // any index reaches the one Common controller
        // Only the two target bytes may differ from the snapshot.
        auto expected = before;
        expected.at (16 + 69 + 12) = (juce::uint8) (300 & 0xff);
        expected.at (12) = 3;
        EXPECT_EQ (bytes(), expected);

        // A lookup outside the table reads 0 and writes nothing.
        set (transport, 6, 0, 1);
        // Group 9 does not exist (groups are 0-8), so this write must leave every byte untouched,
        // just like transport 6.
        set (groupCommon, 9, 0, 1);
        EXPECT_EQ (bytes(), expected);
        EXPECT_EQ (value (knob, 9, 1), 0);
    }

    // Cases run in order on index 3, so each set overwrites the previous deciding value; the
    // expected ids encode, for example, that Note (2) enables number, on value and switch type (1,
    // 3, 6) but not off value or times.
    TEST_F (Q2030ModelTest, WhatCountsFollowsTheEnableAndTheAssignTypes)
    {
        struct Case
        {
            int type, deciding, id;
            bool enabled;
        };
        // The deciding value (enable or assign type, parameter 0) is set first.
        const Case cases[] {
            // clang-format off
            { knob,      0, 0, true  }, { knob,      0, 1, false }, { knob,      0, 3, false },
            { slider,    1, 2, true  }, { slider,    2, 2, false }, // only 1 enables
            { button1,   0, 0, true  }, { button1,   0, 1, false }, { button1,   0, 3, false }, { button1, 0, 6, false }, { button1, 0, 2, false },
            { button1,   1, 1, true  }, { button1,   1, 2, true  }, { button1,   1, 4, true  }, { button1, 1, 5, true  }, { button1, 1, 6, true },
            { button2,   2, 1, true  }, { button2,   2, 3, true  }, { button2,   2, 6, true  },
            { button2,   2, 2, false }, { button2,   2, 4, false }, { button2,   2, 5, false },
            { transport, 0, 0, true  }, { transport, 0, 1, false }, { transport, 0, 2, false },
            { transport, 1, 1, true  }, { transport, 1, 4, true  }, { transport, 1, 2, false }, { transport, 1, 3, false },
            { transport, 2, 2, true  }, { transport, 2, 3, true  }, { transport, 2, 1, false }, { transport, 2, 4, false },
            { groupCommon, 0, 0, true }, { transportCommon, 0, 0, true }, { common, 0, 12, true },
            // clang-format on
        };
        for (const auto& c : cases)
        {
            // Common, Group Common and Transport Common have no deciding parameter; their only
            // parameter stays enabled whatever else is set.
            if (c.type != common && c.type != groupCommon && c.type != transportCommon)
                set (c.type, 3, 0, c.deciding);
            EXPECT_EQ (enabled (c.type, 3, c.id), c.enabled) << "type " << c.type << ", deciding value " << c.deciding << ", id " << c.id;
        }

        // Each controller decides for itself.
        set (button1, 3, 0, 0);
        // Index 4 was never touched, so it keeps its factory assign type and its number stays
        // enabled while index 3's does not.
        EXPECT_TRUE (enabled (button1, 4, 1));
        EXPECT_FALSE (enabled (button1, 3, 1));
    }

    // Only button 1 at index 2 is switched to Note; button 2 at the same index keeps its factory
    // assign type, so its ranges are the unchanged ones.
    TEST_F (Q2030ModelTest, AButtonPlayingNotesTakesVelocitiesFromOneAndKeepsItsOtherRanges)
    {
        // Under Note only the on value (the velocity) starts at 1: the wheel must
        // still reach Momentary (0) and note 0.
        set (button1, 2, 0, 2);
        for (int id = 0; id < 7; ++id)
        {
            EXPECT_EQ (accessor->getMinValue (&scene, button1, 2, id), id == 3 ? 1 : 0) << id;
            EXPECT_EQ (accessor->getMinValue (&scene, button2, 2, id), 0) << "button 2 sends control changes, id " << id;
        }
        // The maximum is not touched by the Note rule: the assign type still reaches 2 and the
        // switch type 1.
        EXPECT_EQ (accessor->getMaxValue (&scene, button1, 2, 0), 2);
        EXPECT_EQ (accessor->getMaxValue (&scene, button1, 2, 6), 1);

        set (button1, 2, 0, 1);
        EXPECT_EQ (accessor->getMinValue (&scene, button1, 2, 3), 0);
        // Without a scene there is no assign type to read, so the plain minimum 0 is returned.
        EXPECT_EQ (accessor->getMinValue (nullptr, button1, 2, 3), 0);
        // The velocity rule applies only to the button rows, never to transport id 3.
        EXPECT_EQ (accessor->getMinValue (&scene, transport, 0, 3), 0);
    }

    TEST_F (Q2030ModelTest, EachBoxTypeShowsItsParameter)
    {
        // Rows: controller type; columns: the eleven parameter types; -1 shows nothing.
        const std::pair<int, std::array<int, 11>> maps[] {
            // clang-format off
            { common,          { 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
            { groupCommon,     {  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
            { transportCommon, {  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
            { knob,            { -1,  0,  1,  2,  3, -1, -1, -1, -1, -1, -1 } },
            { slider,          { -1,  0,  1,  2,  3, -1, -1, -1, -1, -1, -1 } },
            { button1,         { -1,  0,  1, -1, -1,  6,  2,  3,  4,  5, -1 } },
            { button2,         { -1,  0,  1, -1, -1,  6,  2,  3,  4,  5, -1 } },
            { transport,       { -1,  0,  1, -1, -1,  4, -1, -1, -1, -1,  2 } },
            { 8,               { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
            // clang-format on
        };
        // Parameter types -1 and 11 lie outside the eleven columns and must find nothing for every
        // controller type.
        for (const auto& [type, shown] : maps)
            for (int parameterType = -1; parameterType <= 11; ++parameterType)
            {
                const int expected = parameterType >= 0 && parameterType < 11 ? shown[(size_t) parameterType] : -1;
                // 77 is a sentinel: a failed search must leave the out id as it was.
                int id = 77;
                EXPECT_EQ (accessor->findParameterOfType (id, &scene, type, 1, parameterType), expected >= 0) << type << "/" << parameterType;
                EXPECT_EQ (id, expected >= 0 ? expected : 77) << type << "/" << parameterType;
            }
    }

    TEST_F (Q2030ModelTest, GroupsAreNumberedFromOneAndTransportButtonsByName)
    {
        const struct
        {
            int type, index;
            const char* text;
        } cases[] {
            { common, 0, "" },
            { transportCommon, 0, "" },
            { knob, 2, "3" },
            { slider, 8, "9" },
            { groupCommon, 0, "1" },
            { button2, 4, "5" },
            { transport, 0, "REW" },
            { transport, 3, "LOOP" },
            { transport, 5, "REC" },
            { 8, 0, "" },
        };
        // Groups print index + 1 (knob 2 gives "3"), transport buttons print their name, and
        // single controllers and unknown types print nothing.
        for (const auto& c : cases)
            EXPECT_EQ (accessor->getControllerNumberText (&scene, c.type, c.index), c.text) << c.type << "/" << c.index;
    }

    TEST_F (Q2030ModelTest, TheSceneNameIsCutAtACharacterAndRefusedUnlessAscii)
    {
        // Reads the raw twelve name bytes, so the trailing space padding that getName drops stays
        // visible.
        const auto nameBytes = [this] { return std::string (reinterpret_cast<const char*> (scene.getData()), 12); };

        accessor->setName (scene, "ABCDEFGHIJKLMNOP");
        EXPECT_EQ (nameBytes(), "ABCDEFGHIJKL");

        accessor->setName (scene, "Drums");
        // Short names are padded with spaces to twelve bytes, and getName strips the padding
        // again.
        EXPECT_EQ (nameBytes(), "Drums       ");
        EXPECT_EQ (accessor->getName (scene), "Drums");

        // An e acute within the first twelve bytes refuses the name.
        for (const char* refused : { "Caf\xc3\xa9", "ABCDEFGHIJ\xc3\xa9" })
        {
            // A refused name leaves the previous bytes, "Drums" and its padding, in place.
            accessor->setName (scene, juce::String::fromUTF8 (refused));
            EXPECT_EQ (nameBytes(), "Drums       ") << refused;
        }

        // Cut at a character boundary: a two-byte character that would reach the
        // thirteenth byte is left out whole, so the eleven letters before it go in.
        accessor->setName (scene, juce::String::fromUTF8 ("ABCDEFGHIJK\xc3\xa9"));
        EXPECT_EQ (nameBytes(), "ABCDEFGHIJK ");
    }

    TEST_F (Q2030ModelTest, BlocksCarryEveryParameterOfTheController)
    {
        // Each ParameterInformation takes an edit type, a controller type and an index; knob and
        // slider share edit type 3, which lets one controller's block be pasted onto the other.
        const ParameterInformation commonController (1, common, 0);
        const ParameterInformation knobOne (3, knob, 0);
        const ParameterInformation sliderFour (3, slider, 3);
        const ParameterInformation transportRec (6, transport, 5);

        accessor->setName (scene, "Kit");
        set (common, 0, 12, 9);
        const auto name = accessor->getParameterBlock (&scene, commonController);
        // 13 pairs, one for each Common parameter: 12 name bytes plus the channel.
        ASSERT_EQ (name.size(), 13);
        EXPECT_EQ (name.modelId, model_traits::q2030.modelId);
        EXPECT_EQ (pairsOf (name).front(), std::make_pair (0, (int) 'K'));
        EXPECT_EQ (pairsOf (name).back(), std::make_pair (12, 9));

        // Pasted into another scene: name and channel.
        Q2030SceneData other;
        accessor->setParameterBlock (&other, commonController, name);
        EXPECT_EQ (accessor->getName (other), "Kit");
        EXPECT_EQ (accessor->getValue (&other, common, 0, 12), 9);

        // A knob's block onto a slider: the same four meanings, the slider's bytes.
        set (knob, 0, 1, 99);
        set (knob, 0, 2, 10);
        const auto before = bytes();
        // The knob's block lands on slider 3, bytes 16 + 69 + 1 to + 4, with the knob's enable,
        // 99, 10 and 127.
        accessor->setParameterBlock (&scene, sliderFour, accessor->getParameterBlock (&scene, knobOne));
        auto expected = before;
        const juce::uint8 knobBytes[] { 1, 99, 10, 127 };
        std::copy (std::begin (knobBytes), std::end (knobBytes), expected.begin() + 16 + 69 + 1);
        EXPECT_EQ (bytes(), expected);

        // Resetting the REC button brings back its factory block only.
        for (int id = 0; id < 5; ++id)
            set (transport, 5, id, 9);
        // The REC button's five bytes sit at 225 + 5 * 5 = 250; initialising rewrites them to the
        // factory block below.
        accessor->initialiseParameterBlock (&scene, transportRec);
        const juce::uint8 rec[] { 1, 44, 5, 127, 0 };
        EXPECT_TRUE (std::equal (std::begin (rec), std::end (rec), scene.getData() + 250));
        // The rest of the scene still equals the earlier snapshot, so the reset reached only the
        // REC button's bytes, and those bytes matched the snapshot too.
        EXPECT_EQ (bytes(), expected);

        // Another model's block changes nothing; an edit type outside 1-6 has none.
        auto foreign = accessor->getParameterBlock (&scene, knobOne);
        foreign.modelId = model_traits::q2020.modelId;
        accessor->setParameterBlock (&scene, sliderFour, foreign);
        EXPECT_EQ (bytes(), expected);
        // Edit type 7 lies outside the table, so the block is empty rather than carrying another
        // controller's pairs.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (7, transport, 0)).size(), 0);
    }
}
