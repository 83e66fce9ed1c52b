/*
 * Builds a tiny data model for tests out of DefaultImageData blocks filled with fixed default
 * bytes: a Set of Scene blocks and an optional Global block held in a Center, which can also make
 * fresh scenes and sets on request. Every block constructor raises liveBlocks and every destructor
 * lowers it, so a test can check that all blocks were freed exactly once. bytesOf copies a block's
 * current bytes so tests can compare them.
 */
#pragma once

#include "core/data/Data.h"
#include "core/data/DataCenter.h"

#include <array>

// A small model for the tests: 4-byte scenes, 3-byte global data, 3 scenes.
namespace data_blocks
{
    inline constexpr std::array<juce::uint8, 4> sceneDefaults { 0x10, 0x20, 0x30, 0x40 };
    inline constexpr std::array<juce::uint8, 3> globalDefaults { 0x01, 0x02, 0x03 };
    inline constexpr std::array<juce::uint8, 6> longDefaults { 1, 2, 3, 4, 5, 6 };

    // Counts live blocks so a test can see that everything was deleted once.
    inline int liveBlocks = 0;

    class Scene : public DefaultImageData<SceneData>
    {
    public:
        Scene() : DefaultImageData (sceneDefaults.data(), (int) sceneDefaults.size()) { ++liveBlocks; }
        ~Scene() override { --liveBlocks; }
    };

    // Works like Scene but starts from the six-byte longDefaults, so its size differs from Scene's
    // four bytes.
    class LongScene : public DefaultImageData<SceneData>
    {
    public:
        LongScene() : DefaultImageData (longDefaults.data(), (int) longDefaults.size()) { ++liveBlocks; }
        ~LongScene() override { --liveBlocks; }
    };

    class Global : public DefaultImageData<GlobalData>
    {
    public:
        Global() : DefaultImageData (globalDefaults.data(), (int) globalDefaults.size()) { ++liveBlocks; }
        ~Global() override { --liveBlocks; }
    };

    class Set : public SceneSet
    {
    public:
        explicit Set (int numScenes = 3)
        {
            for (int i = 0; i < numScenes; ++i)
                addScene (new Scene());
        }
    };

    class Center : public DataCenter
    {
    public:
        explicit Center (bool withGlobal)
        {
            sceneSet = std::make_unique<Set>();
            if (withGlobal)
                globalData = std::make_unique<Global>();
        }

        std::unique_ptr<SceneData> createSceneData() const override { return std::make_unique<Scene>(); }
        std::unique_ptr<SceneSet> createSceneSet() const override { return std::make_unique<Set>(); }
    };

    // Copies getSize() bytes starting at getData() into a vector, which EXPECT_EQ can then compare
    // by value.
    inline std::vector<juce::uint8> bytesOf (const Data& data)
    {
        return { data.getData(), data.getData() + data.getSize() };
    }
}
