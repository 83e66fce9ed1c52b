#include "gui/lookandfeel/FontLibrary.h"

#include "core/resources/CVWBResource.h"
#include "core/resources/ResourceIndex.h"
#include "gui/lookandfeel/CharacterMap.h"
#include "platform/UserLanguage.h"

namespace
{
    juce::Typeface::Ptr makeTypeface (const char* resourceName)
    {
        const auto entry = ResourceIndex::find (resourceName);
        if (! entry.exists() || entry.size <= 0)
            return nullptr;
        return juce::Typeface::createSystemTypefaceFor (entry.data, (size_t) entry.size);
    }

    juce::Font fontOf (const juce::Typeface::Ptr& typeface)
    {
        return typeface != nullptr ? juce::Font (typeface) : juce::Font();
    }

    CharacterMap makeCharacterMap (const char* resourceName)
    {
        const auto entry = ResourceIndex::find (resourceName);
        return entry.exists() && entry.size > 0 ? CharacterMap (entry.data, (size_t) entry.size) : CharacterMap (nullptr, 0);
    }

    // Deliberately a second Roboto object: the language font is a typeface of
    // its own, so nothing set on one shows up on the other.
    juce::Typeface::Ptr languageRoboto()
    {
        static const juce::Typeface::Ptr roboto = makeTypeface ("RobotoRegular_ttf");
        return roboto;
    }

    /** The characters of the embedded face, or null for another face. */
    const CharacterMap* characterMapOf (const juce::Typeface& face)
    {
        static const CharacterMap roboto = makeCharacterMap ("RobotoRegular_ttf");
        static const CharacterMap japanese = makeCharacterMap ("NotoSansJPRegular_otf");

        if (&face == EmbeddedTypefaces::getRoboto().get() || &face == languageRoboto().get())
            return &roboto;
        if (&face == EmbeddedTypefaces::getJapanese().get())
            return &japanese;
        return nullptr;
    }

    /** How many of the text's characters an embedded face has no glyph for
        (blanks and control characters, which draw none, aside); -1 for a
        face that is not one of the embedded ones. */
    int countMissingCharacters (const juce::Typeface& face, const juce::String& text)
    {
        const auto* map = characterMapOf (face);
        if (map == nullptr)
            return -1;

        int missing = 0;
        for (const auto character : text)
            if (character >= 0x20 && ! juce::CharacterFunctions::isWhitespace (character) && ! map->contains (character))
                ++missing;
        return missing;
    }
} // namespace

namespace EmbeddedTypefaces
{
    juce::Typeface::Ptr getRoboto()
    {
        static const juce::Typeface::Ptr roboto = makeTypeface ("RobotoRegular_ttf");
        return roboto;
    }

    juce::Typeface::Ptr getLanguageTypeface()
    {
        return platform::isJapaneseUserLanguage() ? getJapanese() : languageRoboto();
    }

    juce::Typeface::Ptr getJapanese()
    {
        static const juce::Typeface::Ptr noto = makeTypeface ("NotoSansJPRegular_otf");
        return noto;
    }

} // namespace EmbeddedTypefaces

juce::Font getDefaultTypeface()
{
    return fontOf (EmbeddedTypefaces::getRoboto());
}

juce::Font getLanguageTypeface()
{
    return fontOf (EmbeddedTypefaces::getLanguageTypeface());
}

juce::Font getFontForText (const juce::Font& font, const juce::String& text)
{
    const auto face = font.getTypefacePtr();
    const int ownMissing = face != nullptr ? countMissingCharacters (*face, text) : -1;
    if (ownMissing <= 0)
        return font;

    juce::Typeface::Ptr best;
    int fewest = ownMissing;
    for (const auto& candidate : { EmbeddedTypefaces::getJapanese(), EmbeddedTypefaces::getRoboto() })
    {
        if (candidate == nullptr)
            continue;
        if (const int missing = countMissingCharacters (*candidate, text); missing >= 0 && missing < fewest)
        {
            best = candidate;
            fewest = missing;
        }
    }
    if (best == nullptr)
        return font;

    // Our faces have one style: a bold or italic flag would drop the face
    // for a lookup by name.
    auto result = juce::Font (best).withHeight (font.getHeight()).withHorizontalScale (font.getHorizontalScale()).withExtraKerningFactor (font.getExtraKerningFactor());
    if (font.isUnderlined())
        result.setUnderline (true);
    return result;
}

juce::Font FontLibrary::getTargetSelectItemFont()
{
    return getLocalizedFont ("Font_TargetSelectItem", 13.0f, juce::Font::plain);
}

juce::Font FontLibrary::getTargetListFont()
{
    return getLocalizedFont ("Font_TargetList", 16.5f, juce::Font::bold);
}
