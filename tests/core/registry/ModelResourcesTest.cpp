/*
 * Checks that the registry's model texts and pictures come from the embedded resources. SetUp
 * makes the resource instance English through a test factory before acquiring it, then acquires
 * the registry; TearDown releases them in reverse order. One test ties each name and description
 * to the table text of its key, one compares the English texts and picture sizes with the model
 * facts, and one checks which pictures exist.
 */
#include "core/registry/StaticModelInformation.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"

#include "ModelFacts.h"

#include <gtest/gtest.h>

// The registry's answers that come from the embedded resources: names and
// descriptions through the localisation table, pictures by resource name.
class ModelResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory is set only around this acquire and cleared right after, so later acquires
        // go back to the default construction.
        CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
        resources = CVWBResource::acquire();
        CVWBResource::setFactoryForTesting (nullptr);
        registry = SupportedModels::acquire();
        ASSERT_NE (resources, nullptr);
        ASSERT_NE (registry, nullptr);
    }

    void TearDown() override
    {
        SupportedModels::release();
        CVWBResource::release();
    }

    CVWBResource* resources = nullptr;
    SupportedModels* registry = nullptr;
};

TEST_F (ModelResourcesTest, NamesAndDescriptionsAreTheTablesTextsOfTheKeys)
{
    for (int id = 0; id < SupportedModels::numModels; ++id)
    {
        SCOPED_TRACE (id);
        const auto* model = dynamic_cast<const StaticModelInformation*> (registry->getModelInformation (id));
        ASSERT_NE (model, nullptr);

        // Each text must equal the table's lookup of the model's key, and the name must not be
        // empty, so a key the table lacks fails here; getLocalizedDeviceName by id must give the
        // same name.
        EXPECT_EQ (model->getDeviceName(), resources->GetString (model->getDeviceNameKey()));
        EXPECT_TRUE (model->getDeviceName().isNotEmpty());
        EXPECT_EQ (getLocalizedDeviceName (id), model->getDeviceName());
        EXPECT_EQ (model->getSceneSetDescription(), resources->GetString (model->getSceneSetDescriptionKey()));
        EXPECT_EQ (model->getGlobalDataDescription(), resources->GetString (model->getGlobalDataDescriptionKey()));
    }

    // The clipboard format names rely on the trailing space of these two.
    EXPECT_TRUE (getLocalizedDeviceName (7).endsWith (" "));
    EXPECT_TRUE (getLocalizedDeviceName (8).endsWith (" "));
}

TEST_F (ModelResourcesTest, EveryModelsEnglishTextsAndPictureSizesAreItsFacts)
{
    for (const auto& facts : model_fixture::allModelFacts())
    {
        SCOPED_TRACE (facts.code);
        const auto* model = registry->getModelInformation (facts.modelId);
        ASSERT_NE (model, nullptr);

        EXPECT_EQ (model->getDeviceName(), juce::String (facts.deviceName));
        EXPECT_EQ (model->getSceneDataDescription(), juce::String (facts.sceneData.description));
        EXPECT_EQ (model->getSceneSetDescription(), juce::String (facts.sceneSet.description));
        EXPECT_EQ (model->getGlobalDataDescription(), juce::String (facts.globalData.description));

        for (const auto& [picture, size] : { std::pair { model->getSmallImage(), facts.smallImageSize },
                                             std::pair { model->getListIcon(), facts.listIconSize } })
            if (size.width > 0)
            {
                EXPECT_EQ (picture.getWidth(), size.width);
                EXPECT_EQ (picture.getHeight(), size.height);
            }
    }
}

TEST_F (ModelResourcesTest, EveryNamedPictureIsEmbedded)
{
    for (int id = 0; id < SupportedModels::numModels; ++id)
    {
        SCOPED_TRACE (id);
        const auto* model = registry->getModelInformation (id);
        // Model 0 has no small image while every other model has one; every model has a list icon.
        EXPECT_EQ (model->getSmallImage().isValid(), id != 0);
        EXPECT_TRUE (model->getListIcon().isValid());
    }
}
