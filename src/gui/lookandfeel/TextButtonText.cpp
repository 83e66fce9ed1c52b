/*
 * Draws a text button's label in the given font, inside indents worked out from the button's size
 * and the font's height.
 */
#include "gui/lookandfeel/TextButtonText.h"

void drawTextButtonText (juce::Graphics& g, juce::TextButton& button, const juce::Font& font)
{
    g.setFont (font);

    const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontIndent = juce::roundToInt (font.getHeight() * 0.6f);
    // A side joined to a neighbour gets a smaller indent. With a font of height 15 on a button 20
    // high and at least 20 wide, fontIndent is 9 and cornerSize 10, so a free side gets 7 and a
    // connected side 4.
    const int leftIndent = juce::jmin (fontIndent, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontIndent, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - yIndent * 2,
                          juce::Justification::centred, 2);
}
