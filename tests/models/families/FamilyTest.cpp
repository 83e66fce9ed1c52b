// A family of two models: the second runs on the first's scene accessor and
// GUI controller, which the family library holds, so its blocks carry the
// first's model id while its own scenes stay its own. The contract's block
// check passes for both members, each by its own traits.

#include "../contract/ContractChecks.h"
#include "twin/TwinFamily.h"
#include "twin_first/TwinFirstModel.h"
#include "twin_second/TwinSecondModel.h"

#include "core/data/DataCenter.h"
#include "core/registry/DeviceId.h"
#include "core/resources/CVWBResource.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
    using namespace twin_family;

    std::unique_ptr<DeviceEnvironment> build (std::unique_ptr<DeviceEnvironment> (*assemble) (const DeviceId&), int modelId)
    {
        return assemble (DeviceId (modelId, false, 0, {}, 0, {}, 0, 0, 0));
    }

    class ModelFamily : public ::testing::Test
    {
    protected:
        ModelFamily() { CVWBResource::acquire(); }
        ~ModelFamily() override { CVWBResource::release(); }

        std::unique_ptr<DeviceEnvironment> first = build (&assembleTwinFirstEnvironment, firstTraits.modelId);
        std::unique_ptr<DeviceEnvironment> second = build (&assembleTwinSecondEnvironment, secondTraits.modelId);
    };
}

TEST_F (ModelFamily, BothMembersRunOnTheFamilysClassesWithScenesOfTheirOwn)
{
    for (auto* environment : { first.get(), second.get() })
    {
        EXPECT_NE (dynamic_cast<TwinSceneDataAccessor*> (environment->getSceneDataAccessor()), nullptr);
        EXPECT_NE (dynamic_cast<TwinGuiController*> (environment->getGuiController()), nullptr);
    }
    EXPECT_EQ (typeid (*first->getSceneDataAccessor()), typeid (*second->getSceneDataAccessor()));

    // Each member's document holds its own factory scenes: pad 1's note is 38 on the first, 40 on the second.
    EXPECT_EQ (first->getDataCenter()->getSceneData (1)->getData()[12], 38);
    EXPECT_EQ (second->getDataCenter()->getSceneData (1)->getData()[12], 40);
}

TEST_F (ModelFamily, TheSecondMembersBlocksCarryTheFirstsModelIdAndCopyBetweenThem)
{
    const ParameterInformation pad1 (2, 1, 1);
    auto& accessor = *second->getSceneDataAccessor();
    const auto block = accessor.getParameterBlock (second->getDataCenter()->getSceneData (0), pad1);
    EXPECT_EQ (block.modelId, firstTraits.modelId) << "the first member's id, not the second's";

    // Pasted into the first member's scene, the second's pad holds.
    auto& target = *first->getDataCenter()->getSceneData (0);
    first->getSceneDataAccessor()->setParameterBlock (&target, pad1, block);
    EXPECT_EQ (target.getData()[12], 40);

    // A reset takes the first member's values, whose accessor it is.
    auto& scene = *second->getDataCenter()->getSceneData (0);
    accessor.initialiseParameterBlock (&scene, pad1);
    EXPECT_EQ (scene.getData()[12], 38);
}

TEST_F (ModelFamily, EachMemberPassesTheContractsBlockCheckByItsTraits)
{
    {
        SCOPED_TRACE ("first");
        contract::checkEveryControllersBlock (*first, firstTraits);
    }
    {
        SCOPED_TRACE ("second");
        contract::checkEveryControllersBlock (*second, secondTraits);
    }
}
