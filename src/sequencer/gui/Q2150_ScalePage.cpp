#include "sequencer/gui/Q2150_ScalePage.h"

Q2150_ScalePage::Q2150_ScalePage()
{
    setSize (600, 400);
}

void Q2150_ScalePage::refresh()
{
    ++refreshCount;
    repaint();
}

void Q2150_ScalePage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}
