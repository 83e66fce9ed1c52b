#include "sequencer/gui/Q2150_ControlPage.h"

#include "sequencer/data/ApplicationHost.h"

Q2150_ControlPage::Q2150_ControlPage()
{
    if (const auto* host = plavion_editor::q2150::ApplicationHost::peekInstance())
        selectedSlot = host->getMappingSlot();

    setSize (1282, 769);
}

void Q2150_ControlPage::selectSlot (int slot)
{
    selectedSlot = slot;
    refresh();
}

void Q2150_ControlPage::refresh()
{
    ++refreshCount;
    repaint();
}

void Q2150_ControlPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}
