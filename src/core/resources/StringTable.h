#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    A controller model's named text lists ("ControllerNames", "ParameterNames",
    "ParameterTypes", "EditTypes" and the value lists its parameter table
    names), read from the embedded XML "<ModelCode>ParameterStrings".

    Each device environment owns one; it is filled once, when built, and only
    read afterwards, so concurrent reads are safe.
*/
class StringTable
{
public:
    /** Loads the resource "<resourceName>_xml" when the resource object exists;
        otherwise, or when the resource is missing or broken, the table is empty. */
    explicit StringTable (const juce::String& resourceName);

    /** A table over an already parsed document (null gives an empty table). */
    explicit StringTable (std::unique_ptr<juce::XmlElement> document);
    ~StringTable();

    /** The "Text" of item n of the list; empty when the table, the list or the
        item is missing. */
    juce::String getText (const juce::String& list, int n) const;

    /** The number of items of the list; 0 when it is missing. */
    int getNumItems (const juce::String& list) const;

    bool isLoaded() const noexcept { return root != nullptr; }

private:
    std::unique_ptr<juce::XmlElement> root;

    JUCE_DECLARE_NON_COPYABLE (StringTable)
};
