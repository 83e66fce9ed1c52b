#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A font of the embedded Roboto typeface at the framework's default height.
    Falls back to the framework's default font if the typeface is missing. */
juce::Font getDefaultTypeface();

/** A font of the typeface for the user's language: the embedded Japanese
    Noto Sans for Japanese users, otherwise an embedded Roboto typeface of its
    own. Callers usually set the height 16. */
juce::Font getLanguageTypeface();

/** The font for a text the program does not write itself, whatever the
    interface's language: a file or folder name, what the user types. It is
    `font` when the face that font is drawn with has every character of the
    text, so the interface's own texts keep their fonts; otherwise the same
    height and scale in the embedded face that has them all (a Japanese name
    in an English window gets the Japanese face, which has the Latin letters
    too). When no embedded face has them all, the face lacking the fewest
    (or the font's own) draws what it has and an installed face each other
    character (a FallbackTypeface); a character no face has shows as U+FFFD.
    The framework on Linux draws a character its face lacks as an empty box,
    or not at all. A font whose face is not an embedded one is kept. */
juce::Font getFontForText (const juce::Font& font, const juce::String& text);

/** The two named fonts of the controller views. Both ask for the localised
    font name ("Arial"), which the look-and-feel draws with Roboto, or with
    the Japanese typeface for Japanese users. */
class FontLibrary
{
public:
    FontLibrary() = delete;

    /** Height 13, plain: the panel boxes. */
    static juce::Font getTargetSelectItemFont();

    /** Height 16.5, bold: the controller list. */
    static juce::Font getTargetListFont();
};

/** The embedded typefaces themselves. Each is made once, on first use, and
    kept until exit; any thread may ask. Null when the resource is missing. */
namespace EmbeddedTypefaces
{
    /** The font name that always gets the language typeface (for Japanese
        users every font name does). */
    inline constexpr const char* japaneseFontName = "Noto Sans JP";

    juce::Typeface::Ptr getRoboto();

    /** Noto Sans JP when the user's language is Japanese, else a Roboto
        object of its own. The language is read on every call. */
    juce::Typeface::Ptr getLanguageTypeface();

    /** Noto Sans JP, whatever the user's language. */
    juce::Typeface::Ptr getJapanese();
}
