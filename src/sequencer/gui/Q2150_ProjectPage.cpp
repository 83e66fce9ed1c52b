/*
 * Builds the PROJECT page from a picture and a rename title, and fills the title from the host's
 * current project and the project records each time it is asked to. refresh and
 * refreshAfterTransfer both count the request, rebuild the title and repaint. The transfer variant
 * first clears the selection when the result code is 0. A rename goes to the host's project
 * editor, and resized fits the picture into the space below the title.
 */
#include "sequencer/gui/Q2150_ProjectPage.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/Names.h"
#include "sequencer/gui/Q2150_ProductComponent.h"
#include "sequencer/gui/Q2150_Widgets.h"

using namespace plavion_editor::q2150;

Q2150_ProjectPage::Q2150_ProjectPage()
{
    picture = std::make_unique<Q2150_ProductComponent_Project>();
    addAndMakeVisible (*picture);
    picture->setName ("product");
    picture->setBounds (40, 137, 911, 321);

    title = std::make_unique<Q2150_TitleWithRenameComponent>();
    addAndMakeVisible (*title);
    title->juce::Component::setName ("new component");
    title->setBounds (0, 10, 1240, 80);
    title->onRename = [this] { renameCurrentProject(); };

    // setSize changes the size from zero, so resized runs and replaces the fixed bounds given to
    // the picture and the title above.
    updateTitle();
    setSize (600, 400);
}

Q2150_ProjectPage::~Q2150_ProjectPage() = default;

void Q2150_ProjectPage::refresh()
{
    ++refreshCount;
    updateTitle();
    repaint();
}

void Q2150_ProjectPage::refreshAfterTransfer (int resultCode)
{
    // Only result code 0 clears the selection; updateTitle below then reads -1 and hides both
    // labels.
    if (resultCode == 0)
        if (auto* host = ApplicationHost::peekInstance())
            host->currentProject.set (-1);

    ++refreshCount;
    updateTitle();
    repaint();
}

void Q2150_ProjectPage::updateTitle()
{
    const auto* host = ApplicationHost::peekInstance();
    const auto current = host != nullptr ? host->currentProject.get() : -1;

    // Rejects -1 (no host or no selection) and any index from numProjects on, so the lookup below
    // stays inside the project records.
    if (! juce::isPositiveAndBelow (current, numProjects))
    {
        title->captionLabel.setVisible (false);
        title->nameLabel.setVisible (false);
        return;
    }

    const auto& project = data::getProjects()[current];
    title->captionLabel.setVisible (true);
    if (project.exists())
    {
        title->setCaption (TRANS ("PROJECT NAME:"));
        title->nameLabel.setVisible (true);
        title->setName (data::getProjectName (project));
    }
    else
    {
        title->nameLabel.setVisible (false);
        title->setCaption (TRANS ("(Empty Project)"));
        title->setName ({});
    }
    title->repaint();
}

// Hands over the label's text as it stands; the title is rebuilt only at the next refresh or
// updateTitle call.
void Q2150_ProjectPage::renameCurrentProject()
{
    // The editor keeps the first 12 characters and refuses non-ASCII names.
    if (auto* host = ApplicationHost::peekInstance())
        host->projectEditor.renameCurrentProject (title->nameLabel.getText());
}

void Q2150_ProjectPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void Q2150_ProjectPage::resized()
{
    const int width = getWidth(), height = getHeight();
    title->setBounds (0, 10, width, titleHeight);

    const double free = height - titleHeight;
    // For the constructor's 600 x 400, free is 313, and the box is x 60, y 126.125, width 480,
    // height 234.75; fitIntoBox turns that box into the picture's bounds.
    picture->setBounds (Q2150_ProductPicture::fitIntoBox (0.1 * width, titleHeight + 0.125 * free, 0.8 * width, 0.75 * free));
}
