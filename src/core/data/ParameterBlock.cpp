/*
 * Serialises controller parameter blocks to and from XML and to the clipboard's byte form. Each
 * ParameterBlockData becomes a ParameterBlock element with four header attributes and one
 * ParameterPair child per pair, and a ParameterBlockSet wraps these in a ParameterBlockSet root.
 * toClipboardData renders that root as text ending in a zero byte. fromClipboardData reads up to
 * the first zero, parses with safe_xml and rebuilds the set, so blocks with pairs round-trip.
 */
#include "core/data/ParameterBlock.h"

#include "core/xml/SafeXml.h"

#include <cstring>

namespace
{
    // The attribute names are part of the clipboard format other editors of
    // these devices exchange, "Coutroller" included: never correct them.
    const char* const blockSetTag = "ParameterBlockSet";
    const char* const blockTag = "ParameterBlock";
    const char* const pairTag = "ParameterPair";
    const char* const modelIdAttr = "ParameterModelId";
    const char* const editTypeAttr = "ParameterEditType";
    const char* const controllerTypeAttr = "ParameterSourceControllerId";
    const char* const controllerIndexAttr = "ParameterSourceCoutrollerIndex";
    const char* const parameterIdAttr = "ParameterId";
    const char* const valueAttr = "Value";
}

//==============================================================================
void ParameterBlockData::addParameter (int parameterId, int value)
{
    pairs.emplace_back (parameterId, value);
}

void ParameterBlockData::getPair (ParameterPair& out, int index) const
{
    if (index >= 0 && index < size())
        out = pairs[(size_t) index];
    else
        out = ParameterPair();
}

std::unique_ptr<juce::XmlElement> ParameterBlockData::toXml() const
{
    // Returning null here makes toXmlElement skip this block, so a set holding only empty blocks
    // still yields a root with no children.
    if (pairs.empty())
        return nullptr;

    auto element = std::make_unique<juce::XmlElement> (blockTag);
    element->setAttribute (modelIdAttr, modelId);
    element->setAttribute (editTypeAttr, editType);
    element->setAttribute (controllerTypeAttr, sourceControllerType);
    element->setAttribute (controllerIndexAttr, sourceControllerIndex);

    for (const auto& pair : pairs)
    {
        auto* child = element->createNewChildElement (pairTag);
        child->setAttribute (parameterIdAttr, pair.parameterId);
        child->setAttribute (valueAttr, pair.value);
    }

    return element;
}

void ParameterBlockData::fromXml (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    // The pairs are cleared before the tag check, so an element of another tag leaves the block
    // with no pairs but with its old header values.
    clearParameters();

    if (! element->hasTagName (blockTag))
        return;

    modelId = element->getIntAttribute (modelIdAttr);
    editType = element->getIntAttribute (editTypeAttr);
    sourceControllerType = element->getIntAttribute (controllerTypeAttr);
    sourceControllerIndex = element->getIntAttribute (controllerIndexAttr);

    for (auto* child : element->getChildWithTagNameIterator (pairTag))
        addParameter (child->getIntAttribute (parameterIdAttr), child->getIntAttribute (valueAttr));
}

//==============================================================================
void ParameterBlockSet::add (const ParameterBlockData& block)
{
    blocks.push_back (block);
}

void ParameterBlockSet::remove (int index)
{
    if (index >= 0 && index < size())
        blocks.erase (blocks.begin() + index);
}

void ParameterBlockSet::get (ParameterBlockData& out, int index) const
{
    if (index >= 0 && index < size())
        out = blocks[(size_t) index];
    else
        out = ParameterBlockData();
}

std::unique_ptr<juce::XmlElement> ParameterBlockSet::toXmlElement() const
{
    if (blocks.empty())
        return nullptr;

    auto root = std::make_unique<juce::XmlElement> (blockSetTag);
    for (const auto& block : blocks)
        if (auto element = block.toXml())
            root->addChildElement (element.release());

    return root;
}

void ParameterBlockSet::fromXmlElement (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    clear();

    if (! element->hasTagName (blockSetTag))
        return;

    for (auto* child : element->getChildWithTagNameIterator (blockTag))
    {
        ParameterBlockData block;
        block.fromXml (child);
        add (block);
    }
}

juce::MemoryBlock ParameterBlockSet::toClipboardData() const
{
    const auto root = toXmlElement();
    if (root == nullptr)
        return {};

    const auto document = root->toString(); // the framework's default text format
    const auto utf8 = document.toRawUTF8();
    const auto numBytes = std::strlen (utf8);

    juce::MemoryBlock data;
    // A document with no characters gives an empty block instead of underflowing numBytes - 1
    // below.
    if (numBytes == 0)
        return data;

    // The document ends in CR LF: keep everything but that last LF and end
    // the block with a zero byte in its place.
    data.append (utf8, numBytes - 1);
    // Example: a 300-byte document ending in CR LF keeps bytes 0 to 298, and the zero byte makes
    // the block 300 bytes long, the same as the document.
    const char terminator = 0;
    data.append (&terminator, 1);
    return data;
}

ParameterBlockSet ParameterBlockSet::fromClipboardData (const juce::MemoryBlock& data)
{
    ParameterBlockSet set;

    const auto* bytes = static_cast<const char*> (data.getData());
    const auto size = data.getSize();
    // An empty or byteless block yields an empty set without parsing.
    if (bytes == nullptr || size == 0)
        return set;

    // Never read past the block, terminated or not.
    const auto* end = static_cast<const char*> (std::memchr (bytes, 0, size));
    // With a zero at offset 120 the parser sees 120 bytes; without any zero it sees the whole
    // block, so unterminated data from another program still parses.
    const auto length = end != nullptr ? (size_t) (end - bytes) : size;

    // A parse failure leaves the set empty; fromXmlElement then empties it again and rejects other
    // root tags.
    if (const auto root = safe_xml::parse (bytes, length))
        set.fromXmlElement (root.get());

    return set;
}
