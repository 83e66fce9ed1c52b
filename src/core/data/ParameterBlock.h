#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** One parameter of a controller with its raw value. */
class ParameterPair
{
public:
    ParameterPair() = default;
    ParameterPair (int id, int rawValue) noexcept : parameterId (id), value (rawValue) {}
    virtual ~ParameterPair() = default;

    ParameterPair (const ParameterPair&) = default;
    ParameterPair& operator= (const ParameterPair&) = default;

    int parameterId = 0;
    int value = 0;
};

/**
    All parameters of one controller, independent of the model's byte layout:
    where the block came from and its (parameter id, raw value) pairs in the
    model's order for that edit type. Carried through the clipboard and by the
    paste and clear undo actions.
*/
class ParameterBlockData
{
public:
    ParameterBlockData() = default;
    virtual ~ParameterBlockData() = default;

    ParameterBlockData (const ParameterBlockData&) = default;
    ParameterBlockData& operator= (const ParameterBlockData&) = default;

    void addParameter (int parameterId, int value);

    /** Removes the pairs; the four header values stay. */
    void clearParameters() noexcept { pairs.clear(); }

    /** Number of pairs. */
    int size() const noexcept { return (int) pairs.size(); }

    /** A copy of pair `index`, or (0, 0) when there is no such pair. */
    void getPair (ParameterPair& out, int index) const;

    /** The "ParameterBlock" element of this block, or null when it has no pairs
        (an empty block is never written). */
    std::unique_ptr<juce::XmlElement> toXml() const;

    /** Null does nothing. Otherwise the pairs are dropped and, when the tag is
        "ParameterBlock", the header values and pairs are read; a missing
        attribute reads as 0. */
    void fromXml (const juce::XmlElement* element);

    int modelId = 0;
    int editType = 0;
    int sourceControllerType = 0;
    int sourceControllerIndex = 0;

private:
    std::vector<ParameterPair> pairs;
};

/** An ordered list of parameter blocks (one per copied controller). */
class ParameterBlockSet
{
public:
    ParameterBlockSet() = default;
    virtual ~ParameterBlockSet() = default;

    ParameterBlockSet (const ParameterBlockSet&) = default;
    ParameterBlockSet& operator= (const ParameterBlockSet&) = default;

    void add (const ParameterBlockData& block);

    /** Erases block `index`, keeping the order of the others; an index out of
        range does nothing. */
    void remove (int index);

    /** A copy of block `index`; an index out of range gives a default block. */
    void get (ParameterBlockData& out, int index) const;

    int size() const noexcept { return (int) blocks.size(); }
    void clear() noexcept { blocks.clear(); }

    /** The "ParameterBlockSet" element, or null when the set is empty. */
    std::unique_ptr<juce::XmlElement> toXmlElement() const;

    /** Null does nothing. Otherwise the set is emptied and, when the tag is
        "ParameterBlockSet", one block per "ParameterBlock" child is appended in
        document order; other children are ignored. */
    void fromXmlElement (const juce::XmlElement* element);

    /** The clipboard form of the set: the framework's default XML document
        (CR LF line ends) with its final line feed replaced by a zero byte, so
        the block is exactly as long as the document has characters. An empty
        set gives an empty block (nothing to put on the clipboard). */
    juce::MemoryBlock toClipboardData() const;

    /** Reads the clipboard form: the bytes up to the first zero byte (or the
        end of the block) as UTF-8 XML. Text that does not parse, or a root of
        another tag, gives an empty set. */
    static ParameterBlockSet fromClipboardData (const juce::MemoryBlock& data);

private:
    std::vector<ParameterBlockData> blocks;
};
