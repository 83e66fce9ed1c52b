#include "sequencer/gui/Q2150_MainComponent.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/FileProxy.h"
#include "sequencer/gui/EditorLink.h"

using plavion_editor::q2150::ApplicationHost;
using plavion_editor::q2150::getEditorLink;

Q2150_MainComponent::Q2150_MainComponent()
{
    setSize (defaultWidth, defaultHeight);

    // The step sequencer's host lives exactly as long as its editor.
    auto* host = ApplicationHost::getInstance();

    const auto& link = getEditorLink();
    if (link.getUndoManager)
        if (auto* undo = link.getUndoManager())
            undo->clearUndoHistory();

    // Without a usable file the editor starts from the factory data, which
    // this form has nothing of yet.
    if (link.takePendingFile)
        takeFile (link.takePendingFile());

    if (host != nullptr)
        host->updateWindowTitle();

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

Q2150_MainComponent::~Q2150_MainComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    ApplicationHost::deleteInstance();
}

bool Q2150_MainComponent::takeFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getFileExtension() != fileExtension)
        return false;

    openFile = file;
    plavion_editor::q2150::FileProxy::getInstance()->setFile (file);
    repaint();
    return true;
}

void Q2150_MainComponent::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr || m->type != MessageType::openSequencerFile)
        return;

    const auto& link = getEditorLink();
    if (link.takeStepSequencerFile)
        takeFile (link.takeStepSequencerFile());

    if (auto* host = ApplicationHost::peekInstance())
        host->updateWindowTitle();
}

void Q2150_MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
    g.setColour (juce::Colours::white);
    g.setFont (18.0f);
    const auto text = openFile == juce::File() ? juce::String ("Q2150") : "Q2150 - " + openFile.getFileName();
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
