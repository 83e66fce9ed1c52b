// The Q2130's own rules over its scene: where its rows lie (the wireless
// settings after the wheel and the pedal), what enables what, which
// parameter each box type shows, the blocks by edit type and the gaps in
// its texts.

#include "ModelTestFixtures.h"

#include "models/q2130/Q2130SceneData.h"
#include "models/q2130/Q2130SceneDataAccessor.h"
#include "models/q2130/Q2130SceneParameterTable.h"

#include <gtest/gtest.h>

namespace q2130_model_test
{
    namespace
    {
        using model_fixture::pairsOf;

        // Controller-type numbers as the Q2130's table, accessor and strings take them; 5 lies one
        // past the last and serves below as a type with no rows.
        constexpr int common = 0, keyboard = 1, modWheel = 2, assignableSwitch = 3, wireless = 4;

        // Each test gets a fresh fixture with its own accessor and scene. A freshly built
        // Q2130SceneData is expected to match q2130::getDefaultSceneImage() byte for byte, as the
        // block test checks for all 256 bytes.
        class Q2130ModelTest : public model_fixture::AccessorFixture<Q2130SceneDataAccessor, Q2130SceneData>
        {
        protected:
            Q2130ModelTest() : AccessorFixture ("Q2130ParameterStrings") {}

            // Only instance 0 is asked; none of these tests uses another instance.
            bool enabled (int type, int id) const { return accessor->isParameterEnabled (&scene, type, 0, id); }
            // Returns a reference into the scene, so a test can plant or read raw bytes without
            // going through set() or the accessor.
            juce::uint8& byteAt (int offset) { return scene.getData()[offset]; }
        };
    }

    // Each row gives a (type, id) and the byte offset and name-row id the table must report. An
    // offset of -1 means the lookup must fail: one past the wireless ids, a third switch id, and
    // the type-5 case.
    TEST_F (Q2130ModelTest, EveryRowLiesAtItsByteWithItsName)
    {
        // The table is queried directly here, apart from the accessor, so offsets and row ids are
        // checked at their source.
        const Q2130SceneParameterTable table;
        const struct
        {
            // rowId is the name row, not the parameter id, and rows may be shared. The switch's CC
            // (id 0) shares row 5 with the wheel's CC, and every name byte from id 2 to id 27
            // shares row 11.
            int type, id, offset, rowId; // offset -1: no such row
        } rows[] {
            { common, 0, 0, 0 },
            { keyboard, 2, 10, 3 },
            { modWheel, 1, 17, 5 },
            { modWheel, 2, 19, 6 },
            { modWheel, 3, 20, 7 },
            // The switch's CC number is named as the wheel's.
            { assignableSwitch, 0, 41, 5 },
            { assignableSwitch, 1, 45, 8 },
            { wireless, 0, 240, 9 },
            { wireless, 1, 241, 10 },
            { wireless, 2, 208, 11 },
            { wireless, 27, 233, 11 },
            { wireless, 28, -1, 0 },
            { assignableSwitch, 2, -1, 0 },
            { 5, 0, -1, 0 },
        };
        // A miss leaves no entry to read, so the found flag is asserted before any field is
        // compared.
        for (const auto& r : rows)
        {
            // Zeroed for each row so a failed lookup cannot show fields left over from the row
            // before.
            ParameterTableEntry entry {};
            ASSERT_EQ (table.findEntry (entry, r.type, 0, r.id), r.offset >= 0) << r.type << "/" << r.id;
            if (r.offset < 0)
                continue;
            EXPECT_EQ (entry.byteOffset, r.offset) << r.type << "/" << r.id;
            EXPECT_EQ (entry.id, r.rowId) << r.type << "/" << r.id;
        }
        // Because it shares the wheel's row 5, the switch's id 0 reads back the wheel's "CC
        // Number".
        EXPECT_EQ (accessor->getParameterName (&scene, assignableSwitch, 0, 0), "CC Number");
        // Id 27 is the last name byte at offset 233; through the shared row 11 it has the same
        // name as id 2.
        EXPECT_EQ (accessor->getParameterName (&scene, wireless, 0, 27), "Device Name");
        // 28 = the two settings at 240 and 241 plus the 26 name bytes from 208 to 233.
        EXPECT_EQ (table.getNumParameters (wireless), 28);
        EXPECT_EQ (table.getNumControllers (5), 0);
    }

    // Keyboard id 1 is the curve and id 2 the constant velocity. Every curve from 0 to 8 is tried,
    // so each curve other than 8 must disable it.
    TEST_F (Q2130ModelTest, TheConstantVelocityAndTheWheelsValuesNeedTheirSwitch)
    {
        for (int curve = 0; curve <= 8; ++curve)
        {
            set (keyboard, 1, curve);
            EXPECT_EQ (enabled (keyboard, 2), curve == 8) << curve;
        }

        // The value 2 shows that the wheel's rows depend on the switch being exactly 1, not merely
        // non-zero. The switch itself stays enabled at every value.
        for (const int enable : { 0, 1, 2 })
        {
            set (modWheel, 0, enable);
            EXPECT_TRUE (enabled (modWheel, 0));
            for (int id = 1; id <= 3; ++id)
                EXPECT_EQ (enabled (modWheel, id), enable == 1) << id << " with the wheel at " << enable;
        }

        // Nothing else depends on anything.
        set (modWheel, 0, 0);
        // With the wheel switched off, the pedal's rows and both ends of the wireless block still
        // report enabled.
        for (const auto& [type, id] : { std::pair { assignableSwitch, 0 }, { assignableSwitch, 1 }, { wireless, 0 }, { wireless, 27 } })
            EXPECT_TRUE (enabled (type, id)) << type << "/" << id;
    }

    // For each box, the id found for each parameter type 0–3. Only the wheel maps all four, and
    // the assignable switch maps only type 1, to its id 0.
    TEST_F (Q2130ModelTest, TheWheelBoxShowsItsFourParametersAndTheSwitchItsNumber)
    {
        // By parameter type 0-3 (enable, CC, lower, upper); -1: none.
        const struct
        {
            int type;
            int parameter[4];
        } maps[] {
            { common, { -1, -1, -1, -1 } },
            { keyboard, { -1, -1, -1, -1 } },
            { modWheel, { 0, 1, 2, 3 } },
            { assignableSwitch, { -1, 0, -1, -1 } },
            { wireless, { -1, -1, -1, -1 } },
        };
        for (const auto& map : maps)
        {
            for (int parameterType = 0; parameterType < 4; ++parameterType)
            {
                // 99 is no id of any box here, so a miss that wrote to the out-parameter would
                // show.
                int found = 99;
                const bool has = accessor->findParameterOfType (found, &scene, map.type, 0, parameterType);
                EXPECT_EQ (has, map.parameter[parameterType] >= 0) << map.type << "/" << parameterType;
                EXPECT_EQ (found, has ? map.parameter[parameterType] : 99) << "a miss leaves the id alone";
            }
        }
    }

    TEST_F (Q2130ModelTest, TheWirelessBlockCarriesTheNameAndTheWheelsResetLeavesItsGap)
    {
        // "Stage Left" has 10 letters, so name bytes 208–217 take the letters and 218–233 are
        // padded with 0.
        const char name[] = "Stage Left";
        for (int i = 0; i < 26; ++i)
            byteAt (208 + i) = i < (int) std::strlen (name) ? (juce::uint8) name[i] : 0;
        // The two wireless settings get distinct values, 0 and 1, so their order in the block can
        // be told apart.
        byteAt (240) = 0;
        byteAt (241) = 1;

        // Edit type 5 edits the wireless settings: 28 pairs, the two settings first.
        const auto block = accessor->getParameterBlock (&scene, ParameterInformation (5, wireless, 0));
        // The block is stamped with the Q2130's model id, which a paste checks against.
        EXPECT_EQ (block.modelId, model_traits::q2130.modelId);
        // Pairs are (id, value) in id order. Ids 0 and 1 are the bytes at 240 and 241, id 2 is the
        // first name byte 'S', and id 27 is the last name byte, a pad 0.
        const auto pairs = pairsOf (block);
        ASSERT_EQ (pairs.size(), 28u);
        EXPECT_EQ (pairs[0], std::pair (0, 0));
        EXPECT_EQ (pairs[1], std::pair (1, 1));
        EXPECT_EQ (pairs[2], std::pair (2, (int) 'S'));
        EXPECT_EQ (pairs[27], std::pair (27, 0));

        // A fresh scene, so after the paste every byte outside the block must still be the
        // default.
        Q2130SceneData other;
        accessor->setParameterBlock (&other, ParameterInformation (5, wireless, 0), block);
        // All 256 bytes are compared, so a paste that touched anything beyond bytes 208–233, 240
        // and 241 would fail.
        for (int i = 0; i < 256; ++i)
        {
            const bool wirelessByte = (i >= 208 && i <= 233) || i == 240 || i == 241;
            EXPECT_EQ (other.getData()[i], wirelessByte ? scene.getData()[i] : q2130::getDefaultSceneImage()[(size_t) i]) << "byte " << i;
        }

        // The wheel's reset: its four bytes back, byte 18 (no row) as it was.
        for (const int offset : { 16, 17, 18, 19, 20 })
            byteAt (offset) = 0x55;
        // Edit type 3 is the wheel's page. The five bytes are first set to 0x55, so any byte the
        // reset leaves alone stays visible.
        accessor->initialiseParameterBlock (&scene, ParameterInformation (3, modWheel, 0));
        EXPECT_EQ ((std::vector<int> { byteAt (16), byteAt (17), byteAt (18), byteAt (19), byteAt (20) }),
                   (std::vector<int> { 0x01, 0x01, 0x55, 0x00, 0x7f }));

        // An edit type without a page gives only the header.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (6, wireless, 0)).size(), 0);
    }

    TEST_F (Q2130ModelTest, TextsAndTheirGaps)
    {
        // Item 8 of the curve list is "Const", the curve that enables the constant velocity.
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 1, 8), "Const");
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 0, -5), juce::String()) << "a negative transpose has no item";
        // The common row's value 0 comes back as the number "0".
        EXPECT_EQ (accessor->getValueText (&scene, common, 0, 0, 0), "0");
        // This is the text for the default scene's own byte of the pedal polarity (id 1).
        EXPECT_EQ (accessor->getCurrentValueText (&scene, assignableSwitch, 0, 1), "Auto");
        // Value 2 is the same byte value the editor test stores when it picks PedalPolarity item
        // 2.
        EXPECT_EQ (accessor->getValueText (&scene, assignableSwitch, 0, 1, 2), "Plus");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, wireless, 0, 1), "Alkaline");
        // The name comes from the loaded strings and is not built from the type number.
        EXPECT_EQ (accessor->getControllerName (&scene, assignableSwitch), "Assignable Switch");

        // Transpose is stored with an offset: 52 − (−12) = 64, so a transpose of 0 would sit at
        // 64. The editor test's 0x34 for −12 is the same 52.
        set (keyboard, 0, -12);
        EXPECT_EQ (byteAt (8), 52);

        // getName gives the empty String for the default scene.
        EXPECT_EQ (accessor->getName (scene), juce::String());
        // setName must not touch the device-name bytes, so the wireless name is not the scene's
        // name.
        accessor->setName (scene, "Name");
        EXPECT_EQ (std::memcmp (scene.getData() + 208, q2130::getDefaultSceneImage().data() + 208, 26), 0) << "the scene has no name";
    }
}
