/*
 * Owns the application's managers, its shared services and the one current device environment, and
 * routes posted messages to the steps they start. The constructor acquires the services in order;
 * the destructor takes down the editor link, the environment and the managers, then releases the
 * services in reverse. createManagers must run before start. start begins a device scan or posts
 * the manual-port message, and endBoot then opens a pending boot file or shows the device select
 * page. Open requests, device choices and drops arrive as messages: each classifies the file, asks
 * discard questions, switches environment when the model differs and leaves the read to
 * FileManager.
 */
#include "app/Host.h"

#include "app/CommandManagers.h"
#include "app/FileDiscardChecker.h"
#include "app/FileManager.h"
#include "app/MasterConnectionManager.h"
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/clipboard/CVWBClipboard.h"
#include "core/data/Data.h"
#include "core/data/DataCenter.h"
#include "core/debug/DebugLogger.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/files/FileException.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/registry/ModelTraits.h"
#include "core/registry/SupportedFileFormats.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/FrameworkTranslation.h"
#include "core/roles/ModelInformation.h"
#include "core/undo/UndoActions.h"
#include "core/web/LicensePageAccessController.h"
#include "gui/debug/DebugWindow.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/window/ScopedModal.h"
#include "models/DeviceEnvironmentBuilder.h"
#include "platform/FileNames.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/files/FileProxy.h"
#include "sequencer/gui/EditorLink.h"

namespace
{
    // Model id of the step-sequencer editor, which opens its own files instead of going through
    // FileManager.
    constexpr int stepSequencerId = model_traits::q2150.modelId;

    void log (const juce::String& line)
    {
        // Writes through JUCE's current logger.
        juce::Logger::writeToLog (line);
    }

    /** One shared service: how to take it and give it back. */
    struct Service
    {
        const char* name;
        // Returns false when the service could not be created.
        bool (*acquire)();
        void (*release)();
        // When false, a failure to create this service does not make isReady fail.
        bool checkedAtBoot;
    };

    template <typename T>
    Service serviceOf (const char* name, bool checkedAtBoot = true)
    {
        // The captureless lambdas convert to the plain function pointers of Service. acquire
        // counts a null instance as a failure.
        return { name, [] { return T::acquire() != nullptr; }, [] { T::release(); }, checkedAtBoot };
    }

    /** The step sequencer's file commands ask and report through the GUI manager. */
    class SequencerFileDialogs : public plavion_editor::q2150::data::file::FileCommandDialogs
    {
    public:
        int askYesNoCancel (const juce::String& title, const juce::String& message) override
        {
            auto* gui = guiManager();
            // Returns 0 without a GUI manager; otherwise whatever the yes/no/cancel box returns.
            return gui != nullptr ? gui->showYesNoCancelBox (DialogService::Icon::question, title, message) : 0;
        }

        juce::File chooseFileToOpen (const juce::String& title, const juce::String& pattern) override
        {
            auto* gui = guiManager();
            // Returns a null file without a GUI manager, the same value a cancelled dialog gives.
            return gui != nullptr ? gui->chooseFileToOpen (FileDialogFolders::Kind::stepSequencer, title, pattern)
                                  : juce::File();
        }

        juce::File chooseFileToSave (const juce::String& title, const juce::String& pattern) override
        {
            auto* gui = guiManager();
            // Uses the step-sequencer folder kind, the same as the Open dialog above.
            return gui != nullptr ? gui->chooseFileToSave (FileDialogFolders::Kind::stepSequencer, title, pattern)
                                  : juce::File();
        }

        void showWarning (const juce::String& title, const juce::String& message) override
        {
            // A failure is always reported, also right after another box.
            if (auto* gui = guiManager())
            {
                // The modal flag is set for as long as the box is up; began() is not checked.
                const ScopedModal scope (gui);
                gui->getDialogService().showMessageBox (DialogService::Icon::warning, title, message, false);
            }
        }

    private:
        static MasterGuiManager* guiManager()
        {
            auto* host = Host::peek();
            return host != nullptr ? host->getMasterGuiManager() : nullptr;
        }
    };

    MasterGuiManager* currentGuiManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getMasterGuiManager() : nullptr;
    }

    /** The step sequencer's transfer boxes: the GUI manager's dialog service,
        with its open-box flag set while one is up (so that an open request
        arriving meanwhile is dropped). They are shown also right after
        another box: a failure is always reported. */
    class SequencerTransferBoxes : public DialogService
    {
    public:
        bool showMessageBox (Icon icon, const juce::String& title, const juce::String& message, bool withCancel) override
        {
            // Each box goes through run, which returns the value given here when no GUI manager
            // exists: false, cancel, a null file or 0.
            return run ([&] (DialogService& d) { return d.showMessageBox (icon, title, message, withCancel); }, false);
        }

        Answer showYesNoCancel (Icon icon, const juce::String& title, const juce::String& message) override
        {
            return run ([&] (DialogService& d) { return d.showYesNoCancel (icon, title, message); }, Answer::cancel);
        }

        juce::File chooseFileToOpen (const juce::String& title, const juce::String& patterns) override
        {
            return run ([&] (DialogService& d) { return d.chooseFileToOpen (title, patterns); }, juce::File());
        }

        juce::File chooseFileToSave (const juce::String& title, const juce::String& patterns) override
        {
            return run ([&] (DialogService& d) { return d.chooseFileToSave (title, patterns); }, juce::File());
        }

        int runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                         juce::Component* parent) override
        {
            return run ([&] (DialogService& d) { return d.runDialogWithoutCloseButton (title, std::move (content), parent); }, 0);
        }

        int runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                                  juce::Component* parent, const NativeDialogStyle& style) override
        {
            return run ([&] (DialogService& d) { return d.runNativeTitleDialog (title, std::move (content), parent, style); }, 0);
        }

    private:
        template <typename Call, typename Result>
        static Result run (Call&& call, Result withoutManager)
        {
            // Looked up on every call, so boxes follow whichever GUI manager Host holds at that
            // moment.
            auto* gui = currentGuiManager();
            if (gui == nullptr)
                return withoutManager;

            // The flag is held only while the call runs; began() is not checked, so the box is
            // shown even right after another one.
            const ScopedModal scope (gui);
            return call (gui->getDialogService());
        }
    };
}

// Keeps the services the constructor acquired and those it could not create, so release touches
// only what was taken.
struct Host::Services
{
    // In the order they are acquired; released in reverse.
    std::vector<Service> held;
    // Failed services, kept so that isReady can tell whether any of them is required.
    std::vector<Service> missing;

    void acquire (const Service& s)
    {
        // A failure is logged and remembered, and acquisition of the next service goes on.
        if (s.acquire())
            held.push_back (s);
        else
        {
            log (juce::String ("Failed to create ") + s.name);
            missing.push_back (s);
        }
    }

    bool allCheckedPresent() const
    {
        // True when no missing service is required, e.g. when only the debug logger failed.
        return std::none_of (missing.begin(), missing.end(), [] (const Service& s) { return s.checkedAtBoot; });
    }

    /** Releases the held services from `fromName` back to the first, in reverse order. */
    void releaseDownTo (const char* name)
    {
        // Stops at the named service without releasing it. When that name is not held, every held
        // service is released here.
        while (! held.empty())
        {
            const auto s = held.back();
            // Names are compared as strings, not as pointers.
            if (juce::String (s.name) == name)
                return;
            held.pop_back();
            s.release();
        }
    }

    void releaseAll()
    {
        while (! held.empty())
        {
            const auto s = held.back();
            held.pop_back();
            s.release();
        }
    }
};

// Member files start null; the services are acquired in the order they are later released in
// reverse.
Host::Host() : services (std::make_unique<Services>())
{
    pendingFile = juce::File();
    stepSequencerFile = juce::File();

    // Resources come first. The debug logger comes next but is not required for isReady.
    services->acquire (serviceOf<CVWBResource> ("CVWBResource"));
    services->acquire (serviceOf<DebugLogger> ("DebugLogger", false));
    juce::Logger::setCurrentLogger (nullptr);

    // The look and feel is owned here and becomes JUCE's default; the destructor unsets it before
    // freeing it.
    lookAndFeel = std::make_unique<ParameterLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

    installFrameworkTranslation();

    // The remaining services, in acquisition order. The destructor releases them in reverse, down
    // to the debug logger.
    services->acquire (serviceOf<ImageResourceManager> ("ImageResourceManager"));
    services->acquire (serviceOf<CVWBClipboard> ("CVWBClipboard"));
    services->acquire (serviceOf<MessageEngine> ("MessageEngine"));
    services->acquire (serviceOf<PreferencesData> ("PreferencesData"));
    services->acquire (serviceOf<SupportedModels> ("SupportedModels"));
    services->acquire (serviceOf<ConnectedDeviceIdList> ("ConnectedDeviceIdList"));
    services->acquire (serviceOf<LicensePageAccessController> ("LicensePageAccessController"));

    // Listens only if the message engine was created; the destructor removes the listener the same
    // way.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

Host::~Host()
{
    // The debug window reads the managers below: it goes before any of them.
    debugWindow.reset();

    // The step-sequencer hooks capture this Host, so they are cleared before the managers they
    // reach.
    plavion_editor::q2150::setEditorLink ({});
    plavion_editor::q2150::ApplicationHost::setWindowTitleHandler ({});
    plavion_editor::q2150::data::file::setFileCommandDialogs (nullptr);
    // The global undo-manager pointer is withdrawn before the undo manager is freed.
    setCurrentUndoManager (nullptr);
    undoManager.reset();

    // The editor shows the environment's data: take it down first so nothing
    // on screen points into an environment that is gone.
    if (guiManager != nullptr)
        guiManager->clearEditor();
    deleteEnvironment();

    // The edit-page handler captures this Host as well.
    setEditPageHandler (nullptr);

    // The GUI manager goes first, then the rest in reverse order of creation, so the menu bar goes
    // before the command manager it holds.
    guiManager.reset();
    connectionManager.reset();
    fileManager.reset();
    menuBarManager.reset();
    commandManager.reset();
    actionManager.reset();

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    // Everything acquired after the logger goes back in reverse order, then the
    // logger and the resources.
    services->releaseDownTo ("DebugLogger");
    juce::Logger::setCurrentLogger (nullptr);
    // Releases the debug logger and the resources; when the logger was never held, this has
    // nothing left to do.
    services->releaseAll();

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    // Freed only after JUCE stopped using it as the default.
    lookAndFeel.reset();
}

void Host::createManagers()
{
    // Must run before start: start, isReady and the file commands all reach these managers.
    actionManager = std::make_unique<ActionManager>();
    commandManager = std::make_unique<juce::ApplicationCommandManager>();
    // The menu bar is built with a reference to the command manager, so that one is made first.
    menuBarManager = std::make_unique<MenuBarManager> (*commandManager);
    guiManager = std::make_unique<MasterGuiManager>();
    // By juce::UndoManager's constructor, keeps up to 30000 units of undo and at least 30
    // transactions.
    undoManager = std::make_unique<juce::UndoManager> (30000, 30);
    setCurrentUndoManager (undoManager.get());
    fileManager = std::make_unique<FileManager>();
    connectionManager = std::make_unique<MasterConnectionManager>();

    // Edit types sent to the handler open the matching edit page; nothing happens without a GUI
    // manager.
    setEditPageHandler ([this] (int editType) {
        if (guiManager != nullptr)
            guiManager->showEditType (editType);
    });

    // Done before commands are registered, so the step-sequencer side finds the command manager
    // ready.
    linkStepSequencerEditor();
    registerCommandsAndMenus();
}

void Host::linkStepSequencerEditor()
{
    plavion_editor::q2150::EditorLink link;
    // std::exchange hands over the file and leaves a null one, so each pending file is taken at
    // most once.
    link.takePendingFile = [this] { return std::exchange (pendingFile, juce::File()); };
    link.takeStepSequencerFile = [this] { return std::exchange (stepSequencerFile, juce::File()); };
    link.getUndoManager = [this] { return undoManager.get(); };
    link.showDeviceSelectPage = [this] {
        if (guiManager != nullptr)
            guiManager->returnToDeviceSelectPage();
    };
    link.closeMainWindow = [this] { closeMainWindow(); };
    link.getCommandManager = [this] { return commandManager.get(); };
    link.getDialogService = []() -> DialogService* {
        // One static set of boxes serves every call for the life of the program; null is returned
        // while no GUI manager exists.
        static SequencerTransferBoxes boxes;
        return currentGuiManager() != nullptr ? &boxes : nullptr;
    };
    link.runNativeTitleDialog = [this] (const juce::String& title, std::unique_ptr<juce::Component> content,
                                        juce::Component* parent) -> std::optional<int> {
        // Refused while another box is open, as the controllers' dialog is.
        const ScopedModal scope (guiManager.get());
        // nullopt tells the step-sequencer side that the dialog was not shown.
        if (! scope.began())
            return std::nullopt;
        return guiManager->getDialogService().runNativeTitleDialog (title, std::move (content), parent, {});
    };
    link.scanDevices = [this] {
        if (connectionManager != nullptr)
            connectionManager->scanDevices();
    };
    // The link is moved to the step-sequencer side and cleared again in the destructor.
    plavion_editor::q2150::setEditorLink (std::move (link));

    // The dialogs object is handed over as a unique_ptr; the destructor clears it by passing null.
    plavion_editor::q2150::data::file::setFileCommandDialogs (std::make_unique<SequencerFileDialogs>());

    plavion_editor::q2150::ApplicationHost::setWindowTitleHandler ([this] (const juce::String& title) {
        // Window titles asked for by the step sequencer go to the main window, if one exists.
        if (guiManager != nullptr)
            if (auto* window = guiManager->getMainWindow())
                window->setName (title);
    });
}

void Host::closeMainWindow()
{
    // Goes through the window's close-button handler, so closing takes the same path as the user's
    // click.
    if (guiManager != nullptr)
        if (auto* window = guiManager->getMainWindow())
            window->closeButtonPressed();
}

void Host::openDebugWindow()
{
    // Only one debug window at a time; the debug-window-closed message frees it.
    if (debugWindow != nullptr)
        return;

    // What the window shows is looked up afresh each time it refreshes.
    debugWindow = std::make_unique<DebugWindow> ([] {
        // Each refresh starts from an empty set and fills in only what exists at that moment.
        DebugCoreObjects objects;
        auto* host = Host::peek();
        if (host == nullptr)
            return objects;

        objects.hostExists = true;
        objects.host = host;
        objects.currentModelId = host->getCurrentModelId();

        if (auto* gui = host->getMasterGuiManager())
        {
            objects.guiManager = gui;
            objects.mainWindow = gui->getMainWindow();
            objects.mainComponent = gui->getMainComponent();
        }

        objects.connectionManager = host->getMasterConnectionManager();
        if (auto* actions = host->getActionManager())
        {
            objects.actionManager = actions;
            // Read at each refresh, so the window shows the current menu state.
            objects.menusEnabled = actions->areMenusEnabled();
        }
        objects.menuBarManager = host->getMenuBarManager();
        objects.fileManager = host->getFileManager();
        objects.environment = host->getDeviceEnvironment();
        return objects;
    });
}

void Host::registerCommandsAndMenus()
{
    if (undoManager != nullptr)
        undoManager->addChangeListener (this); // adding twice is harmless

    if (commandManager == nullptr || actionManager == nullptr)
        return;

    // Commands are cleared first, so repeated calls do not register any command twice.
    commandManager->clearCommands();
    commandManager->registerAllCommandsForTarget (actionManager.get());
    commandManager->setFirstCommandTarget (actionManager.get());

    if (menuBarManager != nullptr)
    {
        // The menu bar then rebuilds its items from the commands just registered.
        menuBarManager->setApplicationCommandManagerToWatch (commandManager.get());
        menuBarManager->menuItemsChanged();
    }
}

bool Host::isReady() const
{
    // Also needs the connection manager's master port and every required service. Open requests
    // wait until this is true.
    return actionManager != nullptr && commandManager != nullptr && menuBarManager != nullptr
        && fileManager != nullptr && connectionManager != nullptr && connectionManager->hasMasterPort()
        && guiManager != nullptr && services->allCheckedPresent();
}

int Host::getCurrentModelId() const
{
    // Returns -1 without an environment, the same no-model value classify uses.
    return environment != nullptr ? environment->getDeviceId().getModelId() : -1;
}

void Host::deleteEnvironment()
{
    // Withdraw it first: nothing may find an environment that is being deleted.
    setCurrentDeviceEnvironment (nullptr);
    // The environment is destroyed only after it has been withdrawn.
    environment.reset();
}

void Host::switchDeviceEnvironment (const DeviceId& deviceId)
{
    // The editor is cleared first, so no view holds data of the environment about to be deleted.
    if (guiManager != nullptr)
        guiManager->clearEditor();
    deleteEnvironment();
    environment = DeviceEnvironmentBuilder::build (deviceId);
    // The new environment becomes the current one before anything else can look for it.
    setCurrentDeviceEnvironment (environment.get());
    if (undoManager != nullptr)
        undoManager->clearUndoHistory();
    log ("DeviceEnvironment is changed.");
}

void Host::onDeviceEnvironmentSwitched (bool force)
{
    // Nothing is shown or posted without an environment.
    if (environment == nullptr)
        return;
    if (guiManager != nullptr)
        guiManager->showModel (environment->getDeviceId().getModelId(), force);
    if (actionManager != nullptr)
        actionManager->setMenusEnabled();
    ::postMessage (new Message4Param (MessageType::environmentReplaced), this);
}

DeviceId Host::findDeviceId (int modelId) const
{
    auto* list = ConnectedDeviceIdList::peek();
    // Without the list, a default DeviceId is returned.
    if (list == nullptr)
        return {};

    // Fallback id for the model, marked as not connected.
    const DeviceId notConnected (modelId, false, 0, {}, 0, {}, 0, 0, 0);

    auto* preferences = PreferencesData::peek();
    // With manual port setting the connected list is not consulted, and the model always gets the
    // unconnected id.
    if (preferences != nullptr && preferences->getMidiPortManualSetting())
        return notConnected;

    // The list stays locked for the whole scan.
    const juce::ScopedLock listLock (list->getLock());
    // The first listed device of the model wins, e.g. with two connected units of one model, the
    // one at the lower index.
    for (int i = 0; i < list->size(); ++i)
        if (const auto listed = list->get (i); listed.getModelId() == modelId)
            return listed;

    return notConnected;
}

void Host::chooseDevice (const DeviceId& deviceId)
{
    // The question comes before the screen changes: a cancelled choice leaves
    // the device select page, the document and its history exactly as they were.
    if (environment != nullptr && askToDiscard (FileDiscardChecker::allData) != FileDiscardChecker::goOn)
        return;

    if (guiManager != nullptr)
    {
        // The GUI manager learns the model before the switch, so the refreshed editor matches it.
        guiManager->setCurrentModelId (deviceId.getModelId());
        guiManager->refreshEditor();
    }

    // Replaces the document and history, then shows the model; environment-ready later starts the
    // automatic receive.
    switchDeviceEnvironment (deviceId);
    onDeviceEnvironmentSwitched (false);
    ::postMessage (new Message4Param (MessageType::environmentReady), this);
}

int Host::askToDiscard (int flags)
{
    // Returns the checker's answer; callers go on only on goOn.
    return FileDiscardChecker (environment.get()).checkDiscard (flags);
}

void Host::receiveFromDeviceIfWanted()
{
    auto* preferences = PreferencesData::peek();
    // Needs the connection manager, the preferences, an environment and automatic receive turned
    // on.
    if (connectionManager == nullptr || preferences == nullptr || environment == nullptr
        || ! preferences->getEnableAutoReceive())
        return;

    // Without manual ports the environment's device must really be connected.
    if (! preferences->getMidiPortManualSetting() && ! environment->getDeviceId().isConnected())
        return;

    // The step sequencer's editor answers message 16 with its own receive.
    if (environment->getDeviceId().getModelId() <= 0)
        return;

    // Global data is received only after the scene-set receive reported success.
    if (connectionManager->receiveSceneSet (false))
        connectionManager->receiveGlobalData (false);
}

bool Host::start (const juce::File& bootFile)
{
    // There is no boot without a main window, and booting stays false.
    if (guiManager == nullptr || ! guiManager->createMainWindow())
        return false;

    booting = true;
    // Kept until endBoot tries it; a null file means a boot without a file.
    pendingFile = bootFile;

    auto* preferences = PreferencesData::peek();
    // With manual ports no scan runs, and a posted message ends the boot instead, so endBoot
    // always runs from the message loop.
    if (preferences != nullptr && preferences->getMidiPortManualSetting())
        ::postMessage (new Message4Param (MessageType::bootWithManualPorts), this);
    else if (connectionManager != nullptr)
        connectionManager->scanDevices();

    return true;
}

void Host::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Every change of the undo manager posts document-changed, so views follow undo and redo.
    if (source == undoManager.get())
        ::postMessage (new Message4Param (MessageType::documentChanged), this);
}

void Host::handleMessage (const juce::Message& message)
{
    // Only Message4Param is handled; any other message is ignored.
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr)
        return;

    switch (m->type)
    {
        case MessageType::openDocumentRequest:
            openDocumentRequest();
            break;

        case MessageType::scanFinished:
            // A scan that finishes during the boot ends the boot; later scans only report a
            // changed device list.
            if (booting)
                endBoot (false);
            else
            {
                log ("Scanned devices...");
                ::postMessage (new Message4Param (MessageType::deviceListChanged), this);
            }
            break;

        case MessageType::bootWithManualPorts:
            endBoot (true);
            break;

        case MessageType::deviceChosen:
        {
            // Takes ownership of the DeviceId carried in the message, so it is freed whatever
            // chooseDevice does.
            const std::unique_ptr<DeviceId> chosen (static_cast<DeviceId*> (m->data));
            if (chosen != nullptr)
                chooseDevice (*chosen);
            break;
        }

        case MessageType::environmentReady:
            receiveFromDeviceIfWanted();
            break;

        case MessageType::chosenDeviceIsOpen:
            if (guiManager != nullptr)
                guiManager->refreshEditor();
            break;

        case MessageType::fileDropped:
        case MessageType::sceneFileDropped:
        case MessageType::globalFileDropped:
        {
            // The dropped file is ours to delete, whatever becomes of it.
            const std::unique_ptr<juce::File> dropped (static_cast<juce::File*> (m->data));
            if (dropped == nullptr)
                break;
            // For a scene drop, param1 is the index of the scene the file landed on.
            if (m->type == MessageType::fileDropped)
                openDroppedFile (*dropped);
            else if (m->type == MessageType::sceneFileDropped)
                openDroppedSceneDataFile (m->param1, *dropped);
            else
                openDroppedGlobalDataFile (*dropped);
            break;
        }

        case MessageType::webPageClosed:
            if (guiManager != nullptr)
            {
                // The license page is closed, and the device select page takes its place.
                guiManager->closeLicensePage();
                guiManager->showDeviceSelectPage();
            }
            break;

        case MessageType::debugWindowClosed:
            // Frees the window; openDebugWindow can then create a new one.
            debugWindow.reset();
            break;

        default:
            break;
    }
}

void Host::endBoot (bool manualPorts)
{
    // Cleared first, so later scans and open requests are handled normally.
    booting = false;

    if (manualPorts)
    {
        log ("Boot (manual MIDI port setting)");
        // A boot file that opens keeps the device select page away; otherwise the page is shown.
        if (pendingFile != juce::File() && openFileAtBoot())
            return;
        if (guiManager != nullptr)
            guiManager->showDeviceSelectPage();
        return;
    }

    log ("Boot (finished scanning devices)");
    // After a scan, a missing boot file or one that does not open gives the boot without a file.
    if (pendingFile == juce::File() || ! openFileAtBoot())
        bootWithoutFile();
}

void Host::bootWithoutFile()
{
    log ("Boot (without file)");
    log ("Boot (some devices are connected or no devices)");
    // The device select page is the start screen without a file.
    if (guiManager != nullptr)
        guiManager->showDeviceSelectPage();
}

namespace
{
    /** What a file's name says it holds. */
    struct FileKind
    {
        // -1 when no model claims the extension.
        int modelId = -1;
        // A file of a known model with none of the three flags set is taken by openFile only when
        // its model is the step sequencer.
        bool sceneSet = false;
        bool sceneData = false;
        bool globalData = false;
    };

    /** From the last '.' after the last path separator, dot included; empty
        without such a dot. */
    juce::String extensionOf (const juce::File& file)
    {
        const auto name = file.getFileName();
        const auto dot = name.lastIndexOfChar ('.');
        // For example, "song.v2.abc" gives ".abc", "README" gives an empty string, and ".hidden"
        // gives ".hidden".
        return dot < 0 ? juce::String() : name.substring (dot);
    }

    /** Files from outside are matched with the exact letter case of the
        extensions, which are all lower case. */
    FileKind classify (const juce::File& file)
    {
        auto* models = SupportedModels::peek();
        if (models == nullptr)
            return {};

        const auto formats = models->createSupportedFileFormats();
        const auto extension = extensionOf (file);
        // A mixed-case or upper-case extension such as ".ABC" gives the default kind, with model
        // -1 and no flags.
        if (formats == nullptr || extension != extension.toLowerCase())
            return {};

        FileKind kind;
        // Each question is answered by the registry's format table for the same extension.
        kind.modelId = formats->getModelId (extension);
        kind.sceneSet = formats->isSceneSetFile (extension);
        kind.sceneData = formats->isSceneDataFile (extension);
        kind.globalData = formats->isGlobalDataFile (extension);
        return kind;
    }

    bool hasGlobalData (int modelId)
    {
        auto* models = SupportedModels::peek();
        auto* info = models != nullptr ? models->getModelInformation (modelId) : nullptr;
        // False when the registry, the model or its global data is missing.
        return info != nullptr && info->hasGlobalData();
    }
}

bool Host::openFileAtBoot()
{
    log ("Boot (with file:" + pendingFile.getFileName() + ")");
    // Returns false and lets endBoot show the device select page.
    if (SupportedModels::peek() == nullptr)
        return false;

    // Said before any model is built for it; the boot goes on without it.
    if (refuseFileNamedNotText (pendingFile, FileErrorKeys::failedToOpen))
    {
        // Cleared so the refused file is not tried again.
        pendingFile = juce::File();
        return false;
    }

    const auto kind = classify (pendingFile);
    // An unknown extension returns false before any environment is built.
    if (kind.modelId == -1)
        return false;

    // The file's model is switched to before reading, whatever the file's kind.
    switchDeviceEnvironment (findDeviceId (kind.modelId));

    bool globalDataRead = false;
    if (environment != nullptr && fileManager != nullptr)
    {
        if (kind.sceneSet)
            fileManager->openFile (environment.get(), pendingFile, true);
        else if (kind.sceneData)
        {
            if (auto* scene = environment->getSceneData (0))
                fileManager->readSceneDataFile (environment.get(), pendingFile, *scene);
        }
        else if (kind.globalData)
        {
            if (environment->getGlobalData() != nullptr)
                globalDataRead = fileManager->readGlobalDataFile (environment.get(), pendingFile);
        }
        // A step-sequencer file is opened by that editor as it is created below.
    }

    // The model is shown with force, and pendingFile is cleared only afterwards, so a
    // step-sequencer editor created here can still take it.
    onDeviceEnvironmentSwitched (true);

    pendingFile = juce::File();
    if (globalDataRead && guiManager != nullptr)
        guiManager->showGlobalEditor();
    // True once the switch was made, whether or not the read succeeded.
    return true;
}

void Host::OpenRequestRetry::timerCallback()
{
    // Fires once per start, then posts a fresh open request that goes through openDocumentRequest
    // again.
    stopTimer();
    ::postMessage (new Message4Param (MessageType::openDocumentRequest));
}

void Host::openDocumentRequest()
{
    log ("Receive open document request from OS: " + juce::String (booting ? 1 : 0) + " : "
         + juce::String (isReady() ? 1 : 0));

    // Without these managers the request is dropped.
    if (guiManager == nullptr || connectionManager == nullptr)
        return;

    if (booting || ! isReady())
    {
        // Ask again later without blocking the message thread: the scan that
        // keeps us busy needs it to finish.
        openRequestRetry.startTimer (openRequestRetryMilliseconds);
        log ("retry...");
        return;
    }

    // While a box is open the request is dropped, and the pending file stays for a later request.
    if (guiManager->isModalOpen())
        return;

    // Overlays are closed so the opened file is not hidden behind them.
    guiManager->closeOverlays();

    // After a successful open from the device select page, the editor is refreshed so it replaces
    // the page.
    if (openFile() && guiManager->isDeviceSelectPageShown())
        guiManager->refreshEditor();
}

bool Host::openFile()
{
    log ("Open document: " + pendingFile.getFullPathName());

    // Said before anything is switched or asked for it, whoever would take it.
    if (refuseFileNamedNotText (pendingFile, FileErrorKeys::failedToOpen))
    {
        // Cleared so the refused file is not offered to anyone else.
        pendingFile = juce::File();
        return false;
    }

    const auto kind = classify (pendingFile);
    // A shown device select page means the step-sequencer editor is not in front, even when its
    // environment is current.
    const bool pageShown = guiManager != nullptr && guiManager->isDeviceSelectPageShown();

    if (environment != nullptr && environment->getDeviceId().getModelId() == stepSequencerId && ! pageShown)
    {
        // The step-sequencer editor is shown: it takes its own files and
        // nothing else. A refused file stays pending until the next request.
        if (kind.modelId != stepSequencerId)
            return false;

        // The editor collects the file through takeStepSequencerFile once the posted message
        // reaches it.
        stepSequencerFile = pendingFile;
        ::postMessage (new Message4Param (MessageType::openSequencerFile), this);
        pendingFile = juce::File();
        return true;
    }

    bool result = false;

    if (kind.modelId == -1)
        result = false;
    else if (kind.sceneSet)
        result = fileManager != nullptr && fileManager->openFile (environment.get(), pendingFile, true);
    else if (kind.sceneData)
        result = openSceneDataFileRequest (kind.modelId);
    else if (kind.globalData)
        result = openGlobalDataFileRequest (kind.modelId);
    else if (kind.modelId == stepSequencerId)
    {
        // Modified controller data is not dropped without the save question.
        const bool controllerOpen = environment != nullptr && environment->getDeviceId().getModelId() > 0;
        if (! controllerOpen || askToDiscard (FileDiscardChecker::allData) == FileDiscardChecker::goOn)
        {
            // The new step-sequencer editor opens the pending file as it is created.
            switchDeviceEnvironment (findDeviceId (0));
            onDeviceEnvironmentSwitched (true);
        }
        // False because the file is opened later by the new editor, not here.
        result = false;
    }

    // Every path after the step-sequencer branch drops the pending file, whether or not it was
    // read.
    pendingFile = juce::File();
    return result;
}

bool Host::openSceneDataFileRequest (int modelId)
{
    if (fileManager == nullptr)
        return false;

    if (environment != nullptr && environment->getDeviceId().getModelId() == modelId)
    {
        // Into a copy, then one undo step: reading over the live scene would
        // leave the undo history holding scenes that are no longer there, and
        // a broken file would half-replace it.
        auto* document = environment->getDataCenter();
        // A current scene must exist, though the scene read into comes fresh from the document.
        if (document == nullptr || environment->getCurrentSceneData() == nullptr)
            return false;

        // A new scene from the document, not a copy of the current one.
        const auto scene = document->createSceneData();
        if (scene == nullptr || ! fileManager->readSceneDataFile (environment.get(), pendingFile, *scene))
            return false;

        const int sceneIndex = environment->getCurrentScene();
        if (undoManager != nullptr)
        {
            undoManager->beginNewTransaction ("LoadSceneDataFile");
            // The step is built without the keep flag that FileManager::openSceneData passes.
            undoManager->perform (new SetSceneDataAction (sceneIndex, *scene), "LoadSceneDataFile");
        }
        else if (auto* current = environment->getCurrentSceneData())
        {
            // Without undo, the scene is copied in and the document is marked modified.
            current->copyFrom (*scene);
            document->setModified();
        }
        return true;
    }

    // Another model replaces all data, so the full question is asked first.
    if (environment != nullptr && askToDiscard (FileDiscardChecker::allData) != FileDiscardChecker::goOn)
        return false;

    switchDeviceEnvironment (findDeviceId (modelId));

    bool read = false;
    if (environment != nullptr)
        if (auto* scene = environment->getSceneData (0))
            read = fileManager->readSceneDataFile (environment.get(), pendingFile, *scene);

    // Shown whether or not the read succeeded, since the switch has happened.
    onDeviceEnvironmentSwitched (false);
    return read;
}

bool Host::openGlobalDataFileRequest (int modelId)
{
    if (fileManager == nullptr)
        return false;

    bool read = false;

    if (environment != nullptr && environment->getDeviceId().getModelId() == modelId)
    {
        // openGlobalDataFile asks about modified global data itself and drops it only after the
        // read.
        read = fileManager->openGlobalDataFile (environment.get(), pendingFile);
    }
    else
    {
        // A switch replaces all data, so the full question is asked.
        if (environment != nullptr && askToDiscard (FileDiscardChecker::allData) != FileDiscardChecker::goOn)
            return false;

        switchDeviceEnvironment (findDeviceId (modelId));
        if (environment != nullptr && environment->getGlobalData() != nullptr)
            read = fileManager->readGlobalDataFile (environment.get(), pendingFile);
        // The new model is shown whether or not the read succeeded.
        onDeviceEnvironmentSwitched (false);
    }

    if (read && guiManager != nullptr)
    {
        // The global editor opens in the place the device select page takes:
        // handed over from that page, it would stay shut and the page would go.
        if (guiManager->isDeviceSelectPageShown())
            guiManager->refreshEditor();
        guiManager->showGlobalEditor();
    }
    return read;
}

void Host::openDroppedFile (const juce::File& file)
{
    // A file whose name is not text is there too: the file manager says why
    // it cannot be opened.
    if (fileManager != nullptr && platform::existsAsFileOrNameNotText (file))
        fileManager->openFile (environment.get(), file, true);
}

void Host::openDroppedSceneDataFile (int sceneIndex, const juce::File& file)
{
    // Drops need the undo manager, because the scene is replaced only as an undo step.
    if (environment == nullptr || undoManager == nullptr || fileManager == nullptr)
        return;

    auto* document = environment->getDataCenter();
    // A drop names the scene it landed on; one the model does not have is ignored.
    if (document == nullptr || environment->getSceneData (sceneIndex) == nullptr)
        return;

    // Read into a fresh scene, so a broken file leaves the dropped-on scene as it was.
    const auto scene = document->createSceneData();
    if (scene == nullptr || ! fileManager->readSceneDataFile (environment.get(), file, *scene))
        return;

    undoManager->beginNewTransaction ("SceneDataFileDropped");
    undoManager->perform (new SetSceneDataAction (sceneIndex, *scene), "SceneDataFileDropped");
    // After the step, the dropped-on scene becomes current, so the loaded data is the one shown.
    environment->setCurrentScene (sceneIndex);
}

void Host::openDroppedGlobalDataFile (const juce::File& file)
{
    if (environment == nullptr || fileManager == nullptr)
        return;

    // A model without global data ignores the drop, and the global editor is shown only after a
    // successful read.
    if (hasGlobalData (environment->getDeviceId().getModelId()) && fileManager->openGlobalDataFile (environment.get(), file)
        && guiManager != nullptr)
        guiManager->showGlobalEditor();
}
