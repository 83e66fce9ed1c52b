/*
 * Runs the main window and every dialog for the core. It owns the window, a dialog service that
 * can be swapped, and a WindowCore that answers the window's questions from Host and this manager.
 * One modal flag keeps boxes from opening over each other: a box asked for while another is open
 * is refused at once, which checkDiscard reads as not asked. controllerEditor, derived from the
 * model id, chooses between the shared main view, where pages and overlays are shown, and a
 * model's own main component. checkDiscard asks about unsaved data before the device select page
 * replaces the document.
 */
#include "core/app/MasterGuiManager.h"

#include "core/MessageEngine.h"
#include "core/app/CommandManagers.h"
#include "core/app/Host.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/resources/CVWBResource.h"
#include "gui/window/LocalisedText.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/FileProxy.h"

namespace
{

    /** Sets the modal flag for one box and clears it again, also when the box throws. */
    class ScopedModal
    {
    public:
        explicit ScopedModal (bool& flagToUse) : flag (flagToUse) { flag = true; }
        ~ScopedModal() { flag = false; }

    private:
        bool& flag;
        JUCE_DECLARE_NON_COPYABLE (ScopedModal)
    };
}

/** What the main window asks of the core, answered from Host and this manager. */
class MasterGuiManager::WindowCore : public MainWindow::Core
{
public:
    // WindowCore keeps a reference to its owner, so it must not outlive the manager.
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

    // The model content factories land with the step-sequencer editor; until
    // then no model brings a main component of its own.
    std::unique_ptr<juce::Component> createModelComponent (int) override { return nullptr; }
    std::unique_ptr<juce::MenuBarModel> createModelMenuBar (int) override { return nullptr; }
    int getModelComponentWidth (int) const override { return 0; }
    int getModelComponentHeight (int) const override { return 0; }

    bool hasUnsavedStepSequencerData() const override
    {
        auto* host = Host::peek();
        auto* undo = host != nullptr ? host->getUndoManager() : nullptr;
        auto* sequencer = plavion_editor::q2150::ApplicationHost::getInstance();
        // Unsaved means an undoable step exists, or the sequencer holds data received from a
        // device or loaded from a file.
        return (undo != nullptr && undo->canUndo()) || sequencer->isReceivedFromDevice() || sequencer->isLoadedFromFile();
    }

    int saveStepSequencerData() override
    {
        return plavion_editor::q2150::FileProxy::getInstance()->save();
    }

    int askYesNoCancel (const juce::String& title, const juce::String& message) override
    {
        return owner.showYesNoCancelBox (DialogService::Icon::question, title, message);
    }

    bool confirmDiscardOfDocument() override
    {
        // No document needs no question; otherwise both scene and global data (flags 3) must end
        // in discardGoOn.
        return owner.getDataCenter() == nullptr || owner.checkDiscard (3) == discardGoOn;
    }

    void quit() override
    {
        // A set quit handler replaces the application quit entirely.
        if (owner.quitHandler)
            owner.quitHandler();
        else
            juce::JUCEApplicationBase::quit();
    }

private:
    MasterGuiManager& owner;
};

MasterGuiManager::MasterGuiManager()
    : dialogs (std::make_unique<JuceDialogService>()),
      windowCore (std::make_unique<WindowCore> (*this))
{
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

MasterGuiManager::~MasterGuiManager()
{
    // The window goes before this manager leaves the bus, while the WindowCore it refers to still
    // exists.
    mainWindow.reset();

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

void MasterGuiManager::setDialogService (std::unique_ptr<DialogService> service)
{
    // A null service is ignored and the current one kept, so dialogs stays usable.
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

DataCenter* MasterGuiManager::getDataCenter() const
{
    // A set document source wins over the current device environment.
    if (documentSource)
        return documentSource();

    auto* environment = getCurrentDeviceEnvironment();
    return environment != nullptr ? environment->getDataCenter() : nullptr;
}

//==============================================================================
bool MasterGuiManager::createMainWindow()
{
    // Calling again keeps the existing window.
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
    // Example: model ids 5 and -1 use the shared controller editor; 0 and -2 use the model's own
    // main component.
    controllerEditor = modelId > 0 || modelId == -1;
}

void MasterGuiManager::showModel (int modelId, bool force)
{
    setCurrentModelId (modelId);

    if (mainWindow == nullptr)
        return;

    // In the controller editor the shared main view is put up when absent and given the model;
    // force is not used there.
    if (controllerEditor)
    {
        if (mainWindow->getMainComponent() == nullptr)
            mainWindow->showCommonMainComponent();

        if (auto* view = getMainComponent())
            view->setModel (modelId);
        return;
    }

    // Otherwise the model's component is shown only when force is set.
    if (force)
        mainWindow->showModelMainComponent (currentModelId);
}

void MasterGuiManager::refreshEditor()
{
    if (mainWindow == nullptr)
        return;

    // Refreshing means reshowing the model's component, or hiding the device select page in the
    // shared view.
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
    // The edit type is remembered even when no page can be shown.
    editType = newEditType;

    if (auto* view = getMainComponent(); view != nullptr && controllerEditor)
        view->showEditPage (editType);
}

//==============================================================================
void MasterGuiManager::showDeviceSelectPage()
{
    if (! controllerEditor)
        return;

    // The about page is closed even when the discard question then keeps the document and the
    // device select page is not shown.
    closeAboutPage();

    // Any answer but discardGoOn, a refused box included, leaves the current page as it is.
    if (getDataCenter() != nullptr && checkDiscard (3) != discardGoOn)
        return;

    auto* view = getMainComponent();
    if (view == nullptr)
        return;

    // Resetting the document to factory data lands with the file manager.
    view->showDeviceSelect();
}

void MasterGuiManager::returnToDeviceSelectPage()
{
    if (mainWindow == nullptr)
        return;

    mainWindow->showCommonMainComponent();
    mainWindow->useCommonMenuBar();
    // controllerEditor is set before the call because showDeviceSelectPage returns at once without
    // it.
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
    // Each close does nothing outside the controller editor; closing the about page also brings
    // the editor to the front.
    closeGlobalEditor();
    closeLicensePage();
    closeAboutPage();
}

//==============================================================================
bool MasterGuiManager::beginModal()
{
    // Returns whether this call took the flag; only a true result obliges the caller to call
    // endModal.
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
    // false when another box is open, without showing anything.
    if (modal)
        return false;

    const ScopedModal scope (modal);
    return dialogs->showMessageBox (DialogService::Icon::none, title, message, withCancel);
}

int MasterGuiManager::showYesNoCancelBox (DialogService::Icon icon, const juce::String& title,
                                          const juce::String& message)
{
    // -1 when another box is open; checkDiscard turns that into discardNotAsked.
    if (modal)
        return -1;

    const ScopedModal scope (modal);
    // Per FileDiscardChecker's constants, 1 means Yes and 2 means No.
    return (int) dialogs->showYesNoCancel (icon, title, message);
}

bool MasterGuiManager::confirmDeviceWrite()
{
    // Outside the controller editor, or with a box open, the write is not confirmed.
    if (! controllerEditor || modal)
        return false;

    const ScopedModal scope (modal);
    return dialogs->showMessageBox (DialogService::Icon::warning, TRANS ("warning"),
                                    TRANS ("warning_on_device_write"), true);
}

juce::File MasterGuiManager::chooseFileToOpen (const juce::String& title, const juce::String& patterns)
{
    // Only the one who set the flag clears it again.
    const bool began = beginModal();
    // Unlike the boxes, a chooser opens even when the modal flag is already held.
    const auto file = dialogs->chooseFileToOpen (title, patterns);
    if (began)
        endModal();
    return file;
}

juce::File MasterGuiManager::chooseFileToSave (const juce::String& title, const juce::String& patterns)
{
    const bool began = beginModal();
    const auto file = dialogs->chooseFileToSave (title, patterns);
    if (began)
        endModal();
    return file;
}

std::optional<int> MasterGuiManager::runDialogWithoutCloseButton (const juce::String& title,
                                                                  std::unique_ptr<juce::Component> content)
{
    // Both dialog runners give nullopt, without showing anything, when a box is already open.
    if (modal)
        return std::nullopt;

    const ScopedModal scope (modal);
    // This one is placed against the main window, the native-title one against the main component.
    return dialogs->runDialogWithoutCloseButton (title, std::move (content), mainWindow.get());
}

std::optional<int> MasterGuiManager::runNativeTitleDialog (const juce::String& title,
                                                           std::unique_ptr<juce::Component> content,
                                                           const DialogService::NativeDialogStyle& style)
{
    if (modal)
        return std::nullopt;

    const ScopedModal scope (modal);
    return dialogs->runNativeTitleDialog (title, std::move (content), getMainComponent(), style);
}

//==============================================================================
int MasterGuiManager::askDiscard (const char* messageKey, const char* englishMessage)
{
    // Same title and texts as FileDiscardChecker::ask.
    return showYesNoCancelBox (DialogService::Icon::question, localisedTextOr ("FileDiscardCheck_Title", "Confirm"),
                               localisedTextOr (messageKey, englishMessage));
}

int MasterGuiManager::checkDiscard (int flags)
{
    // Bit 1 of flags asks about the scene data, bit 2 about the global data; 3 asks about both.
    auto* dataCenter = getDataCenter();
    if (dataCenter == nullptr)
        return discardGoOn;

    // An answer that can't save (the file commands aren't there yet) must not
    // let the caller drop the data.
    const auto resolve = [] (int answer, auto discard) {
        switch (answer)
        {
            // Example: No to the scene question clears its modified mark, the result stays
            // discardGoOn and the global question follows; Yes returns discardCancelled and the
            // global question is skipped.
            case 2:  discard(); return discardGoOn;
            // A refused box, -1 from showYesNoCancelBox, leaves the data marked and returns
            // discardNotAsked.
            case -1: return discardNotAsked;
            default: return discardCancelled;   // Cancel, or Yes without a way to save
        }
    };

    int result = discardGoOn;

    if ((flags & 1) != 0 && dataCenter->isModified())
        result = resolve (askDiscard ("FileDiscardCheck_Message", "Do you want to save the changes?"),
                          [dataCenter] { dataCenter->clearModified(); });

    // The global question needs global data present, marked modified, and no earlier answer other
    // than discardGoOn.
    if ((flags & 2) != 0 && result == discardGoOn && dataCenter->getGlobalData() != nullptr
        && dataCenter->globalModified)
        result = resolve (askDiscard ("FileDiscardCheck_GlobalMessage", "Do you want to save the global data changes?"),
                          [dataCenter] { dataCenter->globalModified = false; });

    return result;
}

//==============================================================================
void MasterGuiManager::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr)
        return;

    // Only closeAboutPage and closeGlobalEditor act; other types are ignored.
    if (m->type == MessageType::closeAboutPage)
        closeAboutPage();
    else if (m->type == MessageType::closeGlobalEditor && controllerEditor)
        closeGlobalEditor();
}

//==============================================================================
bool showErrorBox (const juce::String& title, const juce::String& message, bool withCancel)
{
    auto* host = Host::peek();
    auto* gui = host != nullptr ? host->getMasterGuiManager() : nullptr;
    // false when there is no host or GUI manager, or when the box is refused because another is
    // open.
    return gui != nullptr && gui->showMessageBox (title, message, withCancel);
}

void showFileErrorBox (const juce::String& key)
{
    // The box's result is dropped; only the key's text is localised through getLocalizedString.
    showErrorBox (localisedTextOr ("Common_ErrorDialogTitle", "Error"), getLocalizedString (key), false);
}
