#include "sequencer/gui/Q2150_MainComponent.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/files/Files.h"
#include "sequencer/gui/EditorLink.h"

using plavion_editor::q2150::ApplicationHost;
using plavion_editor::q2150::getEditorLink;
using plavion_editor::q2150::data::file::FileProxy;

Q2150_MainComponent::Q2150_MainComponent()
{
    setSize (defaultWidth, defaultHeight);

    // The step sequencer's host lives exactly as long as its editor.
    auto* host = ApplicationHost::getInstance();
    if (host != nullptr)
        host->setMainComponent (this);

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);

    plavion_editor::q2150::clearUndoHistory();
    if (host != nullptr)
    {
        host->setChanged (false);
        host->setItemLoaded (false);
    }

    // The start-up file, or else the factory data.
    const auto& link = getEditorLink();
    const auto file = link.takePendingFile ? link.takePendingFile() : juce::File();
    auto* proxy = FileProxy::getInstance();
    const bool opened = proxy != nullptr && file.existsAsFile() && file.getFileExtension() == fileExtension
        && proxy->openFile (file, false) == 0;
    if (! opened)
        plavion_editor::q2150::data::file::loadFactoryDefaults();

    if (host != nullptr)
        host->updateWindowTitle();
}

Q2150_MainComponent::~Q2150_MainComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    ApplicationHost::deleteInstance();
}

juce::File Q2150_MainComponent::getOpenFile() const
{
    const auto* proxy = FileProxy::getInstance();
    return proxy != nullptr ? proxy->getFile() : juce::File();
}

void Q2150_MainComponent::selectPage (int page)
{
    currentPage = page;
    repaint();
}

void Q2150_MainComponent::changed()
{
    repaint();
    postTitleUpdate();
}

void Q2150_MainComponent::postTitleUpdate()
{
    postMessage (new TitleUpdate());
}

void Q2150_MainComponent::handleMessage (const juce::Message& message)
{
    if (dynamic_cast<const TitleUpdate*> (&message) != nullptr)
    {
        if (auto* host = ApplicationHost::peekInstance())
            host->updateWindowTitle();
        repaint();
        return;
    }

    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr || m->type != MessageType::openSequencerFile)
        return;

    // A file handed over while this editor is shown replaces the data without
    // a question; openFile reports a missing or damaged file.
    const auto& link = getEditorLink();
    const auto file = link.takeStepSequencerFile ? link.takeStepSequencerFile() : juce::File();
    if (file.getFileExtension() == fileExtension)
        if (auto* proxy = FileProxy::getInstance())
            proxy->openFile (file, true);

    if (auto* host = ApplicationHost::peekInstance())
        host->updateWindowTitle();
    repaint();
}

void Q2150_MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
    g.setColour (juce::Colours::white);
    g.setFont (18.0f);
    const auto file = getOpenFile();
    const auto text = file == juce::File() ? juce::String ("Q2150") : "Q2150 - " + file.getFileName();
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
