/*
 * Checks the tables that map a (controller type, controller index, parameter position) address to
 * a ParameterTableEntry, which describes a bit field in a scene data block. readParameterValue and
 * writeParameterValue apply a row's offset, shift, mask and bias. StandardParameterTable moves a
 * type's rows into each controller's block using a base offset and a stride. ParameterTableAccess
 * binds a table to a model id and an optional StringTable to read and write values, build and
 * apply ParameterBlockData, and look up names and value texts. A missing row, an out-of-range
 * offset or null data gives zero or empty text and writes nothing.
 */
#include "core/data/ParameterTable.h"
#include "core/resources/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

namespace
{
    // A block of any size, all bytes zero unless a test sets them.
    class Block : public SceneData
    {
    public:
        explicit Block (int size) : bytes ((size_t) size, 0) {}
        // The size is fixed at construction; initialise zeroes every byte.
        int getSize() const override { return (int) bytes.size(); }
        juce::uint8* getData() override { return bytes.data(); }
        const juce::uint8* getData() const override { return bytes.data(); }
        void initialise() override { std::fill (bytes.begin(), bytes.end(), juce::uint8 (0)); }

    private:
        std::vector<juce::uint8> bytes;
    };

    // Builds an entry with id 0 and the value list Value for a field at the given byte offset,
    // shift, mask and bias.
    ParameterTableEntry row (int offset, int shift, int mask, int bias = 0, int minValue = 0, int maxValue = 127)
    {
        return { 0, offset, shift, mask, minValue, maxValue, bias, 1, "Value" };
    }
}

TEST (ParameterTableTest, ValueArithmeticMasksShiftsAndBiasesWithoutClamping)
{
    struct Case
    {
        const char* what;
        ParameterTableEntry entry;
        juce::uint8 before;
        int written;
        juce::uint8 after;
        int readBack;
    };

    // First case: 0xA5 & ~(7 << 4) = 0x85, then 0x85 | (5 << 4) = 0xD5, and reading shifts right
    // by 4 and masks with 7 to give 5. With bias 64, 200 is stored as (200 + 64) & 0xFF = 8 and
    // read back as 8 - 64 = -56; the limits are not applied. At shift 7, 3 << 7 = 0x180, of which
    // only 0x80 fits the byte, so reading gives 1.
    const Case cases[] = {
        // clang-format off
        { "3-bit field at shift 4 keeps the other bits",  row (0, 4, 7),           0xA5, 5,   0xD5, 5 },
        { "2-bit field at shift 3, value 2",              row (0, 3, 3),           0x00, 2,   0x10, 2 },
        { "2-bit field at shift 3, 5 is masked to 1",     row (0, 3, 3),           0xFF, 5,   0xEF, 1 },
        { "low nibble keeps bits 4-7",                    row (0, 0, 15),          0xA3, 9,   0xA9, 9 },
        { "bias 64 stores -12 as 52",                     row (0, 0, 0xFF, 64, -12, 12), 0x00, -12, 52, -12 },
        { "bias 64 stores 12 as 76",                      row (0, 0, 0xFF, 64, -12, 12), 0x00, 12,  76, 12 },
        { "bias 64: 200 wraps to 8, not clamped to 12",   row (0, 0, 0xFF, 64, -12, 12), 0x00, 200, 8,  -56 },
        { "whole byte: 300 masked to 44, max ignored",    row (0, 0, 0xFF),        0x00, 300, 44,  44 },
        { "7-bit field: -1 masked to 127",                row (0, 0, 0x7F),        0x80, -1,  0xFF, 127 },
        { "bits shifted past bit 7 are lost",             row (0, 7, 3),           0x00, 3,   0x80, 1 },
        { "the largest int wraps like any other value",   row (0, 0, 0xFF, 64, -12, 12), 0x00, std::numeric_limits<int>::max(), 63, -1 },
        // clang-format on
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Block block (2);
        block.getData()[0] = c.before;
        block.getData()[1] = 0x5A;

        // Byte 1 holds 0x5A as a sentinel, to show the write stays within the row's byte.
        writeParameterValue (block, c.entry, c.written);
        EXPECT_EQ (block.getData()[0], c.after);
        EXPECT_EQ (block.getData()[1], 0x5A); // never touches another byte
        EXPECT_EQ (readParameterValue (block, c.entry), c.readBack);
    }
}

TEST (ParameterTableTest, BiasedReadsAreSignedAndTheByteIsReadUnsigned)
{
    Block block (1);
    const auto transpose = row (0, 0, 0xFF, 64, -12, 12);

    // A zero byte with bias 64 reads as 0 - 64 = -64. With mask 0xFF and no bias, 0xFF reads as
    // 255, not -1.
    EXPECT_EQ (readParameterValue (block, transpose), -64);
    block.getData()[0] = 64;
    EXPECT_EQ (readParameterValue (block, transpose), 0);
    block.getData()[0] = 0xFF;
    EXPECT_EQ (readParameterValue (block, row (0, 0, 0xFF)), 255);
}

TEST (ParameterTableTest, ARowOutsideTheBlockReadsZeroAndWritesNothing)
{
    Block block (2);
    block.getData()[0] = 0x11;
    block.getData()[1] = 0x22;

    // Offsets 2 and 100 lie past the two-byte block, and -1 lies before it.
    for (const int offset : { 2, 100, -1 })
    {
        SCOPED_TRACE (offset);
        EXPECT_EQ (readParameterValue (block, row (offset, 0, 0xFF)), 0);
        writeParameterValue (block, row (offset, 0, 0xFF), 7);
        EXPECT_EQ (block.getData()[0], 0x11);
        EXPECT_EQ (block.getData()[1], 0x22);
    }
}

//==============================================================================
namespace
{
    // Type 0: one controller with absolute offsets. Type 1: 25 keys, base 24,
    // stride 8, the CC number in byte 1 of each key's block. Type 2: declared
    // but without rows.
    const ParameterTableEntry commonRows[] = {
        // clang-format off
        { 10, 0, 0, 0xFF, -12, 12, 64, 1, "Value" },      // transpose
        { 11, 1, 4, 7,    0,   7,  0,  3, "Curve" },
        { 12, 1, 0, 15,   0,   15, 0,  1, "Value" },
        // clang-format on
    };

    const ParameterTableEntry keyRows[] = {
        { 20, 0, 0, 0xFF, 0, 2, 0, 3, "KeyMode" },
        { 21, 1, 0, 0xFF, 0, 127, 0, 1, "Value" },
    };

    // 24 bytes of common data, then 25 key blocks of 8 bytes each: 224 bytes.
    constexpr int imageSize = 24 + 25 * 8;

    class TestTable : public StandardParameterTable
    {
    public:
        // Each type entry gives its rows, number of controllers, base offset and stride; type 2
        // has neither rows nor controllers.
        TestTable()
            : StandardParameterTable ({ { commonRows, 1, 0, 0 },
                                        { keyRows, 25, 24, 8 },
                                        { {}, 0, 0, 0 } })
        {
        }
    };
}

TEST (ParameterTableTest, LookupMovesTheRowToTheControllersBlock)
{
    TestTable table;
    ParameterTableEntry found;

    // The third argument is the row's position in the type's list, not its id: position 1 of the
    // key rows has id 21.
    ASSERT_TRUE (table.findEntry (found, 1, 5, 1));
    EXPECT_EQ (found.byteOffset, 24 + 5 * 8 + 1); // key 5's CC number: byte 65
    EXPECT_EQ (found.id, 21);
    EXPECT_EQ (found.maxValue, 127);
    EXPECT_EQ (found.valueListName, "Value");

    // Type 0 has base 0 and stride 0, so row 1 (id 11) keeps offset 1 and shift 4.
    ASSERT_TRUE (table.findEntry (found, 0, 0, 1));
    EXPECT_EQ (found.byteOffset, 1);
    EXPECT_EQ (found.bitShift, 4);

    // The table's own rows are not moved by a lookup.
    ASSERT_TRUE (table.findEntry (found, 1, 0, 1));
    // 24 + 0 * 8 + 1 = 25, unaffected by the earlier move to 65.
    EXPECT_EQ (found.byteOffset, 25);
}

TEST (ParameterTableTest, LookupFindsNoRowOutsideTheModel)
{
    TestTable table;
    EXPECT_EQ (table.getNumControllerTypes(), 3);
    EXPECT_EQ (table.getNumControllers (1), 25);
    EXPECT_EQ (table.getNumParameters (1), 2);
    // Types outside 0..2 report zero controllers and zero parameters.
    EXPECT_EQ (table.getNumControllers (3), 0);
    EXPECT_EQ (table.getNumParameters (-1), 0);

    struct Address
    {
        int type, index, id;
    };
    // Covers unknown types, key indexes 25 and -1, row position 2 of the two key rows, index 1 of
    // a one-controller type, row -1, and type 2, which has no rows.
    const Address missing[] = { { 3, 0, 0 }, { -1, 0, 0 }, { 1, 25, 0 }, { 1, -1, 0 }, { 1, 0, 2 }, { 0, 1, 0 }, { 0, 0, -1 }, { 2, 0, 0 } };

    for (const auto& a : missing)
    {
        SCOPED_TRACE (juce::String (a.type) + "/" + juce::String (a.index) + "/" + juce::String (a.id));
        // A failed lookup must leave the output entry as it was, checked through the sentinel 99
        // and its text.
        ParameterTableEntry out { 99, 99, 0, 0, 0, 0, 0, 0, "untouched" };
        EXPECT_FALSE (table.findEntry (out, a.type, a.index, a.id));
        EXPECT_EQ (out.id, 99);
        EXPECT_EQ (out.valueListName, "untouched");
    }
}

TEST (ParameterTableTest, ATypeThatIgnoresTheIndexFindsItsRowsForEveryIndex)
{
    // Type 0 is a gap in the type numbers; type 1 looks at no index.
    const StandardParameterTable table ({ { {}, 0, 0, 0 },
                                          { commonRows, 1, 0, 0, IndexPolicy::ignored } });
    ParameterTableEntry found;

    // With IndexPolicy::ignored, any index, even -1, finds the rows at their own offsets.
    for (const int index : { 0, 5, -1 })
    {
        SCOPED_TRACE (index);
        ASSERT_TRUE (table.findEntry (found, 1, index, 1));
        EXPECT_EQ (found.byteOffset, 1);
    }

    // Position 3 is past the three common rows, and type 0 has no rows.
    EXPECT_FALSE (table.findEntry (found, 1, 0, 3));
    EXPECT_FALSE (table.findEntry (found, 0, 0, 0));
    EXPECT_EQ (table.getNumControllers (1), 1);
    EXPECT_EQ (table.getNumParameters (0), 0);
}

TEST (ParameterTableTest, AccessAnswersZeroAndWritesNothingWithoutARow)
{
    TestTable table;
    // 12 is the model id written into blocks this access builds and required of blocks it applies.
    ParameterTableAccess access (table, 12);
    Block block (imageSize);
    std::fill_n (block.getData(), imageSize, juce::uint8 (0x33));

    // The key type has two rows, so position 5 has none and reads 0, although every byte is 0x33.
    EXPECT_EQ (access.getRawValue (&block, 1, 0, 5), 0);
    EXPECT_EQ (access.getMinValue (1, 0, 5), 0);
    EXPECT_EQ (access.getMaxValue (1, 0, 5), 0);
    EXPECT_EQ (access.getRawValue (nullptr, 0, 0, 0), 0);

    // Key index 25, type 4 and null data each lack a row or a block, so nothing is written.
    access.setRawValue (&block, 1, 25, 0, 1);
    access.setRawValue (&block, 4, 0, 0, 1);
    access.setRawValue (nullptr, 0, 0, 0, 1);
    EXPECT_TRUE (std::all_of (block.getData(), block.getData() + imageSize, [] (auto b) { return b == 0x33; }));

    // The limits come from the transpose row: -12 and 12.
    EXPECT_EQ (access.getMinValue (0, 0, 0), -12);
    EXPECT_EQ (access.getMaxValue (0, 0, 0), 12);
}

TEST (ParameterTableTest, AccessReadsAndWritesThroughTheStride)
{
    TestTable table;
    ParameterTableAccess access (table, 12);
    Block block (imageSize);

    // Key 5, row 1 is byte 24 + 5 * 8 + 1 = 65; key 4 shares no byte with it.
    access.setRawValue (&block, 1, 5, 1, 74);
    EXPECT_EQ (block.getData()[65], 74);
    EXPECT_EQ (access.getRawValue (&block, 1, 5, 1), 74);
    EXPECT_EQ (access.getRawValue (&block, 1, 4, 1), 0);

    // Transpose is biased by 64, so -3 is stored as 61 and read back as -3.
    access.setRawValue (&block, 0, 0, 0, -3);
    EXPECT_EQ (block.getData()[0], 61);
    EXPECT_EQ (access.getRawValue (&block, 0, 0, 0), -3);
}

TEST (ParameterTableTest, ParameterBlocksFollowTheBlockOrderAndTheModel)
{
    TestTable table;
    ParameterTableAccess access (table, 12);
    Block scene (imageSize), defaults (imageSize);
    // Pairs are emitted in this order of row positions: row 1 first, then row 0.
    const std::array<int, 2> keyOrder { 1, 0 };

    access.setRawValue (&scene, 1, 3, 0, 2);
    access.setRawValue (&scene, 1, 3, 1, 100);

    const ParameterInformation key3 (4, 1, 3);
    // The block takes model 12 from the access and edit type 4, type 1 and index 3 from key3. Each
    // pair's id is the row position, not the table's id field.
    const auto block = access.getParameterBlock (&scene, key3, keyOrder);
    EXPECT_EQ (block.modelId, 12);
    EXPECT_EQ (block.editType, 4);
    EXPECT_EQ (block.sourceControllerType, 1);
    EXPECT_EQ (block.sourceControllerIndex, 3);
    ASSERT_EQ (block.size(), 2);
    ParameterPair pair;
    block.getPair (pair, 0);
    EXPECT_EQ (pair.parameterId, 1);
    EXPECT_EQ (pair.value, 100);
    block.getPair (pair, 1);
    EXPECT_EQ (pair.parameterId, 0);
    EXPECT_EQ (pair.value, 2);

    // Without data the block stays default.
    const auto none = access.getParameterBlock (nullptr, key3, keyOrder);
    EXPECT_EQ (none.modelId, 0);
    EXPECT_EQ (none.size(), 0);

    // The values land on the target controller, not on the block's source.
    const ParameterInformation key7 (4, 1, 7);
    // Writes row 1 = 100 and row 0 = 2 into key 7's bytes, although the block names key 3 as its
    // source.
    access.setParameterBlock (&scene, key7, block);
    EXPECT_EQ (access.getRawValue (&scene, 1, 7, 0), 2);
    EXPECT_EQ (access.getRawValue (&scene, 1, 7, 1), 100);

    // A block of another model changes nothing.
    auto foreign = block;
    foreign.modelId = 13;
    const ParameterInformation key9 (4, 1, 9);
    // Model 13 does not match the access's 12, so key 9 keeps 0.
    access.setParameterBlock (&scene, key9, foreign);
    EXPECT_EQ (access.getRawValue (&scene, 1, 9, 1), 0);

    // Initialising copies the block-order ids from the defaults only.
    access.setRawValue (&defaults, 1, 7, 1, 60);
    access.setRawValue (&defaults, 1, 7, 0, 1);
    const std::array<int, 1> ccOnly { 1 };
    // Only row 1 is listed, so key 7 takes 60 from the defaults and keeps row 0 at 2; the 1 set in
    // defaults is not copied.
    access.initialiseParameterBlock (&scene, key7, defaults, ccOnly);
    EXPECT_EQ (access.getRawValue (&scene, 1, 7, 1), 60);
    EXPECT_EQ (access.getRawValue (&scene, 1, 7, 0), 2);
}

TEST (ParameterTableTest, NamesAndValueTextsComeFromTheRowsLists)
{
    // Item numbers are controller types under ControllerNames and table ids (10, 21) under
    // ParameterNames. Under each row's value list section, such as Value or KeyMode, they are
    // values.
    auto document = juce::parseXML ("<Strings Language=\"en\">"
                                    "<ControllerNames><Item_0 Text=\"Common\"/><Item_1 Text=\"Key\"/></ControllerNames>"
                                    "<ParameterNames><Item_10 Text=\"Transpose\"/><Item_21 Text=\"CC Number\"/></ParameterNames>"
                                    "<Value><Item_0 Text=\"0\"/><Item_1 Text=\"1\"/><Item_12 Text=\"12\"/><Item_74 Text=\"74\"/></Value>"
                                    "<KeyMode><Item_0 Text=\"Note\"/><Item_1 Text=\"CC\"/></KeyMode>"
                                    "</Strings>");
    const StringTable strings (std::move (document));
    TestTable table;
    // Names and texts come from strings; an access built without it gives empty text everywhere,
    // as checked at the end.
    const ParameterTableAccess access (table, 12, &strings);

    EXPECT_EQ (access.getControllerName (1), "Key");
    EXPECT_EQ (access.getControllerName (-1), "");
    EXPECT_EQ (access.getParameterName (0, 0, 0), "Transpose");
    // Index 24 is the last of the 25 keys; 25 is out of range and gives an empty name.
    EXPECT_EQ (access.getParameterName (1, 24, 1), "CC Number");
    EXPECT_EQ (access.getParameterName (1, 25, 1), "");

    // A transpose value of -1 has no item; 12 is "12".
    EXPECT_EQ (access.getValueText (0, 0, 0, -1), "");
    EXPECT_EQ (access.getValueText (0, 0, 0, 12), "12");
    // Key row 0 uses the KeyMode list: value 1 is CC, and 2 has no item.
    EXPECT_EQ (access.getValueText (1, 0, 0, 1), "CC");
    EXPECT_EQ (access.getValueText (1, 0, 0, 2), "");
    // Row 5 does not exist, so there is no list to look in.
    EXPECT_EQ (access.getValueText (1, 0, 5, 0), "");

    Block scene (imageSize);
    access.setRawValue (&scene, 1, 5, 1, 74);
    EXPECT_EQ (access.getCurrentValueText (&scene, 1, 5, 1), "74");
    // Without data the value reads as 0, which gives KeyMode item 0.
    EXPECT_EQ (access.getCurrentValueText (nullptr, 1, 0, 0), "Note");

    // Without strings every text is empty.
    const ParameterTableAccess mute (table, 12);
    EXPECT_EQ (mute.getControllerName (0), "");
    EXPECT_EQ (mute.getParameterName (0, 0, 0), "");
    EXPECT_EQ (mute.getValueText (0, 0, 0, 12), "");
}
