// The Q2040's own rows and rules. Its facts, factory image, files, dumps and
// commands are the contract suite's.

#include "FactoryImages.h"
#include "ModelTestFixtures.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "models/q2040/Q2040SceneData.h"
#include "models/q2040/Q2040SceneDataAccessor.h"
#include "models/q2040/Q2040SceneParameterTable.h"
#include "models/q2040/Q2040Support.h"

#include <gtest/gtest.h>

namespace q2040_model_test
{
    namespace
    {
        using Bytes = std::vector<juce::uint8>;

        constexpr int common = 0, keyboard = 1, modWheel = 2;

        // Copies `size` bytes starting at `data` into a vector, so a whole region of the scene can
        // be compared with an expected image in one EXPECT_EQ. The caller keeps `size` within the
        // buffer.
        Bytes bytesOf (const void* data, size_t size)
        {
            const auto* bytes = static_cast<const juce::uint8*> (data);
            return { bytes, bytes + size };
        }

        // Gives each test a Q2040 scene and its accessor. The base fixture receives the name
        // "Q2040ParameterStrings", and the helpers value, set and blockOf come from
        // AccessorFixture.
        class Q2040ModelTest : public model_fixture::AccessorFixture<Q2040SceneDataAccessor, Q2040SceneData>
        {
        protected:
            Q2040ModelTest() : AccessorFixture ("Q2040ParameterStrings") {}
        };
    }

    TEST (Q2040Table, RowsLieWhereTheSceneHasThem)
    {
        Q2040SceneParameterTable table;
        // Three controller types are counted, yet types 3 and -1 are still asked about below: the
        // table must answer them with zero controllers and zero parameters.
        EXPECT_EQ (table.getNumControllerTypes(), 3);

        const struct
        {
            int type, controllers, parameters;
        } shapes[] { { 0, 1, 1 }, { 1, 1, 3 }, { 2, 1, 4 }, { 3, 0, 0 }, { -1, 0, 0 } };
        for (const auto& s : shapes)
        {
            EXPECT_EQ (table.getNumControllers (s.type), s.controllers) << s.type;
            EXPECT_EQ (table.getNumParameters (s.type), s.parameters) << s.type;
        }

        // Each row reads as type, parameter id, scene byte, a fourth column, minimum, maximum, an
        // offset added before storing, and the value-list name. The wheel's rows use bytes 16, 17,
        // 19 and 20 and skip 18. Example for transpose: -12 is stored as -12 + 64 = 52.
        model_fixture::expectRows (table, {
                                              // clang-format off
            { 0, 0,  0, 0,   0,  15,  0, "Value" },
            { 1, 0,  8, 1, -12,  12, 64, "Value" },
            { 1, 1,  9, 2,   0,   8,  0, "VelocityCurve" },
            { 1, 2, 10, 3,   0, 127,  0, "Value" },
            { 2, 0, 16, 4,   0,   1,  0, "AssignType" },
            { 2, 1, 17, 5,   0, 127,  0, "Value" },
            { 2, 2, 19, 6,   0, 127,  0, "Value" },
            { 2, 3, 20, 7,   0, 127,  0, "Value" },
                                              // clang-format on
                                          });

        ParameterTableEntry none;
        // These lookups fall outside the table: wheel index 1 is a second wheel, and parameter id
        // 1 is beyond the common block's single parameter. Both report false.
        EXPECT_FALSE (table.findEntry (none, modWheel, 1, 0)); // one wheel only
        EXPECT_FALSE (table.findEntry (none, common, 0, 1));
    }

    TEST_F (Q2040ModelTest, TheFactorySceneReadsAsTheDeviceLeavesTheFactory)
    {
        // The fixture's scene starts as exactly the 256-byte factory image.
        EXPECT_EQ (bytesOf (scene.getData(), 256), model_fixture::factoryScene ("Q2040"));

        EXPECT_EQ (value (common, 0), 0);
        EXPECT_EQ (value (keyboard, 0), 0);
        // Curve texts count from one, so the stored value 3 reads "Curve 4" and 8 reads "Const".
        EXPECT_EQ (accessor->getCurrentValueText (&scene, keyboard, 0, 1), "Curve 4");
        EXPECT_EQ (value (keyboard, 2), 100);
        EXPECT_EQ (accessor->getCurrentValueText (&scene, modWheel, 0, 0), "Enable");
        EXPECT_EQ (accessor->getCurrentValueText (&scene, modWheel, 0, 1), "1");
        EXPECT_EQ (value (modWheel, 2), 0);
        EXPECT_EQ (value (modWheel, 3), 127);

        // Names: one controller of each type has no number.
        EXPECT_EQ (accessor->getName (scene), "");
        EXPECT_EQ (accessor->getControllerName (&scene, modWheel), "Mod Wheel");
        EXPECT_EQ (accessor->getParameterName (&scene, modWheel, 0, 3), "Top Value");
        EXPECT_EQ (accessor->getValueText (&scene, keyboard, 0, 1, 8), "Const");
        // No controller of any of the three types shows a controller number.
        for (int type = 0; type < 3; ++type)
            EXPECT_EQ (accessor->getControllerNumberText (&scene, type, 0), "") << type;
    }

    TEST_F (Q2040ModelTest, ByteEighteenBelongsToNoParameter)
    {
        // A dump or file may bring anything there; writing every parameter of
        // the wheel keeps it.
        scene.getData()[18] = 0x5a;
        for (int id = 0; id < 4; ++id)
            set (modWheel, id, 1);
        // Edit type 3 initialises the wheel's block. Bytes 19 and 20, each set to 1 above, return
        // to the factory 0 and 127, while byte 18 keeps whatever was there.
        accessor->initialiseParameterBlock (&scene, ParameterInformation (3, modWheel, 0));
        EXPECT_EQ (scene.getData()[18], 0x5a);
        EXPECT_EQ (scene.getData()[16], 1);
        EXPECT_EQ (scene.getData()[19], 0);
        EXPECT_EQ (scene.getData()[20], 127);
    }

    TEST_F (Q2040ModelTest, TheConstantVelocityNeedsCurveEightAndTheWheelValuesAnEnabledWheel)
    {
        // The constant velocity (keyboard id 2) is enabled only when the curve byte holds 8. Both
        // 7 and 3 leave it disabled, while transpose and the curve itself stay enabled.
        for (const auto& [curve, enabled] : { std::pair { 7, false }, { 3, false }, { 8, true } })
        {
            set (keyboard, 1, curve);
            EXPECT_EQ (accessor->isParameterEnabled (&scene, keyboard, 0, 2), enabled) << curve;
            EXPECT_TRUE (accessor->isParameterEnabled (&scene, keyboard, 0, 0));
            EXPECT_TRUE (accessor->isParameterEnabled (&scene, keyboard, 0, 1));
        }

        for (const auto& [enable, enabled] : { std::pair { 0, false }, { 1, true } })
        {
            // The enable value lands raw in byte 16. Only the three values behind it (ids 1 to 3)
            // follow the enable; the enable stays editable so the wheel can be switched back on.
            set (modWheel, 0, enable);
            EXPECT_EQ (scene.getData()[16], enable);
            EXPECT_TRUE (accessor->isParameterEnabled (&scene, modWheel, 0, 0));
            for (int id = 1; id <= 3; ++id)
                EXPECT_EQ (accessor->isParameterEnabled (&scene, modWheel, 0, id), enabled) << id;
        }

        EXPECT_TRUE (accessor->isParameterEnabled (&scene, common, 0, 0));
    }

    TEST_F (Q2040ModelTest, TheWheelStepsTheModWheelsParameterOfTheSelectedType)
    {
        for (int parameterType = 0; parameterType < 4; ++parameterType)
        {
            int id = -1;
            // For the wheel, parameter type n maps straight to id n. For common and keyboard the
            // lookup fails and leaves id untouched at -1.
            EXPECT_TRUE (accessor->findParameterOfType (id, &scene, modWheel, 0, parameterType));
            EXPECT_EQ (id, parameterType);

            id = -1;
            EXPECT_FALSE (accessor->findParameterOfType (id, &scene, common, 0, parameterType));
            EXPECT_FALSE (accessor->findParameterOfType (id, &scene, keyboard, 0, parameterType));
            EXPECT_EQ (id, -1);
        }
    }

    TEST_F (Q2040ModelTest, BlocksKeepEachControllersParametersInIdOrder)
    {
        const struct
        {
            int editType, type;
            // Each case pairs an edit type and controller type with the (id, value) pairs blockOf
            // expects, in id order, using the factory values. Edit type 4 gives the wheel no
            // pairs, yet getParameterBlock still stamps the Q2040 model id.
            std::vector<std::pair<int, int>> pairs;
        } cases[] {
            { 1, common, { { 0, 0 } } },
            { 2, keyboard, { { 0, 0 }, { 1, 3 }, { 2, 100 } } },
            { 3, modWheel, { { 0, 1 }, { 1, 1 }, { 2, 0 }, { 3, 127 } } },
            { 4, modWheel, {} },
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ (accessor->getParameterBlock (&scene, ParameterInformation (c.editType, c.type, 0)).modelId, model_traits::q2040.modelId);
            EXPECT_EQ (blockOf (c.editType, c.type), c.pairs) << c.editType;
        }
    }
}
