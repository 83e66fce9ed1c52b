/*
 * Checks the blocks from TestBlocks.h: Scene blocks with the default image 10 20 30 40, LongScene,
 * Global blocks with 01 02 03, Set collections of scenes, and Center, which holds scenes and, when
 * asked, global data. The tests cover resetting to the default image, copies that require equal
 * sizes, lookups that give null out of range, and Center's current scene, modified flags, file and
 * reset. They also check, through the liveBlocks counter, that destroying a Center deletes what it
 * owns.
 */
#include "TestBlocks.h"

#include <gtest/gtest.h>

namespace data_blocks
{
    using Bytes = std::vector<juce::uint8>;

    TEST (DataTest, NewBlocksStartWithTheDefaultImageAndInitialiseRestoresIt)
    {
        Scene scene;
        // A freshly built Scene already holds the default image; initialise restores it after a
        // byte is changed.
        EXPECT_EQ (bytesOf (scene), (Bytes { 0x10, 0x20, 0x30, 0x40 }));

        scene.getData()[2] = 0xFF;
        scene.initialise();
        EXPECT_EQ (bytesOf (scene), (Bytes { 0x10, 0x20, 0x30, 0x40 }));
    }

    TEST (DataTest, CopyFromCopiesOnlyBetweenBlocksOfEqualSize)
    {
        Scene target, source;
        source.getData()[0] = 0x99;
        // Both are Scene blocks of the same size, so the copy takes place.
        target.copyFrom (source);
        EXPECT_EQ (target.getData()[0], 0x99);

        // Other sizes: no partial copy, the target stays as it was.
        LongScene longer;
        Global shorter;
        // LongScene is larger and Global smaller than Scene; each copy is refused whole, leaving
        // 99 20 30 40.
        target.copyFrom (longer);
        target.copyFrom (shorter);
        EXPECT_EQ (bytesOf (target), (Bytes { 0x99, 0x20, 0x30, 0x40 }));

        Global global, otherGlobal;
        otherGlobal.getData()[1] = 0x77;
        global.copyFrom (otherGlobal);
        // target is a four-byte Scene, so copying it into a three-byte Global is refused and
        // global keeps 01 77 03.
        global.copyFrom (target);
        EXPECT_EQ (bytesOf (global), (Bytes { 0x01, 0x77, 0x03 }));
    }

    TEST (DataTest, SceneSetIndexesItsScenesAndGivesNullOutsideTheRange)
    {
        Set set;
        ASSERT_EQ (set.size(), 3);
        // The set has no bytes of its own (size 0, null data), while size() counts its three
        // scenes.
        EXPECT_EQ (set.getSize(), 0);
        EXPECT_EQ (set.getData(), nullptr);

        for (int i = 0; i < 3; ++i)
            EXPECT_NE (set.getSceneData (i), nullptr);

        EXPECT_EQ (set.getSceneData (-1), nullptr);
        EXPECT_EQ (set.getSceneData (3), nullptr);

        // A null scene is not added, so the count stays 3.
        set.addScene (static_cast<SceneData*> (nullptr));
        EXPECT_EQ (set.size(), 3);
    }

    TEST (DataTest, SceneSetInitialiseResetsEveryScene)
    {
        Set set;
        set.getSceneData (0)->getData()[0] = 0;
        set.getSceneData (2)->getData()[3] = 0;
        // initialise on the set resets each scene, including the two changed ones.
        set.initialise();

        for (int i = 0; i < set.size(); ++i)
            EXPECT_EQ (bytesOf (*set.getSceneData (i)), (Bytes { 0x10, 0x20, 0x30, 0x40 }));
    }

    TEST (DataTest, SceneSetCopyFromNeverReachesPastTheSmallerSet)
    {
        Set big (3), small (2);
        small.getSceneData (0)->getData()[0] = 0xA0;
        small.getSceneData (1)->getData()[0] = 0xA1;
        big.getSceneData (2)->getData()[0] = 0xB2;

        // A shorter source copies what it has and leaves the rest alone.
        big.copyFrom (small);
        EXPECT_EQ (big.getSceneData (0)->getData()[0], 0xA0);
        EXPECT_EQ (big.getSceneData (1)->getData()[0], 0xA1);
        EXPECT_EQ (big.getSceneData (2)->getData()[0], 0xB2);

        // A longer source fills the shorter target only.
        big.getSceneData (0)->getData()[0] = 0xC0;
        // Only the first two scenes of big are copied, and small still has two scenes.
        small.copyFrom (big);
        EXPECT_EQ (small.getSceneData (0)->getData()[0], 0xC0);
        EXPECT_EQ (small.size(), 2);
    }

    TEST (DataTest, DataCenterStartsCleanAndLooksUpScenes)
    {
        // true gives a Center with global data, checked just below to be non-null.
        Center center (true);
        EXPECT_EQ (center.getCurrentScene(), 0);
        EXPECT_FALSE (center.isModified());
        EXPECT_FALSE (center.globalModified);
        EXPECT_EQ (center.getFile(), juce::File());
        ASSERT_NE (center.getGlobalData(), nullptr);

        EXPECT_EQ (center.getSceneData (-1), nullptr);
        EXPECT_EQ (center.getSceneData (3), nullptr);

        center.setCurrentScene (2);
        EXPECT_EQ (center.getCurrentSceneData(), center.getSceneData (2));

        // The index is not checked: out of range simply finds no scene.
        center.setCurrentScene (7);
        EXPECT_EQ (center.getCurrentSceneData(), nullptr);

        center.setModified();
        EXPECT_TRUE (center.isModified());
        center.clearModified();
        EXPECT_FALSE (center.isModified());
    }

    TEST (DataTest, CreateSceneDataGivesIndependentDefaultBlocks)
    {
        Center center (false);
        // Each call gives a separate block in the default image; changing one leaves the other
        // untouched.
        auto first = center.createSceneData();
        auto second = center.createSceneData();
        ASSERT_NE (first, nullptr);
        ASSERT_NE (second, nullptr);

        first->getData()[0] = 0;
        EXPECT_EQ (bytesOf (*second), (Bytes { 0x10, 0x20, 0x30, 0x40 }));

        auto set = center.createSceneSet();
        EXPECT_EQ (set->size(), 3);
    }

    TEST (DataTest, ResetRestoresFactoryDataClearsFlagsAndFileButKeepsTheScene)
    {
        // Runs once without and once with global data; the global checks are skipped when
        // getGlobalData returns null.
        for (const bool withGlobal : { false, true })
        {
            Center center (withGlobal);
            center.getSceneData (1)->getData()[0] = 0;
            if (auto* global = center.getGlobalData())
                global->getData()[0] = 0;

            center.setCurrentScene (1);
            center.setModified();
            center.globalModified = true;
            center.setFile (juce::File ("/tmp/some.tolvin_set"));

            // reset restores the default images, clears both modified flags and the file, but
            // keeps current scene 1.
            center.reset();

            EXPECT_EQ (bytesOf (*center.getSceneData (1)), (Bytes { 0x10, 0x20, 0x30, 0x40 }));
            if (auto* global = center.getGlobalData())
            {
                EXPECT_EQ (bytesOf (*global), (Bytes { 0x01, 0x02, 0x03 }));
            }

            EXPECT_FALSE (center.isModified());
            EXPECT_FALSE (center.globalModified);
            EXPECT_EQ (center.getFile(), juce::File());
            EXPECT_EQ (center.getCurrentScene(), 1);
        }
    }

    TEST (DataTest, DeletingADataCenterDeletesEveryBlockOnce)
    {
        // liveBlocks counts blocks currently alive. A Center with global data must add exactly
        // four and remove all four when it goes out of scope.
        const int before = liveBlocks;
        {
            Center center (true);
            EXPECT_EQ (liveBlocks, before + 4);
        }
        EXPECT_EQ (liveBlocks, before);
    }
}
