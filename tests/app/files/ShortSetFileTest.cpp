// A scene-set file may hold fewer scenes than the model has. The scenes it
// lacks become the model's factory scenes: the file names the new document,
// so nothing of the document it replaces may stay in it.

#include "FileCommandsFixture.h"

#include "ChunkedFile.h"
#include "FactoryImages.h"
#include "ModelFacts.h"

using namespace file_commands_test;

namespace
{
    const auto& q2020 = model_fixture::factsOf ("Q2020");

    Bytes patternScene (int seed)
    {
        Bytes scene ((size_t) q2020.sceneSize);
        for (size_t i = 0; i < scene.size(); ++i)
            scene[i] = (juce::uint8) ((int) i * 3 + seed);
        return scene;
    }

    std::vector<Bytes> scenesOf (const DataCenter& document)
    {
        std::vector<Bytes> scenes;
        for (int i = 0; i < q2020.numScenes; ++i)
            scenes.push_back (bytesOf (*document.getSceneData (i)));
        return scenes;
    }
}

TEST_F (FileCommandsTest, ASetFileOfTwoScenesLeavesTheOtherTwoFactoryScenes)
{
    host->switchDeviceEnvironment (disconnected (q2020.modelId));
    auto* environment = host->getDeviceEnvironment();
    auto* document = environment->getDataCenter();
    ASSERT_NE (document, nullptr);
    for (int i = 0; i < q2020.numScenes; ++i)
        document->getSceneData (i)->getData()[20] = (juce::uint8) (0x70 + i); // the open document's own scenes

    const auto file = fileNamed ("two.tolvin_set");
    const auto content = model_fixture::sceneSetFile (q2020.sceneSet.chunk, q2020.sceneData.chunk, { patternScene (1), patternScene (2) });
    ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));

    ASSERT_TRUE (files->openFile (environment, file, false));
    EXPECT_TRUE (dialogs->messages().empty());
    const auto& factory = model_fixture::factoryScene ("Q2020");
    EXPECT_EQ (scenesOf (*document), (std::vector<Bytes> { patternScene (1), patternScene (2), factory, factory }));
    EXPECT_EQ (document->getFile(), file);
}

TEST_F (FileCommandsTest, ASetFileThatBreaksInItsThirdSceneChangesNothing)
{
    host->switchDeviceEnvironment (disconnected (q2020.modelId));
    auto* environment = host->getDeviceEnvironment();
    auto* document = environment->getDataCenter();
    for (int i = 0; i < q2020.numScenes; ++i)
        document->getSceneData (i)->getData()[20] = (juce::uint8) (0x70 + i);
    const auto before = scenesOf (*document);

    // The outer header, two whole scene chunks, the third's header and 100 of its bytes.
    auto content = model_fixture::sceneSetFile (q2020.sceneSet.chunk, q2020.sceneData.chunk, { patternScene (1), patternScene (2), patternScene (3), patternScene (4) });
    content.resize ((size_t) (32 + 2 * (32 + q2020.sceneSize) + 32 + 100));
    const auto file = fileNamed ("broken.tolvin_set");
    ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));

    EXPECT_FALSE (files->openFile (environment, file, false));
    EXPECT_EQ (dialogs->messages(), std::vector<juce::String> { "Failed to read from the file." });
    EXPECT_EQ (scenesOf (*document), before);
    EXPECT_EQ (document->getFile(), juce::File());
}
