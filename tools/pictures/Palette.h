#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's dark theme as the pictures use it. These are the values of
    the program's colour table; the pictures are drawn to sit on the surfaces
    painted in those colours. */
namespace pictures::palette
{
    inline const juce::Colour page { 0xff646464 }; // main view background
    inline const juce::Colour surface { 0xff2d2d2d }; // editor area, front tab
    inline const juce::Colour menu { 0xff1a1a1a }; // menu bar and pop-ups
    inline const juce::Colour line { 0xff404040 }; // separators, control bodies
    inline const juce::Colour accent { 0xffdce442 }; // selection yellow
    inline const juce::Colour highlight { 0xffa2b334 }; // highlighted menu item
    inline const juce::Colour blue { 0xff42a2c8 };
    inline const juce::Colour inactiveText { 0xff646464 };
    inline const juce::Colour rearTab { 0xff000000 };
    inline const juce::Colour nearBlack { 0xff141414 };
} // namespace pictures::palette
