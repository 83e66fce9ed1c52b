/*
 * Tests how fonts are chosen by language and by text. A fixture saves the locale variables,
 * restores them afterwards and resets the default look-and-feel and the typeface cache, so a
 * locale set with setLanguage lasts for one test only. The tests cover the default and language
 * typefaces and the theme's mapping of every font request to the Japanese face or to Roboto. They
 * also cover how getFontForText picks an embedded or fallback face for text the font's face lacks,
 * the em scaling of fallback glyphs, and opening one face of an installed collection by its index.
 */
#include "gui/lookandfeel/FontLibrary.h"
#include "core/resources/CVWBResource.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/FallbackTypeface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
    // Under POSIX precedence LC_ALL overrides LC_MESSAGES, which overrides LANG. All three are
    // saved, so a test may change any of them and still leave the process as it found it.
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
                // An unset variable is saved as nullopt, so that TearDown unsets it again instead
                // of setting it to an empty string.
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
            // Clearing the default look-and-feel and then the typeface cache keeps a face resolved
            // under this test's theme or locale from reaching the next test through the cache.
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
        }

        static void setLanguage (const char* locale)
        {
            // Setting LC_ALL and removing the other two makes the given locale the only one in
            // effect, whatever the environment held before.
            setenv ("LC_ALL", locale, 1);
            unsetenv ("LC_MESSAGES");
            unsetenv ("LANG");
        }

        std::vector<std::optional<std::string>> saved;
    };

    using FontLibraryTest = LocaleFixture;

    // Lays out one character and reports whether its outline has any area. An empty outline means
    // nothing visible was drawn for it.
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
    // The language face follows the locale in force at the call, so setLanguage has to come before
    // each getLanguageTypeface call.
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
    // For other languages the language font has Roboto's name but is a separate object from
    // getRoboto, so pointer comparisons in later tests can tell the two roles apart.
    EXPECT_NE (other.getTypefacePtr(), EmbeddedTypefaces::getRoboto()) << "a typeface object of its own";
}

TEST_F (FontLibraryTest, ForJapaneseUsersEveryFontIsTheJapaneseFaceWhateverItsName)
{
    // The look-and-feel is asked directly, so this test depends neither on the default
    // look-and-feel nor on the typeface cache.
    ParameterLookAndFeel lookAndFeel;

    // The framework's own fonts ask for its placeholder names or none at all,
    // the named fonts for "Arial": none of them may end up without kanji.
    const juce::Font fonts[] = {
        juce::Font ("Noto Sans JP", 16.0f, juce::Font::plain),
        juce::Font ("Arial", 16.0f, juce::Font::plain),
        juce::Font ("Arial", 16.5f, juce::Font::bold),
        juce::Font ("", 16.0f, juce::Font::plain),
        juce::Font(),
        juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::italic),
        juce::Font (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain),
        juce::Font ("Roboto", "Regular", 16.0f),
    };

    setLanguage ("ja_JP.UTF-8");
    const auto noto = EmbeddedTypefaces::getLanguageTypeface();
    ASSERT_TRUE (noto->getName().startsWith ("Noto Sans CJK JP"));
    // Pointer equality requires every request to get the one shared Japanese object, not a copy
    // loaded separately.
    for (const auto& font : fonts)
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (font), noto) << font.getTypefaceName() << " " << font.getTypefaceStyle();

    // The same look-and-feel object now gives Roboto, so the face is chosen at each lookup and not
    // when the look-and-feel is built.
    setLanguage ("en_US.UTF-8");
    for (const auto& font : fonts)
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (font)->getName(), "Roboto") << font.getTypefaceName();
    // A bold Arial request gets the shared Roboto object, while a request for the Japanese family
    // name gets the language typeface, which in English is Roboto's second object.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Arial", 16.0f, juce::Font::bold)), EmbeddedTypefaces::getRoboto());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Noto Sans JP", 16.0f, juce::Font::plain)),
               EmbeddedTypefaces::getLanguageTypeface())
        << "the language font's own Roboto object";
}

TEST_F (FontLibraryTest, TheFrameworksOwnFontLookupGivesJapaneseUsersTheJapaneseFace)
{
    // What a label, tab or window title does: a font of the default name,
    // resolved by the framework through the default look-and-feel.
    setLanguage ("ja_JP.UTF-8");
    ParameterLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    // Fonts resolve their face through the default look-and-feel, and the cache may still hold
    // faces resolved without it, so it is cleared right after the theme is installed.
    juce::Typeface::clearTypefaceCache();

    const auto noto = EmbeddedTypefaces::getLanguageTypeface();
    const juce::Font frameworkFonts[] = { juce::Font (15.0f), juce::Font (16.0f, juce::Font::bold),
                                          juce::Font (16.0f, juce::Font::plain).withTypefaceStyle ("Regular"),
                                          FontLibrary::getTargetListFont() };
    for (const auto& font : frameworkFonts)
    {
        // Fonts made with no face given are resolved here through the theme, and every one of them
        // must land on the Japanese language face.
        EXPECT_EQ (font.getTypefacePtr(), noto) << font.getTypefaceName() << " " << font.getTypefaceStyle();
        // Noto draws nothing at all for a character it lacks.
        for (const auto character : juce::String (juce::CharPointer_UTF8 ("\xe3\x83\x96\xe3\x83\xa9\xe9\x80\x9a\xe4\xbf\xa1")))
            EXPECT_TRUE (drawsVisibleGlyph (font.withHeight (20.0f), character)) << "U+" << juce::String::toHexString ((int) character);
    }
}

TEST_F (FontLibraryTest, NamedFontsAskForTheLocalisedNameAndAreDrawnWithRoboto)
{
    setLanguage ("en_US.UTF-8");
    // The named fonts take their family name from the resource object, so one built for English is
    // acquired first. It is released, and its factory cleared, at the end of the test.
    CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
    ASSERT_NE (CVWBResource::acquire(), nullptr);

    const auto selectItem = FontLibrary::getTargetSelectItemFont();
    const auto list = FontLibrary::getTargetListFont();
    // Arial is only the name the font asks for; the face that actually draws it is checked below,
    // once the theme is the default.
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
    // Through the theme, both a named font and a default-name font end up on the shared Roboto
    // object.
    EXPECT_EQ (selectItem.getTypefacePtr(), EmbeddedTypefaces::getRoboto());
    EXPECT_EQ (juce::Font (15.0f).getTypefacePtr(), EmbeddedTypefaces::getRoboto());
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();

    CVWBResource::release();
    CVWBResource::setFactoryForTesting (nullptr);
}

TEST_F (FontLibraryTest, TextTheFontsFaceLacksGetsTheEmbeddedFaceThatHasItsCharacters)
{
    const auto roboto = EmbeddedTypefaces::getRoboto();
    const auto japanese = EmbeddedTypefaces::getJapanese();
    ASSERT_NE (roboto, nullptr);
    ASSERT_NE (japanese, nullptr);
    EXPECT_TRUE (japanese->getName().startsWith ("Noto Sans CJK JP"));

    const auto text = [] (const char* utf8) { return juce::String (juce::CharPointer_UTF8 (utf8)); };
    const auto settings = text ("\xe8\xa8\xad\xe5\xae\x9a"); // "settings" in Japanese
    const auto noJisKanji = text ("\xe4\xb8\x82"); // U+4E02, in neither embedded face
    const auto dvorak = text ("Dvo\xc5\x99\xc3\xa1k.brasko_data"); // r caron: Roboto only

    // The fonts are made in English: the language font is Roboto's second
    // object, the Japanese user's language font is the Japanese face itself.
    setLanguage ("en_US.UTF-8");
    // Each case gives the locale in force when the font is chosen, the requested font, the text,
    // and the face that must end up drawing. That face is the chosen font's own typeface, or the
    // primary of a FallbackTypeface when withFallback is set.
    struct Case
    {
        const char* what;
        const char* locale;
        juce::Font font;
        juce::String text;
        juce::Typeface* expectedFace;
        bool withFallback = false; ///< the face drawing what it has, a fallback face the rest
    };
    // Text the font's face covers keeps that face. Text it lacks moves to the embedded face that
    // has it. When no embedded face has every character, the face lacking fewest becomes the
    // primary of a FallbackTypeface, and if no embedded face has the character at all the original
    // face stays primary.
    const Case cases[] = {
        { "Latin in Roboto", "en_US.UTF-8", juce::Font (roboto).withHeight (16.0f), "settings.brasko_data", roboto.get() },
        { "nothing to draw", "en_US.UTF-8", juce::Font (roboto).withHeight (16.0f), {}, roboto.get() },
        { "Japanese in Roboto", "en_US.UTF-8", juce::Font (roboto).withHeight (16.0f), settings + ".brasko_data", japanese.get() },
        { "the language font", "en_US.UTF-8", getLanguageTypeface().withHeight (13.0f), "/tmp/" + settings, japanese.get() },
        { "Latin in the language font", "en_US.UTF-8", getLanguageTypeface().withHeight (13.0f), "/tmp/x", EmbeddedTypefaces::getLanguageTypeface().get() },
        { "a kanji no embedded face has", "en_US.UTF-8", juce::Font (roboto).withHeight (16.0f), noJisKanji, roboto.get(), true },
        { "the face lacking fewest", "en_US.UTF-8", juce::Font (roboto).withHeight (16.0f), settings + noJisKanji, japanese.get(), true },
        { "the same in Japanese", "ja_JP.UTF-8", juce::Font (japanese).withHeight (16.0f), settings + noJisKanji, japanese.get(), true },
        { "Japanese in Japanese", "ja_JP.UTF-8", juce::Font (japanese).withHeight (16.0f), settings + "A", japanese.get() },
        { "Latin Extended in Japanese", "ja_JP.UTF-8", juce::Font (japanese).withHeight (16.0f), dvorak, roboto.get() },
    };

    for (const auto& c : cases)
    {
        setLanguage (c.locale);
        // A horizontal scale other than 1 shows that the chosen font keeps the request's scale and
        // height rather than the defaults of a new font.
        const auto font = c.font.withHorizontalScale (0.9f);
        const auto chosen = getFontForText (font, c.text);
        auto* fallback = dynamic_cast<FallbackTypeface*> (chosen.getTypefacePtr().get());
        EXPECT_EQ (fallback != nullptr, c.withFallback) << c.what << ": " << chosen.getTypefaceName();
        EXPECT_EQ (fallback != nullptr ? fallback->getPrimary().get() : chosen.getTypefacePtr().get(), c.expectedFace) << c.what << ": " << chosen.getTypefaceName();
        EXPECT_FLOAT_EQ (chosen.getHeight(), c.font.getHeight()) << c.what;
        EXPECT_FLOAT_EQ (chosen.getHorizontalScale(), 0.9f) << c.what;
        // When no change of face is needed, the result must equal the requested font in every
        // property, not merely share its face.
        if (! c.withFallback && c.expectedFace == font.getTypefacePtr().get())
        {
            EXPECT_EQ (chosen, font) << c.what << ": the font itself";
        }
    }
}

TEST_F (FontLibraryTest, TheInterfaceFontsByNameAndFacesNotEmbeddedAreKeptForLatinText)
{
    setLanguage ("en_US.UTF-8");
    const auto settings = juce::String (juce::CharPointer_UTF8 ("\xe8\xa8\xad\xe5\xae\x9a"));

    // A framework font resolved through the theme.
    ParameterLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
    const juce::Font framework (15.0f);
    // Latin text leaves a font resolved through the theme unchanged, while Japanese text moves it
    // to the embedded Japanese face.
    EXPECT_EQ (getFontForText (framework, "Open"), framework);
    EXPECT_EQ (getFontForText (framework, settings).getTypefacePtr(), EmbeddedTypefaces::getJapanese());

    // Without the theme the framework's own face is no embedded one: left
    // as it is.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    const juce::Font system (15.0f);
    EXPECT_EQ (getFontForText (system, settings), system);
}

TEST_F (FontLibraryTest, AFallbackFacesLettersHaveTheSameEmAsTheFaceTheyStandIn)
{
    // A kanji outside JIS X 0208 drawn in place of Roboto: one em wide (as
    // every kanji is) of Roboto's em at this height, not of the installed
    // face's own height, whose em is smaller.
    setLanguage ("en_US.UTF-8");
    const auto roboto = juce::Font (EmbeddedTypefaces::getRoboto()).withHeight (24.0f);
    const auto kanji = juce::String (juce::CharPointer_UTF8 ("\xe9\xab\x99"));
    const auto font = getFontForText (roboto, kanji);
    ASSERT_NE (dynamic_cast<FallbackTypeface*> (font.getTypefacePtr().get()), nullptr);

    // Worked through: 24 × 2048 / 2400 = 20.48 pixels is Roboto's em at a height of 24.
    const float robotoEm = 24.0f * 2048.0f / (1900.0f + 500.0f); // units per em over hhea's ascender - descender
    // A tolerance of 3% of the em, about 0.61 pixel here.
    EXPECT_NEAR (font.getStringWidthFloat (kanji), robotoEm, robotoEm * 0.03f);
    EXPECT_FLOAT_EQ (font.getAscent(), roboto.getAscent()) << "the line keeps Roboto's measures";

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, kanji + "A", 0.0f, 0.0f);
    ASSERT_EQ (glyphs.getNumGlyphs(), 2);
    // The second glyph begins one em along, so the fallback glyph's advance is carried into the
    // layout and not only into its drawing.
    EXPECT_NEAR (glyphs.getGlyph (1).getLeft(), robotoEm, robotoEm * 0.03f) << "the Latin letter after it";
    const auto ink = glyphs.getGlyph (0).getBounds();
    juce::Path outline;
    glyphs.createPath (outline);
    // More than 0.7 em (about 14.3 pixels) tall shows the outline was scaled to Roboto's em and
    // not to the installed face's smaller one.
    EXPECT_GT (outline.getBounds().getHeight(), robotoEm * 0.7f) << "drawn at that size";
    // A bottom within the font's descent, plus half a pixel, keeps the glyph inside the line that
    // Roboto's measures give.
    EXPECT_LE (outline.getBounds().getBottom(), font.getDescent() + 0.5f) << ink.toString();
}

TEST_F (FontLibraryTest, AnInstalledFaceOfACollectionIsTheOneAtItsIndex)
{
    // Debian's Noto Sans CJK: Japanese, Korean, simplified Chinese, ... in
    // one file; the framework itself opens only the first face of a file.
    const juce::String collection ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    // The face comes from the machine's installed fonts, so the test is skipped rather than failed
    // where the file is absent.
    if (! juce::File (collection).existsAsFile())
        GTEST_SKIP() << "fonts-noto-cjk is not installed";

    // FallbackFaces is shared by the whole process; faces opened through it are kept by file and
    // index.
    auto& faces = FallbackFaces::getInstance();
    const auto* japanese = faces.open (collection, 0);
    const auto* chinese = faces.open (collection, 2);
    ASSERT_NE (japanese, nullptr);
    ASSERT_NE (chinese, nullptr);
    EXPECT_EQ (japanese->typeface->getName(), "Noto Sans CJK JP");
    EXPECT_EQ (chinese->typeface->getName(), "Noto Sans CJK SC");
    EXPECT_EQ (chinese->index, 2);
    EXPECT_TRUE (chinese->characters->contains (0x7b80)) << "simplified Chinese";
    // Compared exactly: 1000 / 1448 ≈ 0.6906, a ratio of the same form as Roboto's 2048 / 2400
    // above.
    EXPECT_FLOAT_EQ (chinese->emPerHeight, 1000.0f / 1448.0f);
    // Opening the same file and index again gives the same pointer, so callers can compare faces
    // by address.
    EXPECT_EQ (faces.open (collection, 2), chinese) << "opened once";
    // An index past the collection's last face, like a file that does not exist, gives null.
    EXPECT_EQ (faces.open (collection, 99), nullptr) << "no such face";
    EXPECT_EQ (faces.open ("/no/such/font.ttf", 0), nullptr);
}
