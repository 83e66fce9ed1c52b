#include "gui/lookandfeel/FontLibrary.h"

#include "core/resources/CVWBResource.h"
#include "core/resources/ResourceIndex.h"
#include "gui/lookandfeel/CharacterMap.h"
#include "gui/lookandfeel/FallbackTypeface.h"
#include "platform/UserLanguage.h"

#include <map>
#include <mutex>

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

    float readEmPerHeight (const char* resourceName)
    {
        const auto entry = ResourceIndex::find (resourceName);
        return entry.exists() && entry.size > 0 ? CharacterMap::readEmPerHeight (entry.data, (size_t) entry.size) : 0.0f;
    }

    // Deliberately a second Roboto object: the language font is a typeface of
    // its own, so nothing set on one shows up on the other.
    juce::Typeface::Ptr languageRoboto()
    {
        static const juce::Typeface::Ptr roboto = makeTypeface ("RobotoRegular_ttf");
        return roboto;
    }

    /** An embedded face with its characters and em, or nothing (no
        typeface) for another face. */
    KnownFace knownEmbeddedFace (const juce::Typeface* face)
    {
        static const CharacterMap roboto = makeCharacterMap ("RobotoRegular_ttf");
        static const CharacterMap japanese = makeCharacterMap ("NotoSansJPRegular_otf");
        static const float robotoEm = readEmPerHeight ("RobotoRegular_ttf");
        static const float japaneseEm = readEmPerHeight ("NotoSansJPRegular_otf");

        for (const auto& typeface : { EmbeddedTypefaces::getRoboto(), languageRoboto() })
            if (face != nullptr && face == typeface.get())
                return { typeface, &roboto, robotoEm, {}, 0 };
        if (const auto typeface = EmbeddedTypefaces::getJapanese(); face != nullptr && face == typeface.get())
            return { typeface, &japanese, japaneseEm, {}, 0 };
        return {};
    }

    const CharacterMap* characterMapOf (const juce::Typeface& face)
    {
        return knownEmbeddedFace (&face).characters;
    }

    /** The face that draws what the primary (an embedded face) lacks with
        a fallback face: one for each primary, kept. */
    juce::Typeface::Ptr withFallback (const juce::Typeface::Ptr& primary)
    {
        static std::mutex mutex;
        static std::map<const juce::Typeface*, juce::Typeface::Ptr> made;

        const std::lock_guard lock (mutex);
        auto& face = made[primary.get()];
        if (face == nullptr)
            if (const auto known = knownEmbeddedFace (primary.get()); known.characters != nullptr && known.emPerHeight > 0.0f)
                face = new FallbackTypeface (known, FallbackFaces::getInstance());
        return face;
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

FallbackFaces& FallbackFaces::getInstance()
{
    // The Japanese face first: a Japanese name in an English window keeps
    // the look of the Japanese interface.
    static FallbackFaces instance ({ knownEmbeddedFace (EmbeddedTypefaces::getJapanese().get()),
                                     knownEmbeddedFace (EmbeddedTypefaces::getRoboto().get()) });
    return instance;
}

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

    // What no embedded face has whole: the one that lacks the fewest, or
    // the font's own, drawing the rest with faces that have them.
    if (fewest > 0)
        best = withFallback (best != nullptr ? best : face);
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
