/*
 * Tests the image resource manager, which is acquired in SetUp and released in TearDown. Pictures
 * come from the resource object, which only some tests acquire. A picture is decoded on its first
 * request and then cached by name, while unknown or non-picture names give a null image that is
 * not cached. Further tests check the exact sizes callers lay out for and that every embedded PNG
 * decodes.
 */
#include "gui/lookandfeel/ImageResourceManager.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/ResourceIndex.h"

#include <gtest/gtest.h>

namespace
{
    class ImageResourceManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            manager = ImageResourceManager::acquire();
            ASSERT_NE (manager, nullptr);
        }

        void TearDown() override
        {
            ImageResourceManager::release();
            // The resource object is released only when it was acquired, so each acquire is
            // matched by exactly one release, and tests that never take it leave it alone.
            if (resourcesAcquired)
                CVWBResource::release();
        }

        void acquireResources()
        {
            // Only tests that need the resource object acquire it, because the first test checks
            // the manager while none is present.
            resourcesAcquired = CVWBResource::acquire() != nullptr;
            ASSERT_TRUE (resourcesAcquired);
        }

        ImageResourceManager* manager = nullptr;
        bool resourcesAcquired = false;
    };
} // namespace

TEST_F (ImageResourceManagerTest, GivesNothingWithoutTheResourceObject)
{
    // Null here shows that no resource object is live, so the failed lookup is due to its absence
    // and not to the name.
    ASSERT_EQ (CVWBResource::peek(), nullptr);
    EXPECT_FALSE (manager->getImage ("tab_on").isValid());
    EXPECT_EQ (manager->getNumCachedImages(), 0);
}

TEST_F (ImageResourceManagerTest, UnknownNameGivesNullImageAndIsNotCached)
{
    acquireResources();

    // Two attempts show that a failed lookup leaves no cached entry behind and fails the same way
    // each time.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_TRUE (manager->getImage ("NoSuchPicture").isNull()) << "attempt " << attempt;
        EXPECT_FALSE (manager->isCached ("NoSuchPicture"));
        EXPECT_EQ (manager->getNumCachedImages(), 0);
    }

    // A resource that exists but is no picture is not cached either.
    EXPECT_TRUE (manager->getImage ("LocalizableStrings").isNull());
    EXPECT_EQ (manager->getNumCachedImages(), 0);
}

TEST_F (ImageResourceManagerTest, DecodesOnceAndReturnsTheCachedPicture)
{
    acquireResources();

    const auto first = manager->getImage ("tab_enabled_edge_left");
    ASSERT_TRUE (first.isValid());
    EXPECT_TRUE (manager->isCached ("tab_enabled_edge_left"));
    EXPECT_EQ (manager->getNumCachedImages(), 1);

    const auto second = manager->getImage ("tab_enabled_edge_left");
    EXPECT_EQ (second.getPixelData(), first.getPixelData()) << "the same decoded picture, not a new one";
    EXPECT_EQ (manager->getNumCachedImages(), 1);
}

TEST_F (ImageResourceManagerTest, PicturesHaveTheSizesTheirUsersLayOutFor)
{
    acquireResources();

    struct Case
    {
        const char* name;
        int width, height;
    };
    // Exact widths and heights that the layouts depend on, so an asset replaced by one of another
    // size fails here.
    const Case cases[] = {
        { "tab_enabled_edge_left", 13, 32 },
        { "tab_enabled_edge_right", 13, 32 },
        { "tab_disabled_edge_left", 13, 32 },
        { "tab_disabled_edge_right", 13, 32 },
        { "tab_on", 115, 32 },
        { "tab_off", 115, 32 },
        { "AboutScreen", 281, 414 },
        { "BundleSoftwareBanner", 347, 53 },
        { "BundleSoftwareBannerOver", 347, 53 },
        { "q2150_tab_enabled_edge_left", 9, 30 },
        { "q2150_tab_enabled_edge_right", 9, 30 },
        { "q2150_product_image_top", 3498, 1225 },
        { "q2150_product_image_top_project_disabled", 3498, 1225 },
        { "q2010Panel", 680, 185 },
        { "q2030Panel", 714, 230 },
        { "Q2040Panel", 695, 185 },
        { "q2050Panel", 705, 185 },
        { "Q2080SmallImage", 240, 160 },
        { "q2090ListIcon", 135, 52 },
        { "q2110CalibrationPanel", 235, 154 },
        { "q2110CalibrationPointTopLeft", 107, 24 },
    };

    for (const auto& c : cases)
    {
        const auto image = manager->getImage (c.name);
        ASSERT_TRUE (image.isValid()) << c.name;
        EXPECT_EQ (image.getWidth(), c.width) << c.name;
        EXPECT_EQ (image.getHeight(), c.height) << c.name;
    }
}

TEST_F (ImageResourceManagerTest, EveryEmbeddedPngDecodes)
{
    acquireResources();

    int pictures = 0;
    for (const auto& resourceName : ResourceIndex::getAllNames())
    {
        // Embedded picture resources end in _png; dropping those four characters gives the name
        // getImage takes.
        if (! resourceName.endsWith ("_png"))
            continue;
        ++pictures;
        EXPECT_TRUE (manager->getImage (resourceName.dropLastCharacters (4)).isValid()) << resourceName;
    }
    // 3 per controller model (all but the step sequencer), Q2110's 3
    // calibration pictures, Q2150's list icon and 16 pictures of the editor
    // itself.
    EXPECT_EQ (pictures, 3 * (SupportedModels::numModels - 1) + 3 + 1 + 16);
}
