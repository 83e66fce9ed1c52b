// The Q2050's own rows and rules. Its facts, factory image, files, dumps and
// commands are the contract suite's.

#include "FactoryImages.h"
#include "ModelTestFixtures.h"

#include "models/q2050/Q2050SceneData.h"
#include "models/q2050/Q2050SceneDataAccessor.h"
#include "models/q2050/Q2050SceneParameterTable.h"
#include "models/q2050/Q2050Support.h"

#include <gtest/gtest.h>

namespace q2050_model_test
{
    namespace
    {
        using Bytes = std::vector<juce::uint8>;

        // Controller types as the Q2050 table numbers them. Type 5 is asked about but has no
        // controllers.
        constexpr int common = 0, keyboard = 1, modButton = 2, sustainButton = 3, pitchButton = 4;

        // Copies `size` bytes from `data` into a vector for whole-region comparisons. The caller
        // keeps `size` inside the scene.
        Bytes bytesOf (const void* data, size_t size)
        {
            const auto* bytes = static_cast<const juce::uint8*> (data);
            return { bytes, bytes + size };
        }

        // Gives each test a Q2050 scene and accessor. The base fixture receives the name
        // "Q2050ParameterStrings", and value, set and blockOf come from AccessorFixture.
        class Q2050ModelTest : public model_fixture::AccessorFixture<Q2050SceneDataAccessor, Q2050SceneData>
        {
        protected:
            Q2050ModelTest() : AccessorFixture ("Q2050ParameterStrings") {}
        };
    }

    TEST (Q2050Table, RowsLieWhereTheSceneHasThem)
    {
        Q2050SceneParameterTable table;
        EXPECT_EQ (table.getNumControllerTypes(), 5);

        // Parameter counts for types 0 to 5. Both buttons have six parameters; the pitch button
        // and common have one each.
        const int parameters[] { 1, 3, 6, 6, 1, 0 };
        for (int type = 0; type <= 5; ++type)
        {
            EXPECT_EQ (table.getNumControllers (type), type < 5 ? 1 : 0) << type;
            EXPECT_EQ (table.getNumParameters (type), parameters[type]) << type;
        }

        // Columns are type, id, scene byte, a fourth column, minimum, maximum, storage offset and
        // value-list name. The pitch button sits at byte 2, between common and keyboard. The
        // sustain rows lie 8 bytes after the matching mod rows (16 to 24, 17 to 25, 21 to 29) and
        // share their fourth column, e.g. 6, 7 and 11.
        model_fixture::expectRows (table, {
                                              // clang-format off
            { 0, 0,  0,  0,   0,  15,  0, "Value" },
            { 4, 0,  2,  2,   0,   3,  0, "PitchBendSpeed" },
            { 1, 0,  8,  3, -12,  12, 64, "Value" },
            { 1, 1,  9,  4,   0,   3,  0, "VelocityCurve" },
            { 1, 2, 10,  5,   0, 127,  0, "Value" },
            { 2, 0, 16,  6,   0,   1,  0, "AssignType" },
            { 2, 1, 17,  7,   0, 127,  0, "Value" },
            { 2, 2, 18,  8,   0,   1,  0, "ButtonBehavior" },
            { 2, 3, 19,  9,   0, 127,  0, "Value" },
            { 2, 4, 20, 10,   0, 127,  0, "Value" },
            { 2, 5, 21, 11,   0,   3,  0, "OnOffSpeed" },
            { 3, 0, 24,  6,   0,   1,  0, "AssignType" },
            { 3, 1, 25,  7,   0, 127,  0, "Value" },
            { 3, 5, 29, 11,   0,   3,  0, "OnOffSpeed" },
                                              // clang-format on
                                          });

        ParameterTableEntry none;
        // A second mod button, and a second parameter on the pitch button, are both outside the
        // table.
        EXPECT_FALSE (table.findEntry (none, modButton, 1, 0));
        EXPECT_FALSE (table.findEntry (none, pitchButton, 0, 1));
    }

    TEST_F (Q2050ModelTest, TheFactorySceneReadsAsTheDeviceLeavesTheFactory)
    {
        // The scene starts as the 64-byte factory image.
        EXPECT_EQ (bytesOf (scene.getData(), 64), model_fixture::factoryScene ("Q2050"));

        EXPECT_EQ (value (common, 0), 0);
        EXPECT_EQ (value (pitchButton, 0), 2);
        EXPECT_EQ (value (keyboard, 0), 0);
        EXPECT_EQ (accessor->getCurrentValueText (&scene, keyboard, 0, 1), "Normal");
        EXPECT_EQ (value (keyboard, 2), 127);
        // Factory button values indexed by parameter id: assign, CC, behaviour, off, on, speed.
        // The two buttons differ only in CC (1 against 64) and speed (2 against 0).
        const int mod[] { 1, 1, 0, 0, 127, 2 }, sustain[] { 1, 64, 0, 0, 127, 0 };
        for (int id = 0; id < 6; ++id)
        {
            EXPECT_EQ (value (modButton, id), mod[id]) << id;
            EXPECT_EQ (value (sustainButton, id), sustain[id]) << id;
        }

        EXPECT_EQ (accessor->getControllerName (&scene, sustainButton), "Sustain Button");
        EXPECT_EQ (accessor->getControllerName (&scene, pitchButton), "Pitch Button");
        // No controller shows a number, matching the Q2040.
        for (int type = 0; type < 5; ++type)
            EXPECT_EQ (accessor->getControllerNumberText (&scene, type, 0), "") << type;
    }

    TEST_F (Q2050ModelTest, ValueTextsComeFromTheListsTheRowsName)
    {
        // The switch speed has no list, so no text; the editor names speeds itself.
        for (int speed = 0; speed < 4; ++speed)
            EXPECT_EQ (accessor->getValueText (&scene, modButton, 0, 5, speed), "") << speed;

        // The four pitch speeds read through the PitchBendSpeed list named in the pitch row, value
        // v giving item v.
        const char* response[] { "No", "Fast", "Nomal", "Slow" };
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ (accessor->getValueText (&scene, pitchButton, 0, 0, v), response[v]) << v;

        // Factory sustain texts: assign 1 and behaviour 0 read through their lists, while the CC
        // row's "Value" list gives the plain number 64.
        EXPECT_EQ (accessor->getCurrentValueText (&scene, sustainButton, 0, 0), "Control Change");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, sustainButton, 0, 2), "Momentary");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, sustainButton, 0, 1), "64");

        // The names list is dense while the row ids skip 1: the transpose row
        // (id 3) picks item 3, and the speed row (id 11) none.
        EXPECT_EQ (accessor->getParameterName (&scene, common, 0, 0), "Key Mode MIDI Channel");
        EXPECT_EQ (accessor->getParameterName (&scene, keyboard, 0, 0), "Velocity Curve");
        EXPECT_EQ (accessor->getParameterName (&scene, modButton, 0, 5), "");
    }

    TEST_F (Q2050ModelTest, CommonAndKeyboardReportDisabledAndAButtonNeedsItsAssignment)
    {
        // Unlike the Q2040, every common and keyboard parameter reports disabled, whatever the
        // curve. This holds for curve 0 and for curve 3, the top of the Q2050's range.
        for (const int curve : { 0, 3 })
        {
            set (keyboard, 1, curve);
            for (int id = 0; id < 3; ++id)
                EXPECT_FALSE (accessor->isParameterEnabled (&scene, keyboard, 0, id)) << curve << "/" << id;
            EXPECT_FALSE (accessor->isParameterEnabled (&scene, common, 0, 0));
        }

        // For each button, assign 0 disables ids 1 to 5 and assign 1 enables them. The assign
        // itself stays enabled either way.
        for (const int type : { modButton, sustainButton })
            for (const auto& [assign, enabled] : { std::pair { 0, false }, { 1, true } })
            {
                set (type, 0, assign);
                EXPECT_TRUE (accessor->isParameterEnabled (&scene, type, 0, 0));
                for (int id = 1; id <= 5; ++id)
                    EXPECT_EQ (accessor->isParameterEnabled (&scene, type, 0, id), enabled) << type << "/" << id;
            }

        EXPECT_TRUE (accessor->isParameterEnabled (&scene, pitchButton, 0, 0));
    }

    TEST_F (Q2050ModelTest, TheWheelFindsTheParameterEachTypeNames)
    {
        // Button Enable, Behavior, CC Number, On Value, Off Value, Switch Speed.
        const int buttonIds[] { 0, 2, 1, 4, 3, 5 };
        for (int parameterType = 0; parameterType < 6; ++parameterType)
        {
            SCOPED_TRACE (parameterType);
            for (const int type : { modButton, sustainButton })
            {
                int id = -1;
                EXPECT_TRUE (accessor->findParameterOfType (id, &scene, type, 0, parameterType));
                EXPECT_EQ (id, buttonIds[parameterType]);
            }

            int id = -1;
            // The pitch button answers only type 5, the speed, with its single id 0. For every
            // other type the lookup fails and id stays -1.
            EXPECT_EQ (accessor->findParameterOfType (id, &scene, pitchButton, 0, parameterType), parameterType == 5);
            EXPECT_EQ (id, parameterType == 5 ? 0 : -1);

            for (const int type : { common, keyboard })
            {
                id = -1;
                // Common and keyboard return the parameter type itself as the id, even past their
                // one or three parameters: type 5 on common gives id 5.
                EXPECT_TRUE (accessor->findParameterOfType (id, &scene, type, 0, parameterType));
                EXPECT_EQ (id, parameterType);
            }
        }
    }

    TEST_F (Q2050ModelTest, BlocksFollowThePagesOrder)
    {
        const struct
        {
            int editType, type;
            // Both buttons share edit type 3, and their blocks list ids 0, 1, 3, 4, 2, 5 rather
            // than id order. Edit type 4 is the pitch block; edit type 5 yields no pairs but still
            // carries the Q2050 model id.
            std::vector<std::pair<int, int>> pairs;
        } cases[] {
            { 1, common, { { 0, 0 } } },
            { 2, keyboard, { { 0, 0 }, { 1, 1 }, { 2, 127 } } },
            { 3, sustainButton, { { 0, 1 }, { 1, 64 }, { 3, 0 }, { 4, 127 }, { 2, 0 }, { 5, 0 } } },
            { 3, modButton, { { 0, 1 }, { 1, 1 }, { 3, 0 }, { 4, 127 }, { 2, 0 }, { 5, 2 } } },
            { 4, pitchButton, { { 0, 2 } } },
            { 5, pitchButton, {} },
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (c.editType, c.type, 0)).modelId, model_traits::q2050.modelId);
            EXPECT_EQ (blockOf (c.editType, c.type), c.pairs) << c.editType << "/" << c.type;
        }

        // A Sustain block pasted on the Mod Button writes bytes 16-21 only.
        const auto sustain = accessor->getParameterBlock (&scene, ParameterInformation (3, sustainButton, 0));
        accessor->setParameterBlock (&scene, ParameterInformation (3, modButton, 0), sustain);
        // The pasted values 1, 64, 0, 0, 127, 0 go through the mod button's own rows at bytes 16
        // to 21. Bytes 22 and 23 keep 0xff.
        EXPECT_EQ (bytesOf (scene.getData() + 16, 8), (Bytes { 1, 64, 0, 0, 127, 0, 0xff, 0xff }));
    }
}
