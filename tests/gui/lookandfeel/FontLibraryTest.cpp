#include "gui/lookandfeel/FontLibrary.h"
#include "core/resources/CVWBResource.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
    const char* const localeVariables[] = { "LC_ALL", "LC_MESSAGES", "LANG" };

    /** Sets the locale variables for one test and puts the old values back. */
    class LocaleFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            for (const auto* name : localeVariables)
            {
                const auto* value = std::getenv (name);
                saved.push_back (value != nullptr ? std::optional<std::string> (value) : std::nullopt);
            }
        }

        void TearDown() override
        {
            for (size_t i = 0; i < saved.size(); ++i)
            {
                if (saved[i])
                    setenv (localeVariables[i], saved[i]->c_str(), 1);
                else
                    unsetenv (localeVariables[i]);
            }
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
        }

        static void setLanguage (const char* locale)
        {
            setenv ("LC_ALL", locale, 1);
            unsetenv ("LC_MESSAGES");
            unsetenv ("LANG");
        }

        std::vector<std::optional<std::string>> saved;
    };

    using FontLibraryTest = LocaleFixture;

    bool drawsVisibleGlyph (const juce::Font& font, juce::juce_wchar character)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, juce::String::charToString (character), 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        return ! outline.isEmpty();
    }
} // namespace

TEST_F (FontLibraryTest, DefaultTypefaceIsTheEmbeddedRobotoAtTheDefaultHeight)
{
    const auto font = getDefaultTypeface();
    ASSERT_NE (EmbeddedTypefaces::getRoboto(), nullptr);
    EXPECT_EQ (font.getTypefacePtr(), EmbeddedTypefaces::getRoboto());
    EXPECT_EQ (font.getTypefaceName(), "Roboto");
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
}

TEST_F (FontLibraryTest, LanguageTypefaceIsNotoForJapaneseUsersAndRobotoOtherwise)
{
    setLanguage ("ja_JP.UTF-8");
    const auto japanese = getLanguageTypeface();
    ASSERT_NE (japanese.getTypefacePtr(), nullptr);
    EXPECT_TRUE (japanese.getTypefaceName().startsWith ("Noto Sans CJK JP")) << japanese.getTypefaceName();

    // The cut of the Japanese face holds kana, kanji of both JIS levels,
    // full-width forms and ASCII.
    for (const auto character : juce::String (juce::CharPointer_UTF8 ("\xe8\xa8\xad\xe5\xae\x9a\xe3\x81\x82\xe3\x82\xab\xe9\xac\xb1\xef\xbc\xa1\xe3\x80\x82"
                                                                      "Az9")))
        EXPECT_TRUE (drawsVisibleGlyph (japanese.withHeight (20.0f), character)) << "U+" << juce::String::toHexString ((int) character);
    // ...and a check that would notice a missing glyph: U+4E02 is no JIS character.
    EXPECT_FALSE (drawsVisibleGlyph (japanese.withHeight (20.0f), 0x4e02));

    setLanguage ("de_DE.UTF-8");
    const auto other = getLanguageTypeface();
    EXPECT_EQ (other.getTypefaceName(), "Roboto");
    EXPECT_NE (other.getTypefacePtr(), EmbeddedTypefaces::getRoboto()) << "a typeface object of its own";
}

TEST_F (FontLibraryTest, LookAndFeelMapsFontNamesToTheEmbeddedTypefaces)
{
    ParameterLookAndFeel lookAndFeel;

    setLanguage ("ja_JP.UTF-8");
    const auto noto = EmbeddedTypefaces::getLanguageTypeface();
    ASSERT_TRUE (noto->getName().startsWith ("Noto Sans CJK JP"));

    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Noto Sans JP", 16.0f, juce::Font::plain)), noto);
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Arial", 16.0f, juce::Font::plain)), EmbeddedTypefaces::getRoboto());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("", 16.0f, juce::Font::plain)), EmbeddedTypefaces::getRoboto());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font()), EmbeddedTypefaces::getRoboto());

    setLanguage ("en_US.UTF-8");
    const auto forNotoName = lookAndFeel.getTypefaceForFont (juce::Font ("Noto Sans JP", 16.0f, juce::Font::plain));
    EXPECT_EQ (forNotoName->getName(), "Roboto");
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Arial", 16.0f, juce::Font::bold)), EmbeddedTypefaces::getRoboto());
}

TEST_F (FontLibraryTest, NamedFontsAskForTheLocalisedNameAndAreDrawnWithRoboto)
{
    setLanguage ("en_US.UTF-8");
    CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
    ASSERT_NE (CVWBResource::acquire(), nullptr);

    const auto selectItem = FontLibrary::getTargetSelectItemFont();
    const auto list = FontLibrary::getTargetListFont();
    EXPECT_EQ (selectItem.getTypefaceName(), "Arial");
    EXPECT_FLOAT_EQ (selectItem.getHeight(), 13.0f);
    EXPECT_FALSE (selectItem.isBold());
    EXPECT_EQ (list.getTypefaceName(), "Arial");
    EXPECT_FLOAT_EQ (list.getHeight(), 16.5f);
    EXPECT_TRUE (list.isBold());

    // Through the framework's own font lookup once the theme is the default.
    ParameterLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
    EXPECT_EQ (selectItem.getTypefacePtr(), EmbeddedTypefaces::getRoboto());
    EXPECT_EQ (juce::Font (15.0f).getTypefacePtr(), EmbeddedTypefaces::getRoboto());
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();

    CVWBResource::release();
    CVWBResource::setFactoryForTesting (nullptr);
}
