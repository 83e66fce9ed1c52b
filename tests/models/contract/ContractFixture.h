#pragma once

#include "ModelExpectations.h"

#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "models/DeviceEnvironmentBuilder.h"
#include "models/ModelSupports.h"
#include "models/kit/TableAccessor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace contract
{
    inline Bytes bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

    /** Every byte different from its neighbours and from the defaults, high bits included. */
    inline void fillWithPattern (Data& data, int seed)
    {
        for (int i = 0; i < data.getSize(); ++i)
            data.getData()[i] = (juce::uint8) (i * 37 + seed * 101 + 11);
    }

    inline std::string nameOf (const ::testing::TestParamInfo<const ModelSupport*>& info)
    {
        return info.param->traits->code;
    }

    /**
        One model as the builder makes it, its environment published as the
        current one (a device of member code 0 that is not connected), with
        the hand-typed facts and expectations of the model.
    */
    class ModelFixture : public ::testing::TestWithParam<const ModelSupport*>
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (CVWBResource::acquire(), nullptr);
            ASSERT_NE (SupportedModels::acquire(), nullptr);
            ASSERT_NE (MessageEngine::acquire(), nullptr);

            facts = findFacts (traits().code);
            built = findBuiltModel (traits().code);
            ASSERT_NE (facts, nullptr) << "no facts in tests/models/fixture/ModelFacts.cpp";
            ASSERT_NE (built, nullptr) << "no expectations in tests/models/contract/ModelExpectations.cpp";

            information = SupportedModels::peek()->getModelInformation (traits().modelId);
            ASSERT_NE (information, nullptr);

            environment = DeviceEnvironmentBuilder::build (DeviceId (traits().modelId, false, 0, {}, 0, {}, 0, 0, 0));
            ASSERT_NE (environment, nullptr);
            ASSERT_NE (environment->getDataCenter(), nullptr);
            setCurrentDeviceEnvironment (environment.get());
        }

        void TearDown() override
        {
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            MessageEngine::release();
            SupportedModels::release();
            CVWBResource::release();
        }

        const ModelTraits& traits() const { return *GetParam()->traits; }
        DataCenter& document() const { return *environment->getDataCenter(); }
        SceneDataAccessor& accessor() const { return *environment->getSceneDataAccessor(); }
        GuiController& gui() const { return *environment->getGuiController(); }

        /** Every model's scene accessor is the kit's table-driven one. */
        const SceneParameterTable& table() const
        {
            const auto* tableAccessor = dynamic_cast<const TableSceneDataAccessor*> (environment->getSceneDataAccessor());
            if (tableAccessor == nullptr)
                throw std::runtime_error ("the scene accessor is not on the kit");
            return tableAccessor->getTable();
        }

        const ModelFacts* facts = nullptr;
        const BuiltModel* built = nullptr;
        const ModelInformation* information = nullptr;
        std::unique_ptr<DeviceEnvironment> environment;
    };

    inline auto builtModelSupports()
    {
        std::vector<const ModelSupport*> supports;
        for (const auto& support : getBuiltModelSupports())
            supports.push_back (&support);
        return ::testing::ValuesIn (supports);
    }

    /** What is a model's own only its tests know, so a built model cannot go
        without them in either test program: a suite of the running program
        whose name begins with the model's code, else a failure naming the
        folder they belong in (`tests/models/qnnnn/` followed by `subfolder`). */
    inline void expectTestsOfEveryBuiltModel (const std::string& what, const std::string& subfolder)
    {
        const auto& program = *::testing::UnitTest::GetInstance();
        for (const auto& support : getBuiltModelSupports())
        {
            const std::string_view code (support.traits->code);
            bool found = false;
            for (int i = 0; i < program.total_test_suite_count() && ! found; ++i)
                found = std::string_view (program.GetTestSuite (i)->name()).starts_with (code);
            EXPECT_TRUE (found) << code << " has no " << what << " of its own (tests/models/"
                                << juce::String (support.traits->code).toLowerCase() << "/" << subfolder << ")";
        }
    }
}
