// The Q2140's own rules over its scene: where its rows lie (its own
// arpeggiator names and the wireless settings), the blocks by edit type (the
// sustain button's is the joystick button's, the wireless block its 28) and
// the gaps in its texts.

#include "ModelTestFixtures.h"

#include "models/q2140/Q2140SceneData.h"
#include "models/q2140/Q2140SceneDataAccessor.h"
#include "models/q2140/Q2140SceneParameterTable.h"

#include <gtest/gtest.h>

namespace q2140_model_test
{
    namespace
    {
        using model_fixture::pairsOf;

        // Controller-type numbers for the Q2140; 8 lies one past the last and is used as a type
        // with no rows.
        constexpr int common = 0, keyboard = 1, upper = 2, lower = 3, joystickButton = 4, sustainButton = 5, arpeggiator = 6,
                      wireless = 7;

        // As with the Q2130, a fresh Q2140SceneData is expected to hold the default scene image,
        // which the paste tests compare against.
        class Q2140ModelTest : public model_fixture::AccessorFixture<Q2140SceneDataAccessor, Q2140SceneData>
        {
        protected:
            Q2140ModelTest() : AccessorFixture ("Q2140ParameterStrings") {}

            // Only instance 0 is asked.
            bool enabled (int type, int id) const { return accessor->isParameterEnabled (&scene, type, 0, id); }
            // A reference into the scene, so tests plant raw bytes without the accessor.
            juce::uint8& byteAt (int offset) { return scene.getData()[offset]; }
        };
    }

    TEST_F (Q2140ModelTest, EveryRowLiesAtItsByteWithItsName)
    {
        const Q2140SceneParameterTable table;
        const struct
        {
            // Row ids need not follow id order: arpeggiator id 4 uses row 28 and ids 5–7 use rows
            // 26 and 27. Both tempo bytes, ids 6 and 7, share row 27, and every name byte shares
            // row 31.
            int type, id, offset, rowId; // offset -1: no such row
        } rows[] {
            { lower, 3, 28, 11 },
            { sustainButton, 0, 40, 17 },
            { sustainButton, 4, 44, 21 },
            { arpeggiator, 3, 131, 25 },
            { arpeggiator, 4, 132, 28 },
            { arpeggiator, 5, 136, 26 },
            { arpeggiator, 6, 137, 27 },
            { arpeggiator, 7, 138, 27 },
            { arpeggiator, 8, -1, 0 },
            { wireless, 0, 240, 29 },
            { wireless, 1, 241, 30 },
            { wireless, 2, 208, 31 },
            { wireless, 27, 233, 31 },
            { wireless, 28, -1, 0 },
            { 8, 0, -1, 0 },
        };
        for (const auto& r : rows)
        {
            ParameterTableEntry entry {};
            // The found flag is asserted first, because a miss leaves no entry fields to check.
            ASSERT_EQ (table.findEntry (entry, r.type, 0, r.id), r.offset >= 0) << r.type << "/" << r.id;
            if (r.offset < 0)
                continue;
            EXPECT_EQ (entry.byteOffset, r.offset) << r.type << "/" << r.id;
            EXPECT_EQ (entry.id, r.rowId) << r.type << "/" << r.id;
        }
        // Arpeggiator ids 0–7, so id 8 above must miss; type 8 has none.
        EXPECT_EQ (table.getNumParameters (arpeggiator), 8);
        EXPECT_EQ (table.getNumParameters (8), 0);

        // Both tempo bytes are "BPM " with its blank; the type has its own name.
        EXPECT_EQ (accessor->getParameterName (&scene, arpeggiator, 0, 6), "BPM ");
        // Id 7 shares row 27 with id 6, so both tempo bytes read "BPM " with the trailing blank.
        EXPECT_EQ (accessor->getParameterName (&scene, arpeggiator, 0, 7), "BPM ");
        EXPECT_EQ (accessor->getParameterName (&scene, arpeggiator, 0, 4), "Arpeggiator Type");
        // The lower joystick's id 3 is named "Top Value".
        EXPECT_EQ (accessor->getParameterName (&scene, lower, 0, 3), "Top Value");
    }

    TEST_F (Q2140ModelTest, TheSustainBlockReadsItsOwnBytesAndTheWirelessBlockItsTwentyEight)
    {
        // The sustain button's five bytes (40–44) get the distinct values 10–14, so each can be
        // traced after the paste.
        for (int i = 0; i < 5; ++i)
            byteAt (40 + i) = (juce::uint8) (10 + i);

        // Edit type 5 on the sustain button gives its five bytes as ids 0–4.
        const auto sustain = accessor->getParameterBlock (&scene, ParameterInformation (5, sustainButton, 0));
        EXPECT_EQ (sustain.modelId, model_traits::q2140.modelId);
        EXPECT_EQ (pairsOf (sustain), (std::vector<std::pair<int, int>> { { 0, 10 }, { 1, 11 }, { 2, 12 }, { 3, 13 }, { 4, 14 } }));

        // Pasted on the joystick button: its five bytes.
        Q2140SceneData target;
        // The block carries ids, not offsets. Pasted on the joystick button, ids 0–4 land on that
        // button's bytes 32–36, and all other bytes stay at the default.
        accessor->setParameterBlock (&target, ParameterInformation (5, joystickButton, 0), sustain);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ (target.getData()[i], i >= 32 && i <= 36 ? 10 + i - 32 : q2140::getDefaultSceneImage()[(size_t) i]) << "byte " << i;

        // A block of another model (the Q2080's joystick) is ignored.
        auto foreign = sustain;
        foreign.modelId = model_traits::q2080.modelId;
        Q2140SceneData untouched;
        accessor->setParameterBlock (&untouched, ParameterInformation (5, joystickButton, 0), foreign);
        EXPECT_EQ (std::memcmp (untouched.getData(), q2140::getDefaultSceneImage().data(), 256), 0);

        // A marker letter in the first name byte, so id 2 of the wireless block can be seen to
        // read offset 208.
        byteAt (208) = 'Q';
        const auto wirelessBlock = pairsOf (accessor->getParameterBlock (&scene, ParameterInformation (8, wireless, 0)));
        ASSERT_EQ (wirelessBlock.size(), 28u);
        // Id 0 reads byte 240, which is 1 in the default scene.
        EXPECT_EQ (wirelessBlock[0], std::pair (0, 1));
        EXPECT_EQ (wirelessBlock[2], std::pair (2, (int) 'Q'));
        // Edit type 7 is the arpeggiator's block, one pair for each of its 8 ids.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (7, arpeggiator, 0)).size(), 8);
        // Edit type 9 has no block.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (9, wireless, 0)).size(), 0);
    }

    TEST_F (Q2140ModelTest, TheJoysticksAndButtonsValuesNeedTheirAssignAndTheWirelessNothing)
    {
        // Assign 0 on the upper joystick disables its ids 1–3 but not the assign itself.
        set (upper, 0, 0);
        EXPECT_TRUE (enabled (upper, 0));
        for (int id = 1; id <= 3; ++id)
            EXPECT_FALSE (enabled (upper, id)) << id;
        // Switching the sustain button's assign off disables only its own id 4; the joystick
        // button's id 4 follows the joystick button's own assign.
        set (sustainButton, 0, 0);
        EXPECT_FALSE (enabled (sustainButton, 4));
        EXPECT_TRUE (enabled (joystickButton, 4));
        EXPECT_FALSE (enabled (keyboard, 2)) << "the factory curve is \"Curve 4\"";
        // Curve 8 (Const) enables the constant velocity, as on the Q2130.
        set (keyboard, 1, 8);
        EXPECT_TRUE (enabled (keyboard, 2));
        // No wireless id depends on any other row.
        for (int id = 0; id < 28; ++id)
            EXPECT_TRUE (enabled (wireless, id)) << id;

        // 99 is no valid id, so the misses below can be seen to leave found unchanged.
        int found = 99;
        EXPECT_FALSE (accessor->findParameterOfType (found, &scene, lower, 0, 2));
        // The sustain button maps parameter type 2 to its id 2.
        EXPECT_TRUE (accessor->findParameterOfType (found, &scene, sustainButton, 0, 2));
        EXPECT_EQ (found, 2);
        found = 99;
        // Neither the wireless block nor the arpeggiator has a type-1 parameter, and found is
        // reset to 99 beforehand so the check sees only these two misses.
        EXPECT_FALSE (accessor->findParameterOfType (found, &scene, wireless, 0, 1));
        EXPECT_FALSE (accessor->findParameterOfType (found, &scene, arpeggiator, 0, 1));
        EXPECT_EQ (found, 99);
    }

    TEST_F (Q2140ModelTest, TextsAndTheirGaps)
    {
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 1, 8), "Const");
        EXPECT_EQ (accessor->getValueText (&scene, common, 0, 0, 0), "0");
        // The swing (id 3) is shown as its raw byte, with no list; the default is 64.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, arpeggiator, 0, 3), "64") << "the swing's byte as it is";
        // The type (id 4) has its own list; the default scene's byte gives "Joystick".
        EXPECT_EQ (accessor->getCurrentValueText (&scene, arpeggiator, 0, 4), "Joystick");
        // Value 3 of the arpeggiator's id 1 gives "Octave4".
        EXPECT_EQ (accessor->getValueText (&scene, arpeggiator, 0, 1, 3), "Octave4");

        // The resolution, key sync and tempo name lists the strings do not have.
        for (const int id : { 0, 2, 6, 7 })
            EXPECT_EQ (accessor->getCurrentValueText (&scene, arpeggiator, 0, id), juce::String()) << id;
        EXPECT_EQ (strings->getNumItems ("KeySync"), 2);

        // The factory tempo: 1200 tenths, low byte first.
        EXPECT_EQ (value (arpeggiator, 6) + 256 * value (arpeggiator, 7), 1200);
        // As on the Q2130, the default scene gives no name.
        EXPECT_EQ (accessor->getName (scene), juce::String());
    }
}
