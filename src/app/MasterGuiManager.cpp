/*
 * Connects the main window and the modal boxes to the core. The nested WindowCore answers the
 * window's questions from Host and this manager, and the manager itself switches between the
 * common controller view and a model's own component depending on controllerEditor. Each box, file
 * chooser and dialog goes through the replaceable DialogService and is refused while the modal
 * flag is set, so only one runs at a time. The free functions at the end let core code raise error
 * boxes and refuse unreadable file names through whatever manager the Host holds, and they do
 * nothing visible when there is none.
 */
#include "app/MasterGuiManager.h"

#include "app/CommandManagers.h"
#include "app/FileDiscardChecker.h"
#include "app/Host.h"
#include "app/MasterConnectionManager.h"
#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/files/FileException.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/DeviceId.h"
#include "core/resources/CVWBResource.h"
#include "gui/connection/ConnectionDialog.h"
#include "gui/deviceselect/DeviceSelectComponent.h"
#include "gui/preferences/PreferencesEditComponent.h"
#include "gui/window/LocalisedText.h"
#include "gui/window/ScopedModal.h"
#include "platform/FileNames.h"
#include "platform/RegularFile.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/gui/ModelComponentFactories.h"
#include "sequencer/transfer/DeviceCommunicator.h"

/** What the main window asks of the core, answered from Host and this manager. */
class MasterGuiManager::WindowCore : public MainWindow::Core
{
public:
    // Holds only a reference to its owner, which creates it in its constructor and outlives it.
    explicit WindowCore (MasterGuiManager& ownerToUse) : owner (ownerToUse) {}

    const DataCenter* getDataCenter() const override { return owner.getDataCenter(); }

    void registerCommandsAndMenus() override
    {
        if (auto* host = Host::peek())
            host->registerCommandsAndMenus();
    }

    juce::ApplicationCommandManager* getCommandManager() const override
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getCommandManager() : nullptr;
    }

    juce::MenuBarModel* getCoreMenuBar() const override
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getMenuBarManager() : nullptr;
    }

    std::unique_ptr<juce::Component> createModelComponent (int key) override
    {
        // Takes ownership of the raw pointer that the factory returns; a null result gives an
        // empty pointer.
        return std::unique_ptr<juce::Component> (plavion_editor::gui_core::MainComponentFactory::getInstance()->createMainComponent (key));
    }

    std::unique_ptr<juce::MenuBarModel> createModelMenuBar (int key) override
    {
        return std::unique_ptr<juce::MenuBarModel> (plavion_editor::gui_core::MenuBarModelFactory::getInstance()->createMenuBarModel (key));
    }

    int getModelComponentWidth (int key) const override { return plavion_editor::gui_core::MainComponentFactory::getInstance()->getWidth (key); }
    int getModelComponentHeight (int key) const override { return plavion_editor::gui_core::MainComponentFactory::getInstance()->getHeight (key); }

    bool hasUnsavedStepSequencerData() const override
    {
        // Only peeked: the step sequencer's host lives while its editor is
        // shown, and asking must not make one.
        if (const auto* sequencer = plavion_editor::q2150::ApplicationHost::peekInstance())
            return sequencer->hasUnsavedChanges();

        // With no step sequencer host alive, anything left to undo in the core counts as unsaved.
        auto* host = Host::peek();
        auto* undo = host != nullptr ? host->getUndoManager() : nullptr;
        return undo != nullptr && undo->canUndo();
    }

    int saveStepSequencerData() override
    {
        auto* proxy = plavion_editor::q2150::data::file::FileProxy::getInstance();
        // Without a proxy it reports the proxy's cancelled result, so the caller treats it as if
        // the user had cancelled.
        return proxy != nullptr ? proxy->save() : plavion_editor::q2150::data::file::FileProxy::cancelled;
    }

    int askYesNoCancel (const juce::String& title, const juce::String& message) override
    {
        // Returns -1 while another box is modal, since showYesNoCancelBox refuses then.
        return owner.showYesNoCancelBox (DialogService::Icon::question, title, message);
    }

    bool confirmDiscardOfDocument() override
    {
        // With no document there is nothing to lose, so the discard check is skipped.
        return owner.getDataCenter() == nullptr || owner.checkDiscard (3) == discardGoOn;
    }

    void quit() override
    {
        // An installed handler replaces the application quit, which lets its owner end the run its
        // own way.
        if (owner.quitHandler)
            owner.quitHandler();
        else
            juce::JUCEApplicationBase::quit();
    }

    bool isBoxOrTransferOpen() const override
    {
        // The step sequencer's progress window is no box of ours: its
        // transfer counts until its completion has been handled, and a chain
        // until its last phase has.
        namespace communicator = plavion_editor::q2150::device_communicator;
        return owner.isModalActive() || JuceDialogService::getNumRunning() > 0 || communicator::isTransferPending()
            || communicator::isChainActive();
    }

private:
    MasterGuiManager& owner;
};

// The dialog service is never null: it starts as the JUCE one and setDialogService ignores null.
MasterGuiManager::MasterGuiManager()
    : dialogs (std::make_unique<JuceDialogService>()),
      windowCore (std::make_unique<WindowCore> (*this))
{
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

MasterGuiManager::~MasterGuiManager()
{
    // The window goes first, while windowCore, which it was built on, and the engine listener
    // still exist.
    mainWindow.reset();

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

void MasterGuiManager::setDialogService (std::unique_ptr<DialogService> service)
{
    if (service != nullptr)
        dialogs = std::move (service);
}

void MasterGuiManager::setDocumentSource (std::function<DataCenter*()> source)
{
    documentSource = std::move (source);
}

void MasterGuiManager::setQuitHandler (std::function<void()> handler)
{
    quitHandler = std::move (handler);
}

// An installed document source overrides the current environment's DataCenter, even when the
// source returns null.
DataCenter* MasterGuiManager::getDataCenter() const
{
    if (documentSource)
        return documentSource();

    auto* environment = getCurrentDeviceEnvironment();
    return environment != nullptr ? environment->getDataCenter() : nullptr;
}

//==============================================================================
bool MasterGuiManager::createMainWindow()
{
    // The window is made only once; later calls return true for the existing one.
    if (mainWindow == nullptr)
        mainWindow = std::make_unique<MainWindow> (*windowCore);

    return mainWindow != nullptr;
}

MainView* MasterGuiManager::getMainComponent() const noexcept
{
    return mainWindow != nullptr ? mainWindow->getMainComponent() : nullptr;
}

void MasterGuiManager::setCurrentModelId (int modelId)
{
    currentModelId = modelId;
    // Only positive ids and -1 pick the common controller view. For example, 3 or -1 give true,
    // while 0 or -2 give false and show the model's own component.
    controllerEditor = modelId > 0 || modelId == -1;
}

void MasterGuiManager::showModel (int modelId, bool force)
{
    setCurrentModelId (modelId);

    if (mainWindow == nullptr)
        return;

    // In the common view the model is set every time. The common component is created first if the
    // window has none yet.
    if (controllerEditor)
    {
        if (mainWindow->getMainComponent() == nullptr)
            mainWindow->showCommonMainComponent();

        if (auto* view = getMainComponent())
            view->setModel (modelId);
        return;
    }

    // A model component is swapped in only when forced; otherwise only the id is recorded until
    // refreshEditor runs.
    if (force)
        mainWindow->showModelMainComponent (currentModelId);
}

void MasterGuiManager::refreshEditor()
{
    if (mainWindow == nullptr)
        return;

    // Rebuilds the model's own component, or in the common view only hides the device select page.
    if (! controllerEditor)
        mainWindow->showModelMainComponent (currentModelId);
    else if (auto* view = getMainComponent())
        view->hideDeviceSelect();
}

void MasterGuiManager::clearEditor()
{
    if (auto* view = getMainComponent())
        view->clearModel();
}

void MasterGuiManager::focusEditor()
{
    if (auto* view = getMainComponent(); view != nullptr && view->isShowing())
        view->toFront (true);
}

void MasterGuiManager::showEditType (int newEditType)
{
    editType = newEditType;

    if (auto* view = getMainComponent(); view != nullptr && controllerEditor)
        view->showEditPage (editType);
}

//==============================================================================
void MasterGuiManager::showDeviceSelectPage()
{
    // Only the common view has a device select page, so this does nothing in a model's own
    // component.
    if (! controllerEditor)
        return;

    closeAboutPage();

    // The user may cancel here, and then the page stays as it was and the document is kept.
    if (getDataCenter() != nullptr && checkDiscard (3) != discardGoOn)
        return;

    auto* view = getMainComponent();
    if (view == nullptr)
        return;

    // Whatever device comes next, the document it starts from is factory data.
    if (auto* host = Host::peek(); host != nullptr && host->getFileManager() != nullptr && host->getDeviceEnvironment() != nullptr)
        host->getFileManager()->resetData (host->getDeviceEnvironment());

    view->showDeviceSelect();
}

void MasterGuiManager::returnToDeviceSelectPage()
{
    if (mainWindow == nullptr)
        return;

    // controllerEditor is set before showDeviceSelectPage, which would otherwise return at once
    // when coming from a model's own component.
    mainWindow->showCommonMainComponent();
    mainWindow->useCommonMenuBar();
    controllerEditor = true;
    showDeviceSelectPage();
}

bool MasterGuiManager::isDeviceSelectPageShown() const
{
    auto* view = getMainComponent();
    return controllerEditor && view != nullptr && view->isDeviceSelectShown();
}

void MasterGuiManager::showGlobalEditor()
{
    if (auto* view = getMainComponent(); view != nullptr && controllerEditor)
        view->showGlobalEdit();
}

void MasterGuiManager::closeGlobalEditor()
{
    if (auto* view = getMainComponent(); view != nullptr && controllerEditor)
        view->hideGlobalEdit();
}

bool MasterGuiManager::isGlobalEditorShown() const
{
    auto* view = getMainComponent();
    return controllerEditor && view != nullptr && view->isGlobalEditShown();
}

void MasterGuiManager::showAboutPage()
{
    if (auto* view = getMainComponent(); view != nullptr && controllerEditor)
        view->showAboutPage();
}

void MasterGuiManager::closeAboutPage()
{
    auto* view = getMainComponent();
    if (view == nullptr || ! controllerEditor)
        return;

    view->hideAboutPage();
    focusEditor();
}

bool MasterGuiManager::isAboutPageShown() const
{
    auto* view = getMainComponent();
    return controllerEditor && view != nullptr && view->isAboutPageShown();
}

void MasterGuiManager::showLicensePage()
{
    if (auto* view = getMainComponent(); view != nullptr && controllerEditor)
        view->showLicensePage();
}

void MasterGuiManager::closeLicensePage()
{
    if (auto* view = getMainComponent(); view != nullptr && controllerEditor)
        view->hideLicensePage();
}

bool MasterGuiManager::isLicensePageShowing() const
{
    auto* view = getMainComponent();
    return controllerEditor && view != nullptr && view->isLicensePageShown();
}

bool MasterGuiManager::isPageOverlayShowing() const
{
    auto* view = getMainComponent();
    return controllerEditor && view != nullptr && view->isSharedOverlayShown();
}

void MasterGuiManager::closeOverlays()
{
    closeGlobalEditor();
    closeLicensePage();
    closeAboutPage();
}

//==============================================================================
bool MasterGuiManager::beginModal()
{
    // Returns false when a modal span is already open, so the caller must not end the span it did
    // not begin.
    if (modal)
        return false;

    modal = true;
    return true;
}

void MasterGuiManager::endModal()
{
    modal = false;
}

bool MasterGuiManager::showMessageBox (const juce::String& title, const juce::String& message, bool withCancel)
{
    // A second box while one is open is refused and reported as false, the same as a declined box.
    if (modal)
        return false;

    const ScopedModal scope (this);
    return dialogs->showMessageBox (DialogService::Icon::none, title, message, withCancel);
}

int MasterGuiManager::showYesNoCancelBox (DialogService::Icon icon, const juce::String& title,
                                          const juce::String& message)
{
    if (modal)
        return -1;

    const ScopedModal scope (this);
    // The service's result is cast to int, so callers compare it against that enum's values or -1.
    return (int) dialogs->showYesNoCancel (icon, title, message);
}

bool MasterGuiManager::confirmDeviceWrite()
{
    // Outside the common view, or while another box is open, the write counts as declined.
    if (! controllerEditor || modal)
        return false;

    const ScopedModal scope (this);
    return dialogs->showMessageBox (DialogService::Icon::warning, TRANS ("warning"),
                                    TRANS ("warning_on_device_write"), true);
}

juce::File MasterGuiManager::chooseFileToOpen (FileDialogFolders::Kind kind, const juce::String& title,
                                               const juce::String& patterns)
{
    // The modal scope ends with the lambda, so it is over before refuseFileNamedNotText opens its
    // own box.
    const auto file = [&] {
        const ScopedModal scope (this);
        return dialogs->chooseFileToOpenIn (title, patterns, fileDialogFolders.getStartFolder (kind));
    }();
    // The folder is remembered even for a file name that will then be refused, so the next dialog
    // starts in the same place.
    fileDialogFolders.remember (kind, file);

    // Said at once, before anything is done for a file that cannot be read:
    // as if the dialog had been cancelled.
    if (file != juce::File() && refuseFileNamedNotText (file, FileErrorKeys::failedToOpen))
        return {};
    return file;
}

juce::File MasterGuiManager::chooseFileToSave (FileDialogFolders::Kind kind, const juce::String& title,
                                               const juce::String& patterns)
{
    const auto file = [&] {
        const ScopedModal scope (this);
        return dialogs->chooseFileToSaveIn (title, patterns, fileDialogFolders.getStartFolder (kind));
    }();
    fileDialogFolders.remember (kind, file);

    // Saving there would make another file of the name shown.
    if (file != juce::File() && refuseFileNamedNotText (file, FileErrorKeys::writeError))
        return {};
    return file;
}

std::optional<int> MasterGuiManager::runDialogWithoutCloseButton (const juce::String& title,
                                                                  std::unique_ptr<juce::Component> content)
{
    // While modal it returns no value at all, which callers tell apart from any result the dialog
    // gives.
    if (modal)
        return std::nullopt;

    const ScopedModal scope (this);
    return dialogs->runDialogWithoutCloseButton (title, std::move (content), mainWindow.get());
}

bool MasterGuiManager::runConnectionCommand (DeviceEnvironment* environment, const DeviceId& deviceId,
                                             ConnectionCommandBase* command, bool waitForOk)
{
    auto* host = Host::peek();
    auto* ports = host != nullptr ? host->getMasterConnectionManager() : nullptr;
    if (modal || command == nullptr || ports == nullptr)
        return false;

    // The dialog keeps a pointer to the id for as long as it runs.
    DeviceId id (deviceId);
    auto dialog = std::make_unique<ConnectionDialog> (waitForOk, environment, &id, command, ports);
    const auto result = runDialogWithoutCloseButton (localisedTextOr ("Connection_Dialog_Title", "Communication"),
                                                     std::move (dialog));
    // Only a dialog result of 1 counts as success; a refused dialog and every other result count
    // as failure.
    return result.has_value() && *result == 1;
}

std::optional<int> MasterGuiManager::runNativeTitleDialog (const juce::String& title,
                                                           std::unique_ptr<juce::Component> content,
                                                           const DialogService::NativeDialogStyle& style)
{
    if (modal)
        return std::nullopt;

    const ScopedModal scope (this);
    return dialogs->runNativeTitleDialog (title, std::move (content), getMainComponent(), style);
}

void MasterGuiManager::showPreferencesDialog()
{
    auto* host = Host::peek();
    // No dialog outside the common view, without a core or main view, or while another box is
    // open.
    if (! controllerEditor || host == nullptr || getMainComponent() == nullptr || modal)
        return;

    const auto result = runNativeTitleDialog (localisedTextOr ("PreferencesDialog_Title", "Preferences"),
                                              std::make_unique<PreferencesEditComponent>(), {});
    if (result == PreferencesEditComponent::okResult)
    {
        // Written now, not only at exit: a run that ends without a clean
        // shutdown must not lose what the user confirmed.
        if (auto* preferences = PreferencesData::peek(); preferences != nullptr && ! preferences->save())
            showFileErrorBox ("Exception_File_WriteError");

        // Rescans after OK because the port settings may have changed; scanDevices itself does
        // nothing when manual ports are chosen.
        if (auto* connection = host->getMasterConnectionManager())
            connection->scanDevices();
    }

    // The device list is refreshed after the dialog whatever its result, but only when the device
    // select page is on screen.
    if (auto* view = getMainComponent(); view != nullptr && view->isShowing())
        if (auto* page = dynamic_cast<DeviceSelectComponent*> (view->getDeviceSelectComponent());
            page != nullptr && page->isShowing())
            page->refreshDeviceList();
}

//==============================================================================
int MasterGuiManager::askDiscard (const char* messageKey, const char* englishMessage)
{
    // Returns -1 without asking while another box is open.
    return showYesNoCancelBox (DialogService::Icon::question, localisedTextOr ("FileDiscardCheck_Title", "Confirm"),
                               localisedTextOr (messageKey, englishMessage));
}

int MasterGuiManager::checkDiscard (int flags)
{
    auto* host = Host::peek();
    // Built fresh for each check from the current document, this manager, the file manager (null
    // without a core) and the current environment.
    return FileDiscardChecker (getDataCenter(), this, host != nullptr ? host->getFileManager() : nullptr,
                               getCurrentDeviceEnvironment())
        .checkDiscard (flags);
}

//==============================================================================
void MasterGuiManager::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr)
        return;

    // Only closeGlobalEditor checks controllerEditor here; closeAboutPage does that check itself.
    if (m->type == MessageType::closeAboutPage)
        closeAboutPage();
    else if (m->type == MessageType::closeGlobalEditor && controllerEditor)
        closeGlobalEditor();
}

//==============================================================================
bool showErrorBox (const juce::String& title, const juce::String& message, bool withCancel)
{
    // Without a Host or GUI manager, or while a box is open, nothing is shown and false is
    // returned.
    auto* host = Host::peek();
    auto* gui = host != nullptr ? host->getMasterGuiManager() : nullptr;
    return gui != nullptr && gui->showMessageBox (title, message, withCancel);
}

void showFileErrorBox (const juce::String& key)
{
    showErrorBox (localisedTextOr ("Common_ErrorDialogTitle", "Error"), getLocalizedString (key), false);
}

bool refuseFileNamedNotText (const juce::File& file, const juce::String& key)
{
    // An ordinary name passes with false and nothing is shown.
    if (! platform::pathHasNameNotText (file))
        return false;

    juce::Logger::writeToLog (platform::describeFileProblem (platform::FileProblem::nameNotText, file));

    auto* host = Host::peek();
    auto* gui = host != nullptr ? host->getMasterGuiManager() : nullptr;
    // Without a GUI the refusal still stands and is only logged.
    if (gui == nullptr)
        return true;

    // Always said, also right after another box: nothing else tells the user
    // why the file did not open.
    const auto message = getLocalizedString (key) + "\n\n" + file.getFullPathName() + "\n\n"
        + localisedTextOr ("Exception_File_NameNotText",
                           "Its name holds bytes that are not text, so the file cannot be reached by that name. "
                           "Rename it, then try again.");
    const ScopedModal scope (gui);
    // Goes straight to the dialog service instead of showMessageBox, which would refuse while
    // another box is modal and leave the refusal unexplained.
    gui->getDialogService().showMessageBox (DialogService::Icon::none, localisedTextOr ("Common_ErrorDialogTitle", "Error"),
                                            message, false);
    return true;
}
