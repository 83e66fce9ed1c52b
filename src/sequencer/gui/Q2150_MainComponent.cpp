#include "sequencer/gui/Q2150_MainComponent.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/preferences/PreferencesData.h"
#include "gui/preferences/PreferencesEditComponent.h"
#include "sequencer/actions/StepSequencerAction.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/files/Files.h"
#include "sequencer/gui/DeviceCommunicationProgress.h"
#include "sequencer/gui/EditorLink.h"
#include "sequencer/gui/Q2150_ControlPage.h"
#include "sequencer/gui/Q2150_GlobalPage.h"
#include "sequencer/gui/Q2150_ProjectPage.h"
#include "sequencer/gui/Q2150_ScalePage.h"
#include "sequencer/gui/Q2150_Widgets.h"
#include "sequencer/transfer/DeviceCommunicator.h"

using plavion_editor::q2150::ApplicationHost;
using plavion_editor::q2150::getEditorLink;
using plavion_editor::q2150::data::file::FileProxy;
namespace communicator = plavion_editor::q2150::device_communicator;

namespace
{
    /** The editor that owns the session: the one made last. Only it ends the
        session (communicator, command target, host) when it goes. */
    Q2150_MainComponent* sessionOwner = nullptr;

    juce::ApplicationCommandManager* commandManager()
    {
        const auto& link = getEditorLink();
        return link.getCommandManager ? link.getCommandManager() : nullptr;
    }

    /** A host listener calling `method` of the component, or nothing once
        the component has gone (the host keeps its listeners). */
    template <typename... Args>
    std::function<void (Args...)> boundTo (Q2150_MainComponent* component, void (Q2150_MainComponent::*method) (Args...))
    {
        return [safe = juce::Component::SafePointer<Q2150_MainComponent> (component), method] (Args... args) {
            if (auto* editor = safe.getComponent())
                (editor->*method) (args...);
        };
    }
}

//==============================================================================
Q2150_MainComponent::Q2150_MainComponent()
{
    // The completion is posted from the port or watchdog thread, which makes
    // a weak reference to this listener: let the message thread make its
    // shared part first.
    const juce::WeakReference<juce::MessageListener> primed (this);
    juce::ignoreUnused (primed);

    sessionOwner = this;

    communicator::initialise();
    communicator::setFinishedCallback ([this] (int code) { onCommunicationFinished (code); });
    transferDialogs = std::make_shared<Q2150_TransferDialogs> ([] {
        const auto& link = getEditorLink();
        return link.getDialogService ? link.getDialogService() : nullptr;
    });
    communicator::setUserInterface (transferDialogs);

    registerCommandTarget();

    auto* host = ApplicationHost::getInstance();
    if (host != nullptr)
    {
        host->setMainComponent (this);
        host->controlEditor.addChangeListener (this);
    }

    projectTab = std::make_unique<Q2150_TabButton> (TRANS ("PROJECT"));
    scaleTab = std::make_unique<Q2150_TabButton> (TRANS ("SCALE"));
    controlTab = std::make_unique<Q2150_TabButton> (TRANS ("CONTROL"));
    globalTab = std::make_unique<Q2150_TabButton> (TRANS ("GLOBAL"));
    tabs = { projectTab.get(), scaleTab.get(), controlTab.get(), globalTab.get() };
    for (auto* tab : tabs)
    {
        addAndMakeVisible (tab);
        tab->addListener (this);
    }
    projectTab->setBounds (0, 0, tabWidth, tabHeight);
    scaleTab->setBounds (137, 0, tabWidth, tabHeight);
    controlTab->setBounds (274, 0, tabWidth, tabHeight);

    projectPageComponent = std::make_unique<Q2150_ProjectPage>();
    scalePageComponent = std::make_unique<Q2150_ScalePage>();
    controlPageComponent = std::make_unique<Q2150_ControlPage>();
    globalPageComponent = std::make_unique<Q2150_GlobalPage>();
    pageComponents = { projectPageComponent.get(), scalePageComponent.get(), controlPageComponent.get(), globalPageComponent.get() };
    for (auto* page : pageComponents)
        addChildComponent (page);

    selectPage (projectPage);
    repaint();

    if (host != nullptr)
    {
        host->addMappingSlotListener (boundTo (this, &Q2150_MainComponent::onMappingSlotSelected));
        host->addKnobBankListener (boundTo (this, &Q2150_MainComponent::onKnobBankSelected));
        host->addMappingDataListener (boundTo (this, &Q2150_MainComponent::onMappingDataChanged));
        host->currentProject.addListener (boundTo (this, &Q2150_MainComponent::onProjectSelected));
    }

    about = std::make_unique<Q2150_AboutComponent>();
    about->onClick = [this] { closeAbout(); };

    setSize (defaultWidth, defaultHeight);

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
    {
        plavion_editor::q2150::data::file::loadFactoryDefaults();
        if (proxy != nullptr)
            proxy->setFile ({});
    }

    // The pages were built over the data as it was before: the SCALE and
    // GLOBAL pages keep what they read then until told otherwise.
    for (int page = projectPage; page <= globalPage; ++page)
        refreshPage (page);

    updateTitle();
}

Q2150_MainComponent::~Q2150_MainComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    const bool ownsSession = sessionOwner == this;

    if (ownsSession)
    {
        communicator::shutdown();
        communicator::setUserInterface (nullptr);
    }

    for (auto* page : pageComponents)
        removeChildComponent (page);
    projectPageComponent.reset();
    scalePageComponent.reset();
    controlPageComponent.reset();
    globalPageComponent.reset();

    if (auto* commands = commandManager(); commands != nullptr && commands->getFirstCommandTarget (0) == &commandTarget)
        commands->setFirstCommandTarget (nullptr);

    removeAllChildren();
    projectTab.reset();
    scaleTab.reset();
    controlTab.reset();
    globalTab.reset();
    about.reset();

    if (auto* host = ApplicationHost::peekInstance())
    {
        host->controlEditor.removeChangeListener (this);
        if (ownsSession)
            ApplicationHost::deleteInstance();
    }

    if (ownsSession)
        sessionOwner = nullptr;
}

//==============================================================================
void Q2150_MainComponent::registerCommandTarget()
{
    if (auto* commands = commandManager())
    {
        commands->clearCommands();
        commands->registerAllCommandsForTarget (&commandTarget);
        commands->setFirstCommandTarget (&commandTarget);
    }
}

void Q2150_MainComponent::parentHierarchyChanged()
{
    // What the window showed before goes after this component was made, and
    // may take the command manager's first target or the commands with it
    // (the controllers' panel does): once in the window, make sure they are
    // this editor's.
    auto* commands = commandManager();
    if (getParentComponent() == nullptr || commands == nullptr)
        return;

    if (commands->getFirstCommandTarget (0) != &commandTarget || commands->getCommandForID (plavion_editor::q2150::command::about) == nullptr)
        registerCommandTarget();
}

void Q2150_MainComponent::commandStatusChanged()
{
    if (auto* commands = commandManager())
        commands->commandStatusChanged();
}

//==============================================================================
void Q2150_MainComponent::selectPage (int page)
{
    currentPage = page;

    for (int i = 0; i < (int) tabs.size(); ++i)
    {
        auto* tab = tabs[(size_t) i];
        removeChildComponent (tab);
        if (auto* tabButton = dynamic_cast<Q2150_TabButton*> (tab))
            tabButton->setSelected (i == page);
        if (i != page)
            addAndMakeVisible (tab);
        pageComponents[(size_t) i]->setVisible (i == page);
    }

    // The selected tab lies above its neighbours.
    if (juce::isPositiveAndBelow (page, (int) tabs.size()))
        addAndMakeVisible (tabs[(size_t) page]);

    if (aboutShown)
        about->toFront (false);

    repaint();
}

void Q2150_MainComponent::refreshPage (int page)
{
    switch (page)
    {
        case projectPage: projectPageComponent->refresh(); break;
        case scalePage: scalePageComponent->refresh(); break;
        case controlPage: controlPageComponent->refresh(); break;
        case globalPage: globalPageComponent->refresh(); break;
        default: return;
    }
    pageComponents[(size_t) page]->repaint();
}

void Q2150_MainComponent::itemLoaded (int page)
{
    if (auto* host = ApplicationHost::peekInstance())
        host->setItemLoaded (true);
    postTitleUpdate();
    if (page != globalPage)
        selectPage (page);
    refreshPage (page);
}

void Q2150_MainComponent::onProjectLoaded() { itemLoaded (projectPage); }
void Q2150_MainComponent::onScaleLoaded() { itemLoaded (scalePage); }
void Q2150_MainComponent::onControlMappingLoaded() { itemLoaded (controlPage); }
void Q2150_MainComponent::onGlobalLoaded() { itemLoaded (globalPage); }

void Q2150_MainComponent::onProjectDuplicated()
{
    refreshPage (projectPage);
    postTitleUpdate();
}

void Q2150_MainComponent::onProjectReplaced()
{
    refreshPage (projectPage);
    postTitleUpdate();
}

void Q2150_MainComponent::onProjectsChanged()
{
    refreshPage (projectPage);
    postTitleUpdate();
}

void Q2150_MainComponent::onScalesChanged()
{
    refreshPage (scalePage);
    postTitleUpdate();
}

void Q2150_MainComponent::onGlobalChanged()
{
    refreshPage (globalPage);
    postTitleUpdate();
}

void Q2150_MainComponent::postTitleUpdate()
{
    postMessage (new Q2150JuceMessage (Q2150JuceMessage::titleUpdate, 0));
}

void Q2150_MainComponent::updateTitle()
{
    if (const auto* host = ApplicationHost::peekInstance())
        host->updateWindowTitle();
}

juce::File Q2150_MainComponent::getOpenFile() const
{
    const auto* proxy = FileProxy::getInstance();
    return proxy != nullptr ? proxy->getFile() : juce::File();
}

Q2150_TabButton& Q2150_MainComponent::getTab (int page) const
{
    return *dynamic_cast<Q2150_TabButton*> (tabs[(size_t) juce::jlimit (0, 3, page)]);
}

juce::Component& Q2150_MainComponent::getPage (int page) const
{
    return *pageComponents[(size_t) juce::jlimit (0, 3, page)];
}

//==============================================================================
void Q2150_MainComponent::onMappingSlotSelected (int slot)
{
    controlPageComponent->selectSlot (slot);
}

void Q2150_MainComponent::onKnobBankSelected (int)
{
    refreshPage (controlPage);
}

void Q2150_MainComponent::onMappingDataChanged()
{
    // Every control-mapping edit and its undo reach the screen this way.
    refreshPage (controlPage);
    postTitleUpdate();
}

void Q2150_MainComponent::onProjectSelected (int)
{
    refreshPage (projectPage);
    commandStatusChanged();
}

void Q2150_MainComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    commandStatusChanged();
}

void Q2150_MainComponent::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < (int) tabs.size(); ++i)
        if (button == tabs[(size_t) i])
            selectPage (i);
}

//==============================================================================
void Q2150_MainComponent::showPreferences()
{
    const auto& link = getEditorLink();
    if (! link.runNativeTitleDialog)
        return;

    const auto result = link.runNativeTitleDialog (TRANS ("preferences"), std::make_unique<PreferencesEditComponent>(), this);

    // The dialog's own close counts as Cancel: only its OK button is OK.
    if (result != PreferencesEditComponent::okResult)
        return;

    // Written now, not only at exit: a run that ends without a clean
    // shutdown must not lose what the user confirmed.
    if (const auto* preferences = PreferencesData::peek(); preferences != nullptr && ! preferences->save())
        plavion_editor::q2150::data::file::showFileError ("file_error_write");

    if (link.scanDevices)
        link.scanDevices();

    // The Communication commands depend on the port names.
    commandStatusChanged();
}

void Q2150_MainComponent::showAbout()
{
    if (aboutShown)
        return;

    aboutShown = true;
    about->setBounds (getLocalBounds());
    addAndMakeVisible (*about);
    about->toFront (false);
    commandStatusChanged();
}

void Q2150_MainComponent::closeAbout()
{
    removeChildComponent (about.get());
    aboutShown = false;
    toFront (true);
    moveKeyboardFocusToSibling (true);
    registerCommandTarget();
}

//==============================================================================
void Q2150_MainComponent::onCommunicationFinished (int code)
{
    postMessage (new Q2150JuceMessage (Q2150JuceMessage::transferEnded, code));
    postMessage (new Q2150JuceMessage (Q2150JuceMessage::transferFinished, code));
}

void Q2150_MainComponent::handleMessage (const juce::Message& message)
{
    if (const auto* own = dynamic_cast<const Q2150JuceMessage*> (&message))
    {
        switch (own->type)
        {
            case Q2150JuceMessage::transferEnded: handleTransferEnded (own->code); break;
            case Q2150JuceMessage::transferFinished: handleTransferFinished (own->code); break;
            case Q2150JuceMessage::titleUpdate: updateTitle(); break;
            default: break;
        }
        return;
    }

    const auto* core = dynamic_cast<const Message4Param*> (&message);
    if (core == nullptr)
        return;

    if (core->type == MessageType::environmentReady)
        startAutomaticReceive();
    else if (core->type == MessageType::openSequencerFile)
        openHandedOverFile();
}

void Q2150_MainComponent::handleTransferEnded (int code)
{
    // Cancels a chain after a failure, closes the ports with no handler left
    // waiting, and only then shows the error box.
    communicator::handleTransferEnded (code);
}

void Q2150_MainComponent::handleTransferFinished (int code)
{
    communicator::handleTransferFinished();

    if (auto* host = ApplicationHost::peekInstance())
    {
        host->currentProject.set (-1);
        host->copySourceProject.set (-1);
        host->cutSourceProject.set (-1);
    }
    plavion_editor::q2150::resetControlSelection();

    for (int page = projectPage; page <= globalPage; ++page)
    {
        refreshPage (page);
        postTitleUpdate();
    }

    if (currentPage == projectPage)
        projectPageComponent->refreshAfterTransfer (code);
    else
        refreshPage (currentPage);

    communicator::continueChain();
    updateTitle();

    // The chain's last phase, a single item, or a failure (its box has
    // been answered): no window of the transfer is left.
    if (! communicator::isTransferPending())
        transferDialogs->giveFocusBack();

    if (handedOverFileWaiting && ! communicator::isTransferPending())
    {
        handedOverFileWaiting = false;
        openHandedOverFile();
    }
}

void Q2150_MainComponent::startAutomaticReceive()
{
    // Without both port names there is no device to ask; an error box about
    // a port nobody chose would greet every choice of the step sequencer.
    const auto* preferences = PreferencesData::peek();
    if (preferences != nullptr && preferences->getEnableAutoReceive() && ApplicationHost::isMidiPortPairConfigured())
        communicator::receiveAll();
}

void Q2150_MainComponent::openHandedOverFile()
{
    // The port thread may still be writing the data: the file waits in the
    // core until the transfer's completion has been handled.
    if (communicator::isTransferPending())
    {
        handedOverFileWaiting = true;
        return;
    }

    const auto& link = getEditorLink();
    const auto file = link.takeStepSequencerFile ? link.takeStepSequencerFile() : juce::File();

    // Its existence is not tested here: openFile reports a missing file.
    if (file != juce::File() && file.getFileExtension() == fileExtension)
        if (auto* proxy = FileProxy::getInstance())
            proxy->openFile (file, true);

    updateTitle();
}

//==============================================================================
bool Q2150_MainComponent::isStepSequencerFile (const juce::StringArray& files)
{
    if (files.size() != 1)
        return false;

    const juce::File file (files[0]);
    return file.existsAsFile() && file.getFileExtension() == fileExtension;
}

bool Q2150_MainComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    return isStepSequencerFile (files) && ! communicator::isTransferPending();
}

void Q2150_MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    if (! isInterestedInFileDrag (files))
        return;

    if (auto* proxy = FileProxy::getInstance())
        proxy->openFile (juce::File (files[0]), true);
    updateTitle();
}

//==============================================================================
void Q2150_MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pageColour));
    g.setColour (juce::Colour (stripColour));
    g.fillRect (0, 0, getWidth(), tabHeight);
}

void Q2150_MainComponent::resized()
{
    const int width = getWidth(), height = getHeight();

    globalTab->setBounds (width - tabWidth, 0, tabWidth, tabHeight);

    // Each page is as high as the whole component; what reaches below the
    // window is cut off.
    for (auto* page : pageComponents)
        page->setBounds (0, tabHeight, width, height);

    about->setBounds (0, 0, width, height);
}
