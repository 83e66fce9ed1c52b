/*
 * Checks the SupportedModels registry against the model facts fixture: each model's codes, keys,
 * extensions and counts, the id range, the iterator, the extension map, the open-dialog pattern,
 * family ids, the file filter, and what happens with no registry acquired. The fixture acquires
 * the registry for each test and releases it in TearDown, and the last test relies on that release
 * to find none acquired. The extension tests compare sizes with numExtensions, which counts one
 * entry for each non-empty extension in the facts plus one for the step sequencer's file, so they
 * hold only while no two models share an extension.
 */
#include "core/registry/SupportedModels.h"
#include "core/registry/ModelInformationTable.h"

#include "ModelFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
    class SupportedModelsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            registry = SupportedModels::acquire();
            ASSERT_NE (registry, nullptr);
        }
        void TearDown() override { SupportedModels::release(); }

        const StaticModelInformation& info (int modelId) const
        {
            // Uses EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros only work in
            // functions that return void.
            auto* model = dynamic_cast<StaticModelInformation*> (registry->getModelInformation (modelId));
            EXPECT_NE (model, nullptr) << modelId;
            return *model;
        }

        SupportedModels* registry = nullptr;
    };

    int numModels() { return (int) model_fixture::allModelFacts().size(); }

    /** Every extension the models' facts name, and the step sequencer's. */
    int numExtensions()
    {
        // Starts at 1 for the step sequencer's file, which belongs to none of the three kinds;
        // each non-empty scene-data, scene-set or global extension adds one. For example, a model
        // with scene-set and global extensions but no scene-data one adds 2.
        int count = 1;
        for (const auto& facts : model_fixture::allModelFacts())
            for (const auto* kind : { &facts.sceneData, &facts.sceneSet, &facts.globalData })
                count += kind->extension.empty() ? 0 : 1;
        return count;
    }
}

TEST_F (SupportedModelsTest, EveryModelAnswersItsFacts)
{
    // The number of facts must match the registry's count, so a model added to only one of them
    // fails here before any per-model check.
    ASSERT_EQ (numModels(), SupportedModels::numModels) << "models in tests/models/fixture/ModelFacts.cpp and model_traits::all";

    for (const auto& facts : model_fixture::allModelFacts())
    {
        SCOPED_TRACE (facts.code);
        const auto& model = info (facts.modelId);
        // Converts the facts' std::string fields to juce::String so that EXPECT_EQ compares like
        // with like.
        const auto text = [] (const std::string& s) { return juce::String (s); };
        EXPECT_EQ (model.getModelId(), facts.modelId);
        EXPECT_EQ (model.getModelCode(), text (facts.code));
        EXPECT_EQ (model.getDeviceNameKey(), "DeviceName_" + text (facts.code));
        EXPECT_EQ (model.getSmallImageName(), text (facts.smallImage));
        EXPECT_EQ (model.getListIconName(), text (facts.listIcon));
        EXPECT_EQ (model.getNumScenes(), facts.numScenes);
        // Global data exists exactly when the facts give it a size above zero.
        EXPECT_EQ (model.hasGlobalData(), facts.globalSize > 0);
        EXPECT_EQ (model.getSceneDataExtension(), text (facts.sceneData.extension));
        EXPECT_EQ (model.getSceneSetExtension(), text (facts.sceneSet.extension));
        EXPECT_EQ (model.getGlobalDataExtension(), text (facts.globalData.extension));
        EXPECT_EQ (model.getSceneDataDescriptionKey(), text (facts.sceneData.descriptionKey));
        EXPECT_EQ (model.getSceneSetDescriptionKey(), text (facts.sceneSet.descriptionKey));
        EXPECT_EQ (model.getGlobalDataDescriptionKey(), text (facts.globalData.descriptionKey));

        // A kind the model lacks has no description text either.
        if (facts.sceneData.descriptionKey.empty())
        {
            EXPECT_TRUE (model.getSceneDataDescription().isEmpty());
        }
        if (facts.globalData.descriptionKey.empty())
        {
            EXPECT_TRUE (model.getGlobalDataDescription().isEmpty());
        }
    }

    // The registry holds each model's own information class.
    EXPECT_NE (dynamic_cast<Q2100ModelInformation*> (registry->getModelInformation (6)), nullptr);
    EXPECT_NE (dynamic_cast<Q2150ModelInformation*> (registry->getModelInformation (0)), nullptr);
}

TEST_F (SupportedModelsTest, IdsOutsideTheRegistryFindNothing)
{
    // Ids numModels and -1 find no information, and the name lookup gives an empty string rather
    // than failing.
    EXPECT_EQ (registry->getModelInformation (numModels()), nullptr);
    EXPECT_EQ (registry->getModelInformation (-1), nullptr);
    EXPECT_TRUE (getLocalizedDeviceName (numModels()).isEmpty());
}

TEST_F (SupportedModelsTest, IteratorVisitsEveryIdInOrder)
{
    auto iterator = registry->createIterator();
    for (int id = 0; id < numModels(); ++id)
    {
        ASSERT_TRUE (iterator->hasNext());
        // Ids come out as 0, 1, 2 … in order; past the last one, hasNext is false and next returns
        // nullptr.
        auto* model = iterator->next();
        ASSERT_NE (model, nullptr);
        EXPECT_EQ (model->getModelId(), id);
    }
    EXPECT_FALSE (iterator->hasNext());
    EXPECT_EQ (iterator->next(), nullptr);
}

TEST_F (SupportedModelsTest, EveryExtensionMapsToModelAndKind)
{
    const auto formats = registry->createSupportedFileFormats();
    ASSERT_NE (formats, nullptr);
    EXPECT_EQ (formats->size(), numExtensions());

    for (const auto& facts : model_fixture::allModelFacts())
    {
        SCOPED_TRACE (facts.code);
        // Kinds 0, 1 and 2 stand for scene data, scene set and global data; each extension must
        // answer true for its own kind and false for the other two.
        const std::pair<juce::String, int> kinds[] = { { facts.sceneData.extension, 0 },
                                                       { facts.sceneSet.extension, 1 },
                                                       { facts.globalData.extension, 2 } };
        for (const auto& [extension, kind] : kinds)
        {
            if (extension.isEmpty())
                continue;

            SCOPED_TRACE (extension);
            EXPECT_EQ (formats->getModelId (extension), facts.modelId);
            EXPECT_TRUE (formats->isSupported (extension));
            EXPECT_EQ (formats->isSceneDataFile (extension), kind == 0);
            EXPECT_EQ (formats->isSceneSetFile (extension), kind == 1);
            EXPECT_EQ (formats->isGlobalDataFile (extension), kind == 2);
        }
    }

    // The step sequencer's file is known but is none of the three kinds.
    EXPECT_EQ (formats->getModelId (".ostr"), 0);
    EXPECT_FALSE (formats->isSceneDataFile (".ostr"));
    EXPECT_FALSE (formats->isSceneSetFile (".ostr"));
    EXPECT_FALSE (formats->isGlobalDataFile (".ostr"));

    // A one-scene model's "_data" file is its scene set.
    EXPECT_FALSE (formats->isSceneDataFile (".brasko_data"));
    EXPECT_TRUE (formats->isSceneSetFile (".brasko_data"));

    // The empty string, a bare dot, an unregistered extension, a known one without its dot and a
    // known one with an extra letter are all rejected with -1, so lookup matches whole extensions,
    // dot included.
    for (const auto* unknown : { "", ".", ".syx", "tolvin_set", ".tolvin_setx", ".xml" })
    {
        SCOPED_TRACE (unknown);
        EXPECT_FALSE (formats->isSupported (unknown));
        EXPECT_EQ (formats->getModelId (unknown), -1);
        EXPECT_FALSE (formats->isSceneSetFile (unknown));
    }
}

TEST_F (SupportedModelsTest, ExtensionsAreFoundWhateverTheirLetterCase)
{
    const auto formats = registry->createSupportedFileFormats();
    EXPECT_EQ (formats->getModelId (".tolvin_set"), 13);
    // Upper and mixed case find the same model, and the size is unchanged, so lookups add no
    // entries.
    EXPECT_EQ (formats->getModelId (".TOLVIN_SET"), 13);
    EXPECT_EQ (formats->getModelId (".Tolvin2_Glob"), 8);
    EXPECT_TRUE (formats->isSceneSetFile (".TOLVIN_SET"));
    EXPECT_TRUE (formats->isGlobalDataFile (".Tolvin2_Glob"));
    EXPECT_EQ (formats->getModelId (".OSTR"), 0);
    EXPECT_EQ (formats->size(), numExtensions());
}

TEST_F (SupportedModelsTest, AnExtensionKeepsItsFirstModel)
{
    SupportedFileFormats formats;
    formats.addExtension (".shared", registry->getModelInformation (3));
    // Adding the same extension again keeps model 3 and adds nothing, and an empty extension is
    // ignored, so one entry remains.
    formats.addExtension (".shared", registry->getModelInformation (4));
    formats.addExtension ({}, registry->getModelInformation (4));
    EXPECT_EQ (formats.size(), 1);
    EXPECT_EQ (formats.getModelId (".shared"), 3);
}

TEST_F (SupportedModelsTest, OpenDialogPatternListsSceneSetFilesInIdOrder)
{
    // Each scene-set extension appears once, prefixed by "*" and joined by ";" in model-id order;
    // adding a model or changing a scene-set extension changes this string.
    EXPECT_EQ (registry->getSceneSetFilePattern(),
               "*.brasko_st_set;*.srnek_st_set;*.dunmar2_data;*.dunmar25air_data;*.wexlo_set;*.qn_wexlo_set;"
               "*.brasko2_data;*.tolvin2_set;*.srnek2_data;*.dunmar25_data;*.dunmar_data;*.brasko_data;"
               "*.tolvin_set;*.srnek_set");
}

TEST (FamilyIdTest, EachFamilyMapsToItsModelAndUnknownFamiliesToMinusOne)
{
    const auto& models = model_fixture::allModelFacts();
    const auto isKnown = [&models] (int family) {
        return std::any_of (models.begin(), models.end(), [family] (const auto& facts) { return facts.familyId == family; });
    };

    // Whatever member of a family answers, the family names the model.
    for (const auto& facts : models)
        for (const int member : { 0, 1, 0x7F, 0x3FFF })
            EXPECT_EQ (familyIdToModelId (facts.familyId, member), facts.modelId) << facts.code << " member " << member;

    // The families next to each known one that no model has, nothing, and a
    // known family's low byte behind another high byte.
    std::vector<int> unknown { 0, -1, 0x1102 };
    for (const auto& facts : models)
        for (const int neighbour : { facts.familyId - 1, facts.familyId + 1 })
            if (! isKnown (neighbour))
                unknown.push_back (neighbour);

    for (const int family : unknown)
        EXPECT_EQ (familyIdToModelId (family, 0), -1) << std::hex << family;
}

TEST_F (SupportedModelsTest, FileFilterListsSceneSetsOfAllModelsAndOtherFilesOfTheOpenModel)
{
    std::optional<int> openModel = 13; // Q2020
    // The filter calls this lambda on each check, so changing openModel below changes its answers
    // without building a new filter.
    SupportedFileFilter filter ([&] { return openModel; });

    const auto suits = [&filter] (const char* name) { return filter.isFileSuitable (juce::File ("/tmp/files").getChildFile (name)); };

    // With model 13 open, files of model 13's other kinds and any model's scene-set files pass;
    // other models' non-scene-set files, the step sequencer's file, foreign extensions and names
    // without an extension fail; directories always pass.
    EXPECT_TRUE (suits ("a.tolvin_glob"));
    EXPECT_TRUE (suits ("a.tolvin_data"));
    EXPECT_TRUE (suits ("a.brasko_data"));
    EXPECT_TRUE (suits ("a.wexlo_set"));
    EXPECT_FALSE (suits ("a.srnek_data"));
    EXPECT_FALSE (suits ("a.wexlo_glob"));
    EXPECT_FALSE (suits ("a.ostr"));
    EXPECT_FALSE (suits ("a.txt"));
    EXPECT_FALSE (suits ("noextension"));
    EXPECT_TRUE (filter.isDirectorySuitable (juce::File ("/tmp")));

    openModel = 0;
    // The step sequencer's file passes only while model 0 is open.
    EXPECT_TRUE (suits ("a.ostr"));

    openModel.reset();
    // With no model open, even a scene-set file fails.
    EXPECT_FALSE (suits ("a.wexlo_set"));
}

TEST (SupportedModelsAbsentTest, WithoutTheRegistryNothingIsNamedOrListed)
{
    // Relies on every fixture having released the registry; with none acquired, names come back
    // empty and the filter rejects even a scene-set file of the open model.
    ASSERT_EQ (SupportedModels::peek(), nullptr);
    EXPECT_TRUE (getLocalizedDeviceName (13).isEmpty());

    SupportedFileFilter filter ([] { return std::optional<int> (13); });
    EXPECT_FALSE (filter.isFileSuitable (juce::File ("/tmp/a.tolvin_set")));
}
