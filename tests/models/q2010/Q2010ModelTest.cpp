// The Q2010's own rules: its table's rows (one key layout for the Mod key
// and the 25 keys), the transpose's bias, what the assign type and the curve
// enable, the parameter each box type shows, and its blocks' order. Its
// facts, factory image, files, dumps and commands are the contract suite's.

#include "core/resources/CVWBResource.h"
#include "core/resources/StringTable.h"
#include "models/q2010/Q2010SceneData.h"
#include "models/q2010/Q2010SceneDataAccessor.h"
#include "models/q2010/Q2010SceneParameterTable.h"

#include <array>
#include <gtest/gtest.h>

namespace q2010_scene_data_test
{
    // Checks the table's shape per controller type, and that each row maps to one whole byte of
    // the 256-byte scene with no byte used twice.
    TEST (Q2010SceneDataTest, TableShapeAndEveryRowInsideTheScene)
    {
        Q2010SceneParameterTable table;
        // Four types, in the order the accessor tests name them: Common, Keyboard, Mod key and
        // Key.
        EXPECT_EQ (table.getNumControllerTypes(), 4);

        const struct
        {
            int type, controllers, parameters;
        } shapes[] {
            { 0, 1, 3 },
            { 1, 1, 3 },
            { 2, 1, 5 },
            { 3, 25, 5 },
            { 4, 0, 0 },
            { -1, 0, 0 },
        };
        // The type 4 and -1 entries show that types outside 0-3, on either side, report zero
        // controllers and zero parameters instead of failing.
        for (const auto& s : shapes)
        {
            SCOPED_TRACE (s.type);
            EXPECT_EQ (table.getNumControllers (s.type), s.controllers);
            EXPECT_EQ (table.getNumParameters (s.type), s.parameters);
        }

        // Every parameter of every controller is a whole byte of the image, and
        // no two controllers share a byte.
        std::array<int, 256> owners {};
        // Visits every (type, index, id) the table reports; owners counts how many rows claim each
        // byte offset.
        for (int type = 0; type < 4; ++type)
            for (int index = 0; index < table.getNumControllers (type); ++index)
                for (int id = 0; id < table.getNumParameters (type); ++id)
                {
                    SCOPED_TRACE (juce::String (type) + "/" + juce::String (index) + "/" + juce::String (id));
                    ParameterTableEntry row;
                    ASSERT_TRUE (table.findEntry (row, type, index, id));
                    ASSERT_GE (row.byteOffset, 0);
                    ASSERT_LT (row.byteOffset, 256);
                    EXPECT_EQ (row.bitShift, 0);
                    EXPECT_EQ (row.mask, 0xff);
                    // The post-increment returns the count before this row, so the expectation
                    // fails the second time any byte is claimed.
                    EXPECT_EQ (owners[(size_t) row.byteOffset]++, 0);
                }

        // Bytes 0-2, 8-10, the Mod key and 25 keys of 5 bytes.
        int covered = 0;
        for (auto n : owners)
            covered += n;
        // Each row adds one to owners, so the sum is the row count: 3 + 3 + 5 + 125 = 136.
        EXPECT_EQ (covered, 3 + 3 + 5 + 25 * 5);
    }

    // Looks up sample rows and checks their byte, row id, range, bias and value list, then checks
    // that coordinates outside the table are not found.
    TEST (Q2010SceneDataTest, LookupMovesKeyRowsToTheirBlock)
    {
        Q2010SceneParameterTable table;
        ParameterTableEntry row;

        const struct
        {
            int type, index, id, byte, rowId, min, max, bias;
            const char* list;
        } rows[] {
            // clang-format off
            { 0, 0, 0,   0,  0,   0,  15,  0, "Value" },
            { 0, 0, 2,   2,  2,   0,   3,  0, "PitchBendSpeed" },
            { 1, 0, 0,   8,  3, -12,  12, 64, "Value" },
            { 1, 0, 1,   9,  4,   0,   3,  0, "VelocityCurve" },
            { 1, 0, 2,  10,  5,   0, 127,  0, "Value" },
            { 2, 0, 0,  16,  6,   0,   1,  0, "AssignType" },
            { 2, 0, 4,  20, 10,   0, 127,  0, "Value" },
            { 3, 5, 1,  65,  7,   0, 127,  0, "Value" },            // 24 + 5 * 8 + 1
            { 3, 24, 2, 218,  8,   0,   1,  0, "ButtonBehavior" },
            { 3, 24, 4, 220, 10,   0, 127,  0, "Value" },
            // clang-format on
        };
        for (const auto& r : rows)
        {
            SCOPED_TRACE (juce::String (r.type) + "/" + juce::String (r.index) + "/" + juce::String (r.id));
            // Key rows reuse the Mod key's row ids (id 1 → 7, id 2 → 8, id 4 → 10), but their byte
            // moves to the key's block at 24 + 8 × index + id, e.g. key 24, id 2 → 24 + 192 + 2 =
            // 218.
            ASSERT_TRUE (table.findEntry (row, r.type, r.index, r.id));
            EXPECT_EQ (row.byteOffset, r.byte);
            EXPECT_EQ (row.id, r.rowId);
            EXPECT_EQ (row.minValue, r.min);
            EXPECT_EQ (row.maxValue, r.max);
            EXPECT_EQ (row.bias, r.bias);
            EXPECT_EQ (row.valueListName, r.list);
        }

        const struct
        {
            int type, index, id;
        } missing[] {
            { 2, 1, 0 },
            { 3, 25, 0 },
            { 3, -1, 0 },
            { 0, 0, 3 },
            { 1, 1, 0 },
            { 4, 0, 0 },
        };
        // Cases: the Mod key has only index 0, keys run 0-24, Common has ids 0-2, the Keyboard has
        // only index 0, and type 4 does not exist; none of these may find a row.
        for (const auto& m : missing)
            EXPECT_FALSE (table.findEntry (row, m.type, m.index, m.id)) << m.type << "/" << m.index << "/" << m.id;
    }
}

namespace q2010_accessor_test
{
    namespace
    {
        // Each test gets a fresh factory scene and an accessor reading names and value texts from
        // the model's string table.
        class Q2010AccessorTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                // The string table below is loaded from the acquired resource, so the test stops
                // at once if the resource cannot be had.
                ASSERT_NE (CVWBResource::acquire(), nullptr);
                strings = std::make_unique<StringTable> ("Q2010ParameterStrings");
                ASSERT_TRUE (strings->isLoaded());
                accessor = std::make_unique<Q2010SceneDataAccessor> (strings.get());
            }

            // Tears down in reverse order: the accessor holds the table's raw pointer, so it goes
            // first, and the resource is released last.
            void TearDown() override
            {
                accessor.reset();
                strings.reset();
                CVWBResource::release();
            }

            // Reads a parameter through the accessor, so the row's bias is already removed from
            // the stored byte.
            int value (int type, int index, int id) const { return accessor->getValue (&scene, type, index, id); }

            std::unique_ptr<StringTable> strings;
            std::unique_ptr<Q2010SceneDataAccessor> accessor;
            Q2010SceneData scene;
        };

        // Controller type numbers in the table's order, 0 to 3.
        constexpr int common = 0, keyboard = 1, modKey = 2, key = 3;
    }

    // Reads factory values through the accessor, including coordinates outside the table.
    TEST_F (Q2010AccessorTest, DefaultSceneReadsAsTheFactorySettings)
    {
        const struct
        {
            int type, index, id, expected;
        } reads[] {
            { common, 0, 0, 0 }, { common, 0, 1, 0 }, { common, 0, 2, 2 }, { keyboard, 0, 0, 0 }, { keyboard, 0, 1, 1 }, { keyboard, 0, 2, 100 }, { modKey, 0, 0, 1 }, { modKey, 0, 1, 1 }, { modKey, 0, 4, 127 }, { key, 0, 1, 14 }, { key, 17, 1, 31 }, { key, 18, 1, 80 }, { key, 21, 1, 83 }, { key, 22, 1, 85 }, { key, 24, 1, 87 }, { key, 3, 2, 0 }, { key, 3, 3, 0 }, { key, 3, 4, 127 }, { key, 25, 1, 0 }, { modKey, 1, 1, 0 }, // no such controller
        };
        // Key 25 and Mod key index 1 are not in the table and read as 0 instead of failing.
        for (const auto& r : reads)
            EXPECT_EQ (value (r.type, r.index, r.id), r.expected) << r.type << "/" << r.index << "/" << r.id;

        // Texts are the value list's items picked by value: pitch-bend speed 2 shows "3", curve 1
        // shows "Normal", and key 24's CC 87 shows "87" through the plain "Value" list.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, common, 0, 2), "3");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, keyboard, 0, 1), "Normal");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, key, 0, 0), "Control Change");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, key, 0, 2), "Momentary");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, key, 24, 1), "87");
    }

    TEST_F (Q2010AccessorTest, TransposeIsStoredWithItsBiasAndNeverClamped)
    {
        // setValue adds the bias of 64: -12 is stored as 52 and 12 as 76.
        accessor->setValue (&scene, keyboard, 0, 0, -12);
        EXPECT_EQ (scene.getData()[8], 52);
        accessor->setValue (&scene, keyboard, 0, 0, 12);
        EXPECT_EQ (scene.getData()[8], 76);

        // A raw byte of 40 is written past the accessor; getValue subtracts the bias to give 40 -
        // 64 = -24, outside -12..12, and does not clamp it.
        scene.getData()[8] = 40;
        EXPECT_EQ (value (keyboard, 0, 0), -24);
        EXPECT_EQ (accessor->getCurrentValueText (&scene, keyboard, 0, 0), ""); // "Value" has no item -24
        // getValueText formats the value it is given, not the one in the scene.
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 0, 12), "12");
        EXPECT_EQ (accessor->getMinValue (&scene, keyboard, 0, 0), -12);
        EXPECT_EQ (accessor->getMaxValue (&scene, keyboard, 0, 0), 12);

        // Key 5's CC number is byte 65; nothing else moves.
        const auto before = std::vector<juce::uint8> (scene.getData(), scene.getData() + scene.getSize());
        // setRawValue stores 99 as given into key 5's CC byte, 24 + 5 × 8 + 1 = 65.
        accessor->setRawValue (&scene, key, 5, 1, 99);
        // Every byte but 65 must match the snapshot taken before the write.
        for (int i = 0; i < scene.getSize(); ++i)
            EXPECT_EQ (scene.getData()[i], i == 65 ? 99 : before[(size_t) i]) << i;
    }

    TEST_F (Q2010AccessorTest, NamesComeFromTheModelsLists)
    {
        // The scene has no name text, so the name is empty.
        EXPECT_EQ (accessor->getName (scene), "");
        EXPECT_EQ (accessor->getControllerName (&scene, modKey), "Mod Key");
        // Controller type 4 does not exist, so it has no name.
        EXPECT_EQ (accessor->getControllerName (&scene, 4), "");
        EXPECT_EQ (accessor->getParameterName (&scene, key, 7, 2), "Key Behavior");
        EXPECT_EQ (accessor->getParameterName (&scene, keyboard, 0, 2), "Const Velocity Value");
        // The Keyboard has only ids 0-2, so id 3 has no name.
        EXPECT_EQ (accessor->getParameterName (&scene, keyboard, 0, 3), "");
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 1, 3), "Const");
        // -1 is not an item of the "Value" list, so it gives no text.
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 0, -1), "");

        // The Mod key has no number text; keys are numbered from 1, index 0 → "1" and index 24 →
        // "25".
        EXPECT_EQ (accessor->getControllerNumberText (&scene, modKey, 0), "");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, key, 0), "1");
        EXPECT_EQ (accessor->getControllerNumberText (&scene, key, 24), "25");

        EXPECT_EQ (strings->getNumItems ("EditTypes"), 4);
        EXPECT_EQ (strings->getNumItems ("ParameterTypes"), 5);
        EXPECT_EQ (strings->getText ("ControllerNames", 99), "");

        // Every value a row allows has a text in its list.
        const auto& table = Q2010SceneParameterTable();
        // Only controller index 0 of each type is checked; a list of maxValue + 1 items covers
        // every value from 0 to maxValue.
        for (int type = 0; type < table.getNumControllerTypes(); ++type)
            for (int id = 0; id < table.getNumParameters (type); ++id)
            {
                ParameterTableEntry row;
                ASSERT_TRUE (table.findEntry (row, type, 0, id));
                EXPECT_GE (strings->getNumItems (row.valueListName), row.maxValue + 1) << row.valueListName;
            }

        // Without a string table every text is empty.
        Q2010SceneDataAccessor withoutStrings (nullptr);
        EXPECT_EQ (withoutStrings.getControllerName (&scene, 0), "");
        EXPECT_EQ (withoutStrings.getCurrentValueText (&scene, keyboard, 0, 1), "");
    }

    // Checks which parameters the accessor disables for a given curve or assign type.
    TEST_F (Q2010AccessorTest, ParametersThatMeanNothingAreDisabled)
    {
        // Only curve 3 enables Const Velocity Value (id 2); curves 0 and 2 disable it, and the
        // transpose stays enabled for every curve.
        for (const auto& [curve, enabled] : { std::pair { 0, false }, { 2, false }, { 3, true } })
        {
            accessor->setValue (&scene, keyboard, 0, 1, curve);
            EXPECT_EQ (accessor->isParameterEnabled (&scene, keyboard, 0, 2), enabled) << curve;
            EXPECT_TRUE (accessor->isParameterEnabled (&scene, keyboard, 0, 0));
        }

        // The Mod key and key 9 behave alike: assign type 0 disables ids 1-4, type 1 enables them,
        // and the assign type itself stays enabled.
        for (const int type : { modKey, key })
        {
            const int index = type == key ? 9 : 0;
            for (const auto& [assign, enabled] : { std::pair { 0, false }, { 1, true } })
            {
                accessor->setValue (&scene, type, index, 0, assign);
                EXPECT_TRUE (accessor->isParameterEnabled (&scene, type, index, 0));
                for (int id = 1; id <= 4; ++id)
                    EXPECT_EQ (accessor->isParameterEnabled (&scene, type, index, id), enabled) << type << "/" << id;
            }
        }

        // No Common parameter is ever disabled.
        for (int id = 0; id < 3; ++id)
            EXPECT_TRUE (accessor->isParameterEnabled (&scene, common, 0, id));
    }

    // Checks which parameter id the accessor picks for each box parameter type.
    TEST_F (Q2010AccessorTest, WheelStepsTheKeysParameterOfTheSelectedType)
    {
        for (int parameterType = 0; parameterType < 5; ++parameterType)
        {
            int id = -1;
            // On a key, parameter type n maps to id n, for all five types.
            EXPECT_TRUE (accessor->findParameterOfType (id, &scene, key, 3, parameterType));
            EXPECT_EQ (id, parameterType);
            EXPECT_TRUE (accessor->findParameterOfType (id, &scene, modKey, 0, parameterType));

            id = -1;
            // The Keyboard and Common have no parameter of any box type; on failure id is left at
            // -1.
            EXPECT_FALSE (accessor->findParameterOfType (id, &scene, keyboard, 0, parameterType));
            EXPECT_FALSE (accessor->findParameterOfType (id, &scene, common, 0, parameterType));
            EXPECT_EQ (id, -1);
        }
    }

    TEST_F (Q2010AccessorTest, ParameterBlocksFollowTheEditPagesOrder)
    {
        // Sets key 4's behaviour (id 2) to 1, so the block below can be told apart from the
        // factory values.
        accessor->setValue (&scene, key, 4, 2, 1); // toggle
        const auto block = accessor->getParameterBlock (&scene, ParameterInformation (3, key, 4));
        EXPECT_EQ (block.modelId, model_traits::q2010.modelId);
        EXPECT_EQ (block.editType, 3);
        EXPECT_EQ (block.sourceControllerIndex, 4);

        // The block lists ids 0, 1, 3, 4 and then 2, with the behaviour last; 18 is key 4's
        // factory CC number.
        const std::pair<int, int> expected[] { { 0, 1 }, { 1, 18 }, { 3, 0 }, { 4, 127 }, { 2, 1 } };
        ASSERT_EQ (block.size(), 5);
        for (int i = 0; i < 5; ++i)
        {
            ParameterPair pair;
            block.getPair (pair, i);
            EXPECT_EQ (pair.parameterId, expected[i].first);
            EXPECT_EQ (pair.value, expected[i].second);
        }

        // A Common block (ids 0-2) given to the Keyboard writes bytes 8-10:
        // the edit type of the block is not compared.
        ParameterBlockData commonBlock;
        commonBlock.modelId = model_traits::q2010.modelId;
        commonBlock.editType = 1;
        commonBlock.addParameter (0, 3);
        commonBlock.addParameter (1, 2);
        commonBlock.addParameter (2, 50);
        // The Common-style ids 0-2 land on the Keyboard's bytes 8-10, with the bias applied to id
        // 0: 3 + 64 = 67.
        accessor->setParameterBlock (&scene, ParameterInformation (2, keyboard, 0), commonBlock);
        EXPECT_EQ (scene.getData()[8], 67);
        EXPECT_EQ (scene.getData()[9], 2);
        EXPECT_EQ (scene.getData()[10], 50);

        // Another model's block changes nothing.
        auto otherModel = commonBlock;
        // Only the model id differs from a block that would be applied, so the model id alone is
        // what stops the write.
        otherModel.modelId = model_traits::q2020.modelId;
        otherModel.clearParameters();
        otherModel.addParameter (2, 7);
        accessor->setParameterBlock (&scene, ParameterInformation (2, keyboard, 0), otherModel);
        EXPECT_EQ (scene.getData()[10], 50);

        // Resetting the key restores its factory values only.
        accessor->initialiseParameterBlock (&scene, ParameterInformation (3, key, 4));
        EXPECT_EQ (value (key, 4, 2), 0);
        EXPECT_EQ (scene.getData()[10], 50);

        // Edit type 4 is not one of the model's pages, so the block is empty.
        EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (4, key, 4)).size(), 0);
    }
}
