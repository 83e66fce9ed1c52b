#pragma once

#include "core/CVWBSingleton.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

/**
    Loads the embedded resources and owns the localisation table ("LocalizableStrings")
    of the user's language. Host acquires it first of all its services.

    The table is read once, in the constructor, and never changes afterwards,
    so every method may be called from any thread while the object exists.
    Nothing here throws: a missing or broken resource gives an empty text, a
    null XML element or a null image.
*/
class CVWBResource : public CVWBSingleton<CVWBResource>
{
public:
    /** Uses the language of the user's locale: Japanese for "ja", English otherwise. */
    CVWBResource();

    /** Uses the given ISO 639 language code the same way (tests choose it so). */
    explicit CVWBResource (const juce::String& languageCode);

    ~CVWBResource();

    /** The table's text for the key; empty when the key is missing or no table
        is loaded. The first entry wins when a key occurs twice. */
    juce::String GetString (const juce::String& key) const;

    /** Parses the resource "<name>_<type>" as UTF-8 XML. Null when there is no
        such resource or it does not parse. */
    std::unique_ptr<juce::XmlElement> LoadXml (const juce::String& name, const juce::String& type) const;

    /** Decodes the resource "<name>_<type>" with the framework's image formats;
        a null image when there is no such resource or it is no picture. */
    juce::Image LoadImage (const juce::String& name, const juce::String& type) const;

    /** Looks up the resource "<name>_<type>". Returns its size and sets sizeOut
        to it, or -1 for both when there is no such resource; with a destination
        the bytes are copied there (the block is resized to fit). */
    int GetResource (const juce::String& name, const juce::String& type,
                     juce::MemoryBlock* destination, int& sizeOut) const;

    /** The language this object was made for, and whether its table loaded. */
    const juce::String& getLanguageCode() const noexcept { return languageCode; }
    bool hasLocalisationTable() const noexcept { return table != nullptr; }

private:
    const juce::String languageCode;
    std::unique_ptr<juce::XmlElement> table; // root "Strings"; null when it failed to load
    juce::HashMap<juce::String, juce::String> texts; // the table's first text per key

    JUCE_DECLARE_NON_COPYABLE (CVWBResource)
};

/** Text of the user's language for a localisation key; empty for a key the
    table lacks; the key itself when the resource object does not exist. */
juce::String getLocalizedString (const juce::String& key);

/** A font whose typeface name is the localised text of the key
    ("Font_TargetList", "Font_TargetSelectItem"). */
juce::Font getLocalizedFont (const juce::String& key, float height, int styleFlags);
