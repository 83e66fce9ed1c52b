/*
 * Checks that StringTable finds list items by their Item_N element names and counts every item
 * element in a list. It also checks that a missing list, item, table or resource gives empty text
 * or zero. The fixture acquires CVWBResource before each test and releases it after, so tables can
 * load by name from it. The last test runs without the fixture and expects nothing to load.
 */
#include "core/resources/StringTable.h"
#include "core/registry/ModelTraits.h"
#include "core/resources/CVWBResource.h"

#include <gtest/gtest.h>

namespace
{
    class StringTables : public ::testing::Test
    {
    protected:
        // The ASSERT in SetUp stops the test when no resource can be acquired, so lookups never
        // run against a missing resource. Each acquire is paired with the release in TearDown.
        void SetUp() override { ASSERT_NE (CVWBResource::acquire(), nullptr); }
        void TearDown() override { CVWBResource::release(); }
    };
}

TEST_F (StringTables, LookupInAList)
{
    auto root = juce::parseXML (R"(<Strings Language="en">
                                     <EditTypes><Item_0 Text="None"/><Item_1 Text="Common"/><Item_2/><Item_10 Text="Far"/></EditTypes>
                                     <ControllerNames/>
                                   </Strings>)");
    ASSERT_NE (root, nullptr);
    StringTable table (std::move (root));
    ASSERT_TRUE (table.isLoaded());

    EXPECT_EQ (table.getText ("EditTypes", 0), "None");
    EXPECT_EQ (table.getText ("EditTypes", 1), "Common");
    EXPECT_EQ (table.getText ("EditTypes", 2), ""); // no text
    EXPECT_EQ (table.getText ("EditTypes", 10), "Far"); // items are found by name
    EXPECT_EQ (table.getText ("EditTypes", 3), "");
    EXPECT_EQ (table.getText ("EditTypes", -1), "");
    EXPECT_EQ (table.getText ("ControllerNames", 0), "");
    EXPECT_EQ (table.getText ("NoSuchList", 0), "");

    // Item_2 has no Text but still counts, and Item_10 counts once, so four elements give 4, not
    // 11.
    EXPECT_EQ (table.getNumItems ("EditTypes"), 4);
    EXPECT_EQ (table.getNumItems ("ControllerNames"), 0);
    EXPECT_EQ (table.getNumItems ("NoSuchList"), 0);
}

TEST_F (StringTables, EveryModelTableLoads)
{
    // The tables the models name; the step sequencer names none.
    for (const auto* traits : model_traits::all)
    {
        if (traits->stringTable == nullptr)
            continue;

        const auto* name = traits->stringTable;
        SCOPED_TRACE (name);
        StringTable table (name);
        EXPECT_TRUE (table.isLoaded());
        // Index 99 is past every list here, so even a table that loads must give empty text for
        // it.
        EXPECT_EQ (table.getText ("ControllerNames", 99), "");
    }
}

TEST_F (StringTables, EmptyOrMissingTablesGiveNothing)
{
    for (auto* name : { "Q2151ParameterStrings", "Q2100ParameterStrings", "NoSuchTable" })
    {
        SCOPED_TRACE (name);
        StringTable table (name);
        EXPECT_FALSE (table.isLoaded());
        EXPECT_EQ (table.getText ("EditTypes", 0), "");
        EXPECT_EQ (table.getNumItems ("EditTypes"), 0);
    }
}

TEST (StringTablesWithoutResources, StayEmpty)
{
    // Without the fixture no resource is held, so the table cannot load and reports no items.
    ASSERT_EQ (CVWBResource::peek(), nullptr);
    StringTable table ("Q2010ParameterStrings");
    EXPECT_FALSE (table.isLoaded());
    EXPECT_EQ (table.getNumItems ("EditTypes"), 0);
}
