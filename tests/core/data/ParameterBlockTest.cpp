/*
 * Checks ParameterBlockData, a list of (parameter id, value) pairs tagged with a model id, an edit
 * type and a source controller, and ParameterBlockSet, an ordered list of such blocks. The tests
 * cover pair access and copies, removal by position, and writing and reading XML with fixed tag
 * and attribute names. They also cover the clipboard form: the XML document as UTF-8 bytes
 * followed by a zero byte. Reading must cope with unknown elements, missing attributes, truncated
 * or foreign text and the stored reproducer inputs. Each case gives what can be read or an empty
 * set.
 */
#include "core/data/ParameterBlock.h"

#include "core/xml/HostileXml.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // Builds a block with the given header fields and adds the pairs in list order.
    ParameterBlockData makeBlock (int modelId, int editType, int type, int index, std::initializer_list<std::pair<int, int>> pairs)
    {
        ParameterBlockData block;
        block.modelId = modelId;
        block.editType = editType;
        block.sourceControllerType = type;
        block.sourceControllerIndex = index;
        for (const auto& [id, value] : pairs)
            block.addParameter (id, value);
        return block;
    }

    // Lists a block's pairs by position, so comparisons see both the values and their order.
    std::vector<std::pair<int, int>> pairsOf (const ParameterBlockData& block)
    {
        std::vector<std::pair<int, int>> result;
        ParameterPair pair;
        for (int i = 0; i < block.size(); ++i)
        {
            block.getPair (pair, i);
            result.emplace_back (pair.parameterId, pair.value);
        }
        return result;
    }

    juce::String textOf (const juce::MemoryBlock& data)
    {
        // Decodes exactly getSize() bytes; used to show the clipboard text when a comparison
        // fails.
        return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
    }
}

TEST (ParameterBlockTest, PairsAndCopies)
{
    auto block = makeBlock (13, 2, 3, 4, { { 0, 10 }, { 5, -7 } });
    ParameterPair pair (9, 9);
    // Position 2 is past the two pairs, so getPair overwrites the pair with 0, 0 instead of
    // leaving 9, 9.
    block.getPair (pair, 2);
    EXPECT_EQ (pair.parameterId, 0);
    EXPECT_EQ (pair.value, 0);

    const auto copy = block;
    // clearParameters removes the pairs but keeps modelId and the other header fields; the earlier
    // copy keeps its own pairs.
    block.clearParameters();
    EXPECT_EQ (block.size(), 0);
    EXPECT_EQ (block.modelId, 13);
    EXPECT_EQ (pairsOf (copy), (std::vector<std::pair<int, int>> { { 0, 10 }, { 5, -7 } }));
}

TEST (ParameterBlockTest, RemoveKeepsTheOrderOfTheRest)
{
    ParameterBlockSet set;
    for (int i = 0; i < 3; ++i)
        set.add (makeBlock (1, i, 0, 0, { { 0, i } }));

    // Positions 3 and -1 lie outside 0..2, so removing them changes nothing.
    set.remove (3);
    set.remove (-1);
    EXPECT_EQ (set.size(), 3);

    // Removing position 0 shifts the rest down in order: edit types 1 and 2 end up at positions 0
    // and 1.
    set.remove (0);
    ASSERT_EQ (set.size(), 2);
    ParameterBlockData block;
    set.get (block, 0);
    EXPECT_EQ (block.editType, 1);
    set.get (block, 1);
    EXPECT_EQ (block.editType, 2);
}

TEST (ParameterBlockTest, XmlUsesTheExactNamesAndSkipsEmptyBlocks)
{
    ParameterBlockSet set;
    set.add (makeBlock (13, 2, 3, 1, { { 0, 1 }, { 1, 2 }, { 2, 3 } }));
    // A block without pairs is left out of the XML, so the root gets only one child.
    set.add (makeBlock (13, 2, 3, 2, {}));

    const auto root = set.toXmlElement();
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("ParameterBlockSet"));
    EXPECT_EQ (root->getNumAttributes(), 0);
    ASSERT_EQ (root->getNumChildElements(), 1);

    const auto* element = root->getChildElement (0);
    EXPECT_TRUE (element->hasTagName ("ParameterBlock"));
    ASSERT_EQ (element->getNumAttributes(), 4);
    EXPECT_EQ (element->getAttributeName (0), "ParameterModelId");
    EXPECT_EQ (element->getAttributeName (1), "ParameterEditType");
    EXPECT_EQ (element->getAttributeName (2), "ParameterSourceControllerId");
    // Attribute names and their order must match exactly as written here.
    EXPECT_EQ (element->getAttributeName (3), "ParameterSourceCoutrollerIndex");
    EXPECT_EQ (element->getAttributeValue (3), "1");

    ASSERT_EQ (element->getNumChildElements(), 3);
    const auto* pair = element->getChildElement (2);
    EXPECT_TRUE (pair->hasTagName ("ParameterPair"));
    EXPECT_EQ (pair->getAttributeName (0), "ParameterId");
    EXPECT_EQ (pair->getAttributeName (1), "Value");
    EXPECT_EQ (pair->getAttributeValue (1), "3");

    // An empty set and an empty block produce no element at all.
    EXPECT_EQ (ParameterBlockSet().toXmlElement(), nullptr);
    EXPECT_EQ (ParameterBlockData().toXml(), nullptr);
}

TEST (ParameterBlockTest, XmlRoundTripKeepsBlockAndPairOrder)
{
    ParameterBlockSet set;
    set.add (makeBlock (13, 2, 3, 1, { { 4, 64 }, { 0, -12 }, { 2, 127 } }));
    set.add (makeBlock (12, 1, 0, 24, { { 1, 5 } }));
    set.add (makeBlock (7, 3, 2, 0, { { 9, 0 }, { 8, 1 } }));

    ParameterBlockSet back;
    // Reading replaces existing blocks instead of appending, so three remain, not four.
    back.add (makeBlock (1, 1, 1, 1, { { 1, 1 } })); // replaced by the read
    back.fromXmlElement (set.toXmlElement().get());

    ASSERT_EQ (back.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        ParameterBlockData expected, actual;
        set.get (expected, i);
        back.get (actual, i);
        EXPECT_EQ (actual.modelId, expected.modelId);
        EXPECT_EQ (actual.editType, expected.editType);
        EXPECT_EQ (actual.sourceControllerType, expected.sourceControllerType);
        EXPECT_EQ (actual.sourceControllerIndex, expected.sourceControllerIndex);
        // Pairs come back in written order, for example 4, 0, 2 in the first block, not sorted by
        // id.
        EXPECT_EQ (pairsOf (actual), pairsOf (expected));
    }
}

TEST (ParameterBlockTest, ReadingIgnoresStrangersAndDefaultsMissingAttributes)
{
    const auto xml = juce::parseXML ("<ParameterBlockSet>"
                                     "<Other ParameterModelId=\"5\"/>"
                                     "<ParameterBlock ParameterEditType=\"3\">"
                                     "<ParameterPair ParameterId=\"2\" Value=\"9\"/>"
                                     "<Noise/>"
                                     "<ParameterPair Value=\"4\"/>"
                                     "</ParameterBlock>"
                                     "</ParameterBlockSet>");
    ParameterBlockSet set;
    // The Other and Noise elements are skipped, and attributes missing from ParameterBlock read as
    // 0.
    set.fromXmlElement (xml.get());
    ASSERT_EQ (set.size(), 1);

    ParameterBlockData block;
    set.get (block, 0);
    EXPECT_EQ (block.modelId, 0); // no model accepts it
    EXPECT_EQ (block.editType, 3);
    // The second pair has no ParameterId, so it reads as id 0 with value 4.
    EXPECT_EQ (pairsOf (block), (std::vector<std::pair<int, int>> { { 2, 9 }, { 0, 4 } }));

    // Null changes nothing; another tag empties the set.
    set.fromXmlElement (nullptr);
    EXPECT_EQ (set.size(), 1);
    juce::XmlElement stranger ("Strings");
    set.fromXmlElement (&stranger);
    EXPECT_EQ (set.size(), 0);

    // A single block behaves the same way: a wrong tag leaves it with no pairs.
    block.fromXml (&stranger);
    EXPECT_EQ (block.size(), 0);
}

TEST (ParameterBlockTest, ClipboardTextIsTheDefaultDocumentEndingInCarriageReturnAndZero)
{
    ParameterBlockSet set;
    set.add (makeBlock (13, 2, 3, 0, { { 5, 64 }, { 6, 1 } }));

    // The framework's default format: header, empty line, two-space indents,
    // CR LF line ends, attributes wrapped once a line's attributes pass 60
    // characters (continuation aligned after the tag name).
    const char* const expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<ParameterBlockSet>\r\n"
        "  <ParameterBlock ParameterModelId=\"13\" ParameterEditType=\"2\" ParameterSourceControllerId=\"3\"\r\n"
        "                  ParameterSourceCoutrollerIndex=\"0\">\r\n"
        "    <ParameterPair ParameterId=\"5\" Value=\"64\"/>\r\n"
        "    <ParameterPair ParameterId=\"6\" Value=\"1\"/>\r\n"
        "  </ParameterBlock>\r\n"
        "</ParameterBlockSet>\r";

    // The expected text stops after the last CR. The byte after it must be zero, so the data is
    // one byte longer than the text.
    const auto data = set.toClipboardData();
    const auto length = std::strlen (expected);
    ASSERT_EQ (data.getSize(), length + 1); // as long as the document has characters
    EXPECT_EQ (std::memcmp (data.getData(), expected, length), 0) << textOf (data);
    EXPECT_EQ (static_cast<const char*> (data.getData())[length], 0);

    // Reading the data back gives the one block with its pairs in order.
    const auto back = ParameterBlockSet::fromClipboardData (data);
    ASSERT_EQ (back.size(), 1);
    ParameterBlockData block;
    back.get (block, 0);
    EXPECT_EQ (block.modelId, 13);
    EXPECT_EQ (pairsOf (block), (std::vector<std::pair<int, int>> { { 5, 64 }, { 6, 1 } }));
}

TEST (ParameterBlockTest, ClipboardTextThatHungThePasteGivesNothingAtOnce)
{
    for (const auto& reproducer : hostile_xml::reproducers())
    {
        SCOPED_TRACE (reproducer.name);
        // Each reproducer is read under this guard twice, once as given and once with a zero byte
        // appended; both reads must give an empty set.
        const hostile_xml::HangGuard guard (reproducer.name);

        auto terminated = reproducer.bytes;
        terminated.append ("", 1);
        EXPECT_EQ (ParameterBlockSet::fromClipboardData (reproducer.bytes).size(), 0);
        EXPECT_EQ (ParameterBlockSet::fromClipboardData (terminated).size(), 0);
    }
}

TEST (ParameterBlockTest, ClipboardEdgeCases)
{
    // Nothing to copy gives nothing for the clipboard.
    EXPECT_EQ (ParameterBlockSet().toClipboardData().getSize(), 0u);

    const auto read = [] (const juce::String& text, bool terminate) {
        // toRawUTF8 text is zero-terminated, so adding one to the byte count takes in the
        // terminator. Without it, the block ends right after the last character.
        juce::MemoryBlock data (text.toRawUTF8(), text.getNumBytesAsUTF8() + (terminate ? 1 : 0));
        return ParameterBlockSet::fromClipboardData (data).size();
    };

    const juce::String valid ("<ParameterBlockSet><ParameterBlock><ParameterPair/></ParameterBlock></ParameterBlockSet>");
    EXPECT_EQ (read (valid, true), 1);
    EXPECT_EQ (read (valid, false), 1); // no terminator: read to the end, not beyond
    EXPECT_EQ (read ("not xml at all", true), 0);
    // A truncated document gives no blocks.
    EXPECT_EQ (read ("<ParameterBlockSet><ParameterBlock>", true), 0);
    // Valid children under a foreign root are not read.
    EXPECT_EQ (read ("<Other><ParameterBlock><ParameterPair/></ParameterBlock></Other>", true), 0);
    // An empty data block gives an empty set.
    EXPECT_EQ (ParameterBlockSet::fromClipboardData ({}).size(), 0);

    // Bytes after the terminator are not part of the text.
    juce::MemoryBlock padded (valid.toRawUTF8(), valid.getNumBytesAsUTF8() + 1);
    // Read as text, these bytes would make the document invalid; the result of 1 shows reading
    // stops at the zero byte.
    padded.append ("<garbage", 8);
    EXPECT_EQ (ParameterBlockSet::fromClipboardData (padded).size(), 1);
}
