/*
 * Checks the shared colour table: it holds exactly fourteen colours in a fixed order, indexing it
 * by currentScene gives the expected colour, and every getInstance call returns the same object.
 */
#include "gui/lookandfeel/ColorTable.h"

#include <gtest/gtest.h>

TEST (ColorTableTest, HoldsTheFourteenThemeColoursByPosition)
{
    const juce::uint32 expected[] = { 0xff646464, 0xff2d2d2d, 0xff1a1a1a, 0xffa2b334, 0xff1a1a1a,
                                      0xffffffff, 0xff42a2c8, 0xffffffff, 0xffdce442, 0xffdce442,
                                      0xff2d2d2d, 0xff000000, 0xff404040, 0xffff0000 };

    const auto* table = ColorTable::getInstance();
    ASSERT_NE (table, nullptr);
    ASSERT_EQ (table->colours.size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (table->colours[i].getARGB(), expected[i]) << "position " << i;

    EXPECT_EQ ((*table)[ColorTable::currentScene].getARGB(), 0xffdce442u);
    EXPECT_EQ (ColorTable::getInstance(), table);
}
