#include "sequencer/gui/Q2150_ProjectPage.h"

#include "sequencer/data/ApplicationHost.h"

Q2150_ProjectPage::Q2150_ProjectPage()
{
    updateTitle();
    setSize (600, 400);
}

void Q2150_ProjectPage::refresh()
{
    ++refreshCount;
    updateTitle();
    repaint();
}

void Q2150_ProjectPage::refreshAfterTransfer (int resultCode)
{
    if (resultCode == 0)
        if (auto* host = plavion_editor::q2150::ApplicationHost::peekInstance())
            host->currentProject.set (-1);

    ++refreshCount;
    updateTitle();
    repaint();
}

void Q2150_ProjectPage::updateTitle()
{
}

void Q2150_ProjectPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}
