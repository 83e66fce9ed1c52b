#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A font of the embedded Roboto typeface at the framework's default height.
    Falls back to the framework's default font if the typeface is missing. */
juce::Font getDefaultTypeface();

/** A font of the typeface for the user's language: the embedded Japanese
    Noto Sans for Japanese users, otherwise an embedded Roboto typeface of its
    own. Callers usually set the height 16. */
juce::Font getLanguageTypeface();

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
}
