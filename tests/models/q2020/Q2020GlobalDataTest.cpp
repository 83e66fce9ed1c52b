// The Q2020's global block read by parameter id, and what the registry says
// of the model.

#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/StringTable.h"
#include "core/roles/ModelInformation.h"
#include "models/q2020/Q2020Data.h"
#include "models/q2020/Q2020GlobalDataAccessor.h"

#include <gtest/gtest.h>

namespace q2020_global_data_test
{
    namespace
    {
        // The global parameter ids. The tests below show they are also the byte offsets: channel
        // at byte 0, curve at byte 1, constant velocity at byte 2.
        constexpr int channel = 0, curve = 1, constVelocity = 2;

        // gtest builds a new fixture for each test, so every test starts from a default global
        // block.
        class Q2020GlobalDataTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                // The shared resource must be acquired before the string table is built from it.
                // An ASSERT failing in SetUp ends that test.
                ASSERT_NE (CVWBResource::acquire(), nullptr);
                strings = std::make_unique<StringTable> ("Q2020ParameterStrings");
                // The accessor is given a raw pointer to the string table, so the table must live
                // at least as long as the accessor.
                accessor = std::make_unique<Q2020GlobalDataAccessor> (strings.get());
            }

            // Tears down in the reverse order of SetUp: first the accessor, which points into the
            // strings, then the strings, then the resource they were read from.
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
        EXPECT_EQ (global.getSize(), 64);
        // Value 0 is the lowest channel. The range check below shows 0 to 15, that is, channels 1
        // to 16.
        EXPECT_EQ (accessor->getValue (&global, channel), 0);
        EXPECT_EQ (accessor->getValue (&global, curve), 1);
        EXPECT_EQ (accessor->getValue (&global, constVelocity), 127);
        EXPECT_TRUE (accessor->isParameterEnabled (&global, channel));
        EXPECT_TRUE (accessor->isParameterEnabled (&global, curve));
        // The default curve value is 1, not the constant curve 3, so the constant velocity does
        // not count yet.
        EXPECT_FALSE (accessor->isParameterEnabled (&global, constVelocity)) << "only with the constant curve";

        EXPECT_EQ (accessor->getParameterName (&global, channel), "Global MIDI Channel");
        EXPECT_EQ (accessor->getParameterName (&global, curve), "Velocity Curve");
        EXPECT_EQ (accessor->getParameterName (&global, constVelocity), "Const Velocity Value");

        // Channels 1-16 only: the global channel has no "Global" of its own.
        EXPECT_EQ (accessor->getMinValue (&global, channel), 0);
        // No value 16 here: the global channel cannot be set to "Global".
        EXPECT_EQ (accessor->getMaxValue (&global, channel), 15);
        EXPECT_EQ (accessor->getMaxValue (&global, curve), 3);
        // The constant velocity's range starts at 1, not 0.
        EXPECT_EQ (accessor->getMinValue (&global, constVelocity), 1);
        EXPECT_EQ (accessor->getMaxValue (&global, constVelocity), 127);
    }

    TEST_F (Q2020GlobalDataTest, TheConstantCurveEnablesTheConstantVelocityWhichAloneHasAText)
    {
        // Curve value 3 is the constant curve. It is stored as it is in byte 1.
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
            // Of the three parameters, only the constant velocity gives a text. The channel and
            // the curve read empty for every value tried.
            EXPECT_EQ (accessor->getValueText (&global, channel), "");
            EXPECT_EQ (accessor->getValueText (&global, curve), "");
        }

        // No clamping: a value outside the range is stored masked to the byte.
        accessor->setRawValue (&global, channel, 0x1ff);
        // 0x1FF keeps only its low eight bits, 0xFF, and nothing reaches byte 1.
        EXPECT_EQ (global.getData()[0], 0xff);

        // The reserved bytes 3-63 are no parameter's.
        for (int i = 3; i < 64; ++i)
            EXPECT_EQ (global.getData()[i], 0) << i;
    }

    TEST_F (Q2020GlobalDataTest, WithoutAStringTableTheNamesAreEmpty)
    {
        // An accessor built without a string table still reads values; only its names and texts
        // come out empty.
        Q2020GlobalDataAccessor bare (nullptr);
        EXPECT_EQ (bare.getParameterName (&global, channel), "");
        EXPECT_EQ (bare.getValueText (&global, constVelocity), "");
        EXPECT_EQ (bare.getValue (&global, constVelocity), 127);
    }

    TEST (Q2020ModelInformation, TheRegistryKnowsTheTolvin)
    {
        ASSERT_NE (CVWBResource::acquire(), nullptr);
        ASSERT_NE (SupportedModels::acquire(), nullptr);
        // peek() is used after acquire() has succeeded. 13 is the registry's number for this
        // model.
        const auto* model = SupportedModels::peek()->getModelInformation (13);
        ASSERT_NE (model, nullptr);

        EXPECT_EQ (model->getDeviceName(), "Tolvin");
        EXPECT_EQ (model->getNumScenes(), 4);
        EXPECT_TRUE (model->hasGlobalData());
        EXPECT_EQ (model->getSceneDataExtension(), ".tolvin_data");
        EXPECT_EQ (model->getSceneSetExtension(), ".tolvin_set");
        EXPECT_EQ (model->getGlobalDataExtension(), ".tolvin_glob");
        EXPECT_EQ (model->getSceneDataDescription(), "Tolvin Scene Data File");
        EXPECT_EQ (model->getSceneSetDescription(), "Tolvin Scene Set File");
        EXPECT_EQ (model->getGlobalDataDescription(), "Tolvin Global Data File");

        // Released in the reverse order of acquisition, since this plain TEST has no fixture to do
        // it.
        SupportedModels::release();
        CVWBResource::release();
    }
}
