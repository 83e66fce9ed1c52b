/*
 * Checks the Q2010 scene parameter table on its own, without an accessor or strings. The first
 * test checks the shape (controllers and parameters for each of types 0-3, nothing outside), and
 * checks that each row is one whole byte of the 256-byte scene with no byte used twice. The second
 * checks sample rows' bytes, ids, ranges, biases and lists, and checks that coordinates past any
 * edge are not found.
 */
#include "models/q2010/Q2010SceneParameterTable.h"

#include <gtest/gtest.h>

#include <array>

// The factory image, files, dumps and commands of the model are the contract
// suite's; here are the Q2010's own table rows.

namespace q2010_scene_data_test
{
    TEST (Q2010SceneDataTest, TableShapeAndEveryRowInsideTheScene)
    {
        Q2010SceneParameterTable table;
        // Types 0-3 exist; 4 and -1 are listed below to prove that out-of-range types report
        // nothing.
        EXPECT_EQ (table.getNumControllerTypes(), 4);

        const struct
        {
            int type, controllers, parameters;
        } shapes[] {
            { 0, 1, 3 },
            { 1, 1, 3 },
            { 2, 1, 5 },
            { 3, 25, 5 },
            { 4, 0, 0 },
            { -1, 0, 0 },
        };
        for (const auto& s : shapes)
        {
            SCOPED_TRACE (s.type);
            EXPECT_EQ (table.getNumControllers (s.type), s.controllers);
            EXPECT_EQ (table.getNumParameters (s.type), s.parameters);
        }

        // Every parameter of every controller is a whole byte of the image, and
        // no two controllers share a byte.
        std::array<int, 256> owners {};
        // owners counts claims per byte offset over every row the table reports.
        for (int type = 0; type < 4; ++type)
            for (int index = 0; index < table.getNumControllers (type); ++index)
                for (int id = 0; id < table.getNumParameters (type); ++id)
                {
                    SCOPED_TRACE (juce::String (type) + "/" + juce::String (index) + "/" + juce::String (id));
                    ParameterTableEntry row;
                    ASSERT_TRUE (table.findEntry (row, type, index, id));
                    ASSERT_GE (row.byteOffset, 0);
                    ASSERT_LT (row.byteOffset, 256);
                    EXPECT_EQ (row.bitShift, 0);
                    EXPECT_EQ (row.mask, 0xff);
                    // The count before the increment must be 0, so any byte claimed twice fails
                    // here.
                    EXPECT_EQ (owners[(size_t) row.byteOffset]++, 0);
                }

        // Bytes 0-2, 8-10, the Mod key and 25 keys of 5 bytes.
        int covered = 0;
        for (auto n : owners)
            covered += n;
        // Summing the counts gives the row total, 136.
        EXPECT_EQ (covered, 3 + 3 + 5 + 25 * 5);
    }

    TEST (Q2010SceneDataTest, LookupMovesKeyRowsToTheirBlock)
    {
        Q2010SceneParameterTable table;
        ParameterTableEntry row;

        const struct
        {
            int type, index, id, byte, rowId, min, max, bias;
            const char* list;
        } rows[] {
            // clang-format off
            { 0, 0, 0,   0,  0,   0,  15,  0, "Value" },
            { 0, 0, 2,   2,  2,   0,   3,  0, "PitchBendSpeed" },
            { 1, 0, 0,   8,  3, -12,  12, 64, "Value" },
            { 1, 0, 1,   9,  4,   0,   3,  0, "VelocityCurve" },
            { 1, 0, 2,  10,  5,   0, 127,  0, "Value" },
            { 2, 0, 0,  16,  6,   0,   1,  0, "AssignType" },
            { 2, 0, 4,  20, 10,   0, 127,  0, "Value" },
            { 3, 5, 1,  65,  7,   0, 127,  0, "Value" },            // 24 + 5 * 8 + 1
            { 3, 24, 2, 218,  8,   0,   1,  0, "ButtonBehavior" },
            { 3, 24, 4, 220, 10,   0, 127,  0, "Value" },
            // clang-format on
        };
        for (const auto& r : rows)
        {
            SCOPED_TRACE (juce::String (r.type) + "/" + juce::String (r.index) + "/" + juce::String (r.id));
            // Key rows carry the Mod key's row ids with the byte moved into the key's 8-byte block
            // at 24 + 8 × index; e.g. key 5, id 1 → 65.
            ASSERT_TRUE (table.findEntry (row, r.type, r.index, r.id));
            EXPECT_EQ (row.byteOffset, r.byte);
            EXPECT_EQ (row.id, r.rowId);
            EXPECT_EQ (row.minValue, r.min);
            EXPECT_EQ (row.maxValue, r.max);
            EXPECT_EQ (row.bias, r.bias);
            EXPECT_EQ (row.valueListName, r.list);
        }

        const struct
        {
            int type, index, id;
        } missing[] {
            { 2, 1, 0 },
            { 3, 25, 0 },
            { 3, -1, 0 },
            { 0, 0, 3 },
            { 1, 1, 0 },
            { 4, 0, 0 },
        };
        // Each case lies just past an edge: index, id or type too high, or index negative.
        for (const auto& m : missing)
            EXPECT_FALSE (table.findEntry (row, m.type, m.index, m.id)) << m.type << "/" << m.index << "/" << m.id;
    }
}
