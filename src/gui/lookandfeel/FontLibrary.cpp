#include "gui/lookandfeel/FontLibrary.h"

#include "core/resources/CVWBResource.h"
#include "core/resources/ResourceIndex.h"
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
        if (platform::isJapaneseUserLanguage())
        {
            static const juce::Typeface::Ptr noto = makeTypeface ("NotoSansJPRegular_otf");
            return noto;
        }

        // Deliberately a second Roboto object: the language font is a typeface of
        // its own, so nothing set on one shows up on the other.
        static const juce::Typeface::Ptr languageRoboto = makeTypeface ("RobotoRegular_ttf");
        return languageRoboto;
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

juce::Font FontLibrary::getTargetSelectItemFont()
{
    return getLocalizedFont ("Font_TargetSelectItem", 13.0f, juce::Font::plain);
}

juce::Font FontLibrary::getTargetListFont()
{
    return getLocalizedFont ("Font_TargetList", 16.5f, juce::Font::bold);
}
