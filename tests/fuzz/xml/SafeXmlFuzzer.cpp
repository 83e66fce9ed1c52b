// Feeds arbitrary bytes to the reader of outside XML. A tree it accepts must
// keep within the limits, and the framework's writer must turn it into text
// that reads back as the same tree.

#include "../FuzzSupport.h"
#include "core/xml/SafeXml.h"

#include <cstdint>

namespace
{
    struct Shape
    {
        int depth = 0;
        bool textWithCarriageReturn = false;
    };

    Shape check (const juce::XmlElement& element)
    {
        require (element.getTagName().isNotEmpty(), "every element has a name");
        require (element.getNumAttributes() <= safe_xml::maxAttributesPerElement, "attributes within the limit");

        Shape shape;
        bool previousWasText = false;

        for (auto* child : element.getChildIterator())
        {
            if (child->isTextElement())
            {
                require (! previousWasText, "adjacent text is one text element");
                require (child->getText().containsNonWhitespaceChars(), "white-space-only text is dropped");
                shape.textWithCarriageReturn = shape.textWithCarriageReturn || child->getText().containsChar ('\r');
                previousWasText = true;
                continue;
            }

            previousWasText = false;
            const auto inner = check (*child);
            shape.depth = juce::jmax (shape.depth, inner.depth);
            shape.textWithCarriageReturn = shape.textWithCarriageReturn || inner.textWithCarriageReturn;
        }

        ++shape.depth;
        return shape;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto root = safe_xml::parse (data, size);
    if (root == nullptr)
        return 0;

    const auto shape = check (*root);
    require (shape.depth <= safe_xml::maxDepth, "nesting within the limit");

    // The framework writes a carriage return in text as it is, and XML reads
    // it back as a line feed; everything else must survive unchanged.
    if (shape.textWithCarriageReturn)
        return 0;

    // The editor writes the framework's default format only (its single-line
    // format fails on text followed by an element).
    const auto text = root->toString();
    const auto back = safe_xml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
    require (back != nullptr, "what the framework writes reads back");
    require (back->isEquivalentTo (root.get(), false), "and gives the same tree");

    return 0;
}
