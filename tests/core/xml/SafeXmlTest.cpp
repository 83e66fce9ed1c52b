#include "core/xml/SafeXml.h"

#include "HostileXml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <limits>

namespace
{
    /** The processor time the calling thread has used so far. */
    double threadSeconds()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + (double) now.tv_nsec * 1e-9;
    }

    std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
    {
        return safe_xml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    std::unique_ptr<juce::XmlElement> parseBytes (std::initializer_list<unsigned char> bytes)
    {
        const std::vector<unsigned char> copy (bytes);
        return safe_xml::parse (copy.data(), copy.size());
    }

    juce::String repeated (const juce::String& text, int times)
    {
        juce::String result;
        for (int i = 0; i < times; ++i)
            result << text;
        return result;
    }

    juce::String nested (int depth)
    {
        return repeated ("<e>", depth) + repeated ("</e>", depth);
    }

    juce::String withAttributes (int count)
    {
        juce::String attributes;
        for (int i = 0; i < count; ++i)
            attributes << " a" << i << "=\"" << i << "\"";
        return "<r" + attributes + "/>";
    }

    // Elements r and c whose attributes have distinct names: count names in all.
    juce::String withDistinctAttributeNames (int count)
    {
        juce::String text ("<r>");
        for (int i = 0; i < count - 2; ++i)
        {
            if (i % safe_xml::maxAttributesPerElement == 0)
                text << (i == 0 ? "<c" : "/><c");
            text << " a" << i << "=\"\"";
        }
        return text + "/></r>";
    }

    // Elements r, n0 ... n(count - 2): count distinct names in all.
    juce::String withDistinctNames (int count)
    {
        juce::String children;
        for (int i = 0; i < count - 1; ++i)
            children << "<n" << i << "/>";
        return "<r>" + children + "</r>";
    }
}

TEST (SafeXml, TheInputsThatBrokeTheFrameworksParserAreReadOrRefusedAtOnce)
{
    const auto inputs = hostile_xml::reproducers();
    ASSERT_EQ (inputs.size(), 3u);

    const hostile_xml::HangGuard guard ("parsing the reproducers");

    // A processing instruction before text is well-formed: the text is kept.
    auto first = safe_xml::parse (inputs[0].bytes.getData(), inputs[0].bytes.getSize());
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->hasTagName ("a"));
    EXPECT_EQ (first->getAllSubText(), "b");
    EXPECT_EQ (first->getNumChildElements(), 1);

    // Invalid UTF-8 in an unclosed element, and a character reference cut
    // short at the end: neither is XML.
    for (size_t i = 1; i < inputs.size(); ++i)
    {
        SCOPED_TRACE (inputs[i].name);
        EXPECT_EQ (safe_xml::parse (inputs[i].bytes.getData(), inputs[i].bytes.getSize()), nullptr);
    }
}

TEST (SafeXml, WhatTheFrameworkWritesReadsBackAsTheSameTree)
{
    juce::XmlElement root ("Root");
    root.setAttribute ("Plain", "value");
    root.setAttribute ("Marks", "<&>\"' \t\r\n end");
    root.setAttribute ("Number", -2147483647);
    root.setAttribute ("Japanese", juce::String::fromUTF8 ("出力ポート"));
    auto* child = root.createNewChildElement ("Child");
    child->setAttribute ("Empty", "");
    child->addTextElement ("some text & more");
    child->createNewChildElement ("Grandchild")->setAttribute ("Value", "1");
    root.createNewChildElement ("Item-2.x_y");

    for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().withoutHeader() })
    {
        const auto text = root.toString (format);
        SCOPED_TRACE (text);
        const auto back = parseText (text);
        ASSERT_NE (back, nullptr);
        EXPECT_TRUE (back->isEquivalentTo (&root, false));
        EXPECT_EQ (back->getAttributeName (1), "Marks"); // document order
    }
}

TEST (SafeXml, TextCommentsInstructionsAndWhiteSpace)
{
    const auto root = parseText ("<?xml version=\"1.0\"?>\r\n<!-- before -->\r\n<r>\r\n  <a/>\r\n"
                                 "  x<!-- inside -->y<?pi data?>z\r\n  <![CDATA[<raw> & ]]>\r\n</r>\r\n<!-- after -->\r\n");
    ASSERT_NE (root, nullptr);

    // White space between elements is dropped; text, however interrupted
    // until the next element, is one text element with XML's line ends.
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_TRUE (root->getChildElement (0)->hasTagName ("a"));
    ASSERT_TRUE (root->getChildElement (1)->isTextElement());
    EXPECT_EQ (root->getChildElement (1)->getText(), "\n  xyz\n  <raw> & \n");
}

TEST (SafeXml, EncodingsAsXmlDefinesThem)
{
    // UTF-8 with a byte-order mark, UTF-16 little-endian with one, and a
    // declared ISO-8859-1 document: each gives "Aé" as the attribute.
    const auto utf8 = parseBytes ({ 0xef, 0xbb, 0xbf, '<', 'r', ' ', 'v', '=', '"', 'A', 0xc3, 0xa9, '"', '/', '>' });
    const auto utf16 = parseBytes ({ 0xff, 0xfe, '<', 0, 'r', 0, ' ', 0, 'v', 0, '=', 0, '"', 0, 'A', 0, 0xe9, 0, '"', 0, '/', 0, '>', 0 });
    const char latin1Text[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"A\xe9\"/>";
    const auto latin1 = safe_xml::parse (latin1Text, sizeof (latin1Text) - 1);

    for (auto* root : { utf8.get(), utf16.get(), latin1.get() })
    {
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getStringAttribute ("v"), juce::String::fromUTF8 ("A\xc3\xa9"));
    }
}

TEST (SafeXml, DocumentsThatAreRefused)
{
    const char* const refused[] = {
        "",
        "   ",
        "not xml",
        "<r>",
        "<r></s>", // the framework's parser took any end tag
        "<r a=\"1\" a=\"2\"/>",
        "<r a=1/>",
        "<r>&unknown;</r>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r>&amp</r>",
        "<r/><r/>",
        "<r/>junk",
        "<r><</r>",
        "<r>\xc3</r>",
        "<r v=\"\xff\"/>",
        // No document types: no entity expansion, nothing read from elsewhere.
        "<!DOCTYPE r><r/>",
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
        "<!DOCTYPE r SYSTEM \"/etc/passwd\"><r/>",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;</r>",
        "<?xml version=\"1.0\" encoding=\"x-unknown\"?><r/>",
    };

    for (auto* text : refused)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (safe_xml::parse (text, std::strlen (text)), nullptr);
    }

    EXPECT_EQ (safe_xml::parse (nullptr, 0), nullptr);
    EXPECT_EQ (safe_xml::parse (nullptr, 5), nullptr);

    // A zero byte inside the given range is not text.
    const char withZero[] = "<r>a\0b</r>";
    EXPECT_EQ (safe_xml::parse (withZero, sizeof (withZero) - 1), nullptr);
}

TEST (SafeXml, LimitsAreTakenUpToTheirValueAndRefusedBeyond)
{
    struct Case
    {
        const char* name;
        juce::String atLimit, beyond;
    };
    const Case cases[] = {
        { "depth", nested (safe_xml::maxDepth), nested (safe_xml::maxDepth + 1) },
        { "attributes", withAttributes (safe_xml::maxAttributesPerElement), withAttributes (safe_xml::maxAttributesPerElement + 1) },
        // The element's name counts too.
        { "names", withDistinctNames (safe_xml::maxDistinctNames), withDistinctNames (safe_xml::maxDistinctNames + 1) },
        { "attribute names", withDistinctAttributeNames (safe_xml::maxDistinctNames), withDistinctAttributeNames (safe_xml::maxDistinctNames + 1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NE (parseText (c.atLimit), nullptr);
        EXPECT_EQ (parseText (c.beyond), nullptr);
    }

    // Size: padding after the root is allowed white space.
    const juce::String document ("<r/>");
    juce::MemoryBlock largest (safe_xml::maxDocumentBytes, true);
    largest.fillWith (' ');
    largest.copyFrom (document.toRawUTF8(), 0, document.getNumBytesAsUTF8());
    EXPECT_NE (safe_xml::parse (largest.getData(), largest.getSize()), nullptr);
    largest.append (" ", 1);
    EXPECT_EQ (safe_xml::parse (largest.getData(), largest.getSize()), nullptr);
}

TEST (SafeXml, ManyChildrenAreReadInLinearTimeAndKeepTheirOrder)
{
    // Appending each child to the framework's list would walk the list each
    // time: one document would then cost eight times as much as eight
    // documents of an eighth of its children each; read in linear time, the
    // two cost the same. Measured in the thread's own processor time, which
    // other programs on a busy machine do not stretch, and the least of a
    // few turns taken in alternation, so that a turn slowed by the first
    // touch of fresh memory or by a neighbour on the processor does not count.
    auto document = [] (int count) {
        juce::MemoryOutputStream text;
        text << "<r>";
        for (int i = 0; i < count; ++i)
            text << "<c v=\"" << i << "\"/>";
        text << "</r>";
        return text.getMemoryBlock();
    };
    auto secondsToParse = [] (const juce::MemoryBlock& text, int times) {
        const auto start = threadSeconds();
        for (int i = 0; i < times; ++i)
            EXPECT_NE (safe_xml::parse (text.getData(), text.getSize()), nullptr);
        return threadSeconds() - start;
    };

    const int count = 40000;
    const auto whole = document (count);
    const auto eighth = document (count / 8);
    auto wholeSeconds = std::numeric_limits<double>::max(), eighthsSeconds = wholeSeconds;
    for (int turn = 0; turn < 3; ++turn)
    {
        eighthsSeconds = std::min (eighthsSeconds, secondsToParse (eighth, 8));
        wholeSeconds = std::min (wholeSeconds, secondsToParse (whole, 1));
    }
    EXPECT_LT (wholeSeconds / eighthsSeconds, 3.0) << "one document took " << wholeSeconds << " s, eight of an eighth "
                                                   << eighthsSeconds << " s";

    const auto root = safe_xml::parse (whole.getData(), whole.getSize());
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumChildElements(), count);

    int expected = 0;
    for (auto* child : root->getChildIterator())
        if (child->getIntAttribute ("v") != expected++)
            FAIL() << "child " << expected - 1 << " out of order";
}

TEST (SafeXml, Files)
{
    const juce::TemporaryFile temporary;
    const auto& file = temporary.getFile();

    EXPECT_EQ (safe_xml::parseFile (file), nullptr); // missing

    ASSERT_TRUE (file.replaceWithText ("<r v=\"1\"/>"));
    const auto root = safe_xml::parseFile (file);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getIntAttribute ("v"), 1);

    for (const auto& reproducer : hostile_xml::reproducers())
    {
        SCOPED_TRACE (reproducer.name);
        const hostile_xml::HangGuard guard (reproducer.name);
        ASSERT_TRUE (file.replaceWithData (reproducer.bytes.getData(), reproducer.bytes.getSize()));
        const auto parsed = safe_xml::parseFile (file);
        EXPECT_EQ (parsed != nullptr, reproducer.bytes.getSize() == 13); // only the first is XML
    }

    // Too large: refused without being read as a document.
    juce::MemoryBlock large (safe_xml::maxDocumentBytes + 1, true);
    large.fillWith (' ');
    large.copyFrom ("<r/>", 0, 4);
    ASSERT_TRUE (file.replaceWithData (large.getData(), large.getSize()));
    EXPECT_EQ (safe_xml::parseFile (file), nullptr);

    EXPECT_EQ (safe_xml::parseFile (file.getParentDirectory()), nullptr); // a folder
}
