#pragma once

// Whether a painting shows a text whole where the program shows it: every
// letter drawn by a face that has it, a mark (U+FFFD) drawn as a visible
// mark. For names from outside the program, whose bad bytes must show.

#include "gui/lookandfeel/DrawnFaces.h"

#include <functional>

namespace drawn_faces
{
    /** Paints with `paint` into a scratch picture of `size` and checks that
        `text` is drawn whole in it (the renderer draws no space), each
        glyph from a face that has its character. `where` names the place
        in a failure. */
    inline void expectDrawnWhole (const std::function<void (juce::Graphics&)>& paint, juce::Rectangle<int> size,
                                  const juce::String& text, const juce::String& where)
    {
        juce::Image scratch (juce::Image::ARGB, juce::jmax (1, size.getWidth()), juce::jmax (1, size.getHeight()), true);
        SourceRecorder drawn (scratch);
        {
            juce::Graphics g (drawn);
            paint (g);
        }
        const auto at = drawn.text().indexOf (text.removeCharacters (" "));
        ASSERT_GE (at, 0) << where << " shows \"" << text << "\" whole, not \"" << drawn.text() << "\"";
        expectEachGlyphFromAFaceThatHasIt (drawn, text, where, (size_t) at);
    }

    /** The same for a component and its children, painted as on screen. */
    inline void expectDrawnWhole (juce::Component& component, const juce::String& text, const juce::String& where)
    {
        expectDrawnWhole ([&component] (juce::Graphics& g) { component.paintEntireComponent (g, false); },
                          component.getLocalBounds(), text, where);
    }
}
