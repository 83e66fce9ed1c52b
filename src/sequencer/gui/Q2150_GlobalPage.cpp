#include "sequencer/gui/Q2150_GlobalPage.h"

Q2150_GlobalPage::Q2150_GlobalPage()
{
    setSize (600, 400);
}

void Q2150_GlobalPage::refresh()
{
    ++refreshCount;
    repaint();
}

void Q2150_GlobalPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}
