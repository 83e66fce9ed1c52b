/*
 * Owns the program's managers, the current device environment and the shared services, and drives
 * boot and device choice from messages on the bus. The constructor takes the services in a fixed
 * order and registers with the message engine; createManagers builds the managers; start opens the
 * main window and begins the boot, which endBoot finishes when the scan or the manual-port message
 * comes back. Choosing a device checks for unsaved data, rebuilds the environment and announces it
 * with environmentReplaced and environmentReady. The destructor takes all of this down in reverse.
 */
#include "core/app/Host.h"

#include "core/MessageEngine.h"
#include "core/app/CommandManagers.h"
#include "core/app/MasterConnectionManager.h"
#include "core/app/MasterGuiManager.h"
#include "core/clipboard/CVWBClipboard.h"
#include "core/debug/DebugLogger.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/resources/FrameworkTranslation.h"
#include "core/web/LicensePageAccessController.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "models/DeviceEnvironmentBuilder.h"

namespace
{
    void log (const juce::String& line)
    {
        juce::Logger::writeToLog (line);
    }

    /** One shared service: how to take it and give it back. */
    struct Service
    {
        const char* name;
        bool (*acquire)();
        void (*release)();
        // False for services whose absence isReady tolerates.
        bool checkedAtBoot;
    };

    template <typename T>
    Service serviceOf (const char* name, bool checkedAtBoot = true)
    {
        // Captureless lambdas convert to the plain function pointers Service holds; acquiring
        // counts as success when T::acquire() returns non-null.
        return { name, [] { return T::acquire() != nullptr; }, [] { T::release(); }, checkedAtBoot };
    }
}

struct Host::Services
{
    // In the order they are acquired; released in reverse.
    std::vector<Service> held;
    // Services whose acquire failed; only their checkedAtBoot flag is read, by allCheckedPresent.
    std::vector<Service> missing;

    void acquire (const Service& s)
    {
        // A failed service is logged and kept in missing, and is never released.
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
        return std::none_of (missing.begin(), missing.end(), [] (const Service& s) { return s.checkedAtBoot; });
    }

    /** Releases the held services from `fromName` back to the first, in reverse order. */
    void releaseDownTo (const char* name)
    {
        while (! held.empty())
        {
            const auto s = held.back();
            // The named service itself stays held; if no held service has that name, the whole
            // list is released.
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

Host::Host() : services (std::make_unique<Services>())
{
    pendingFile = juce::File();
    stepSequencerFile = juce::File();

    services->acquire (serviceOf<CVWBResource> ("CVWBResource"));
    services->acquire (serviceOf<DebugLogger> ("DebugLogger", false));
    juce::Logger::setCurrentLogger (nullptr);

    lookAndFeel = std::make_unique<ParameterLookAndFeel>();
    // The look-and-feel object stays owned here; the destructor unregisters it before deleting it.
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

    installFrameworkTranslation();

    services->acquire (serviceOf<ImageResourceManager> ("ImageResourceManager"));
    services->acquire (serviceOf<CVWBClipboard> ("CVWBClipboard"));
    services->acquire (serviceOf<MessageEngine> ("MessageEngine"));
    services->acquire (serviceOf<PreferencesData> ("PreferencesData"));
    services->acquire (serviceOf<SupportedModels> ("SupportedModels"));
    services->acquire (serviceOf<ConnectedDeviceIdList> ("ConnectedDeviceIdList"));
    services->acquire (serviceOf<LicensePageAccessController> ("LicensePageAccessController"));

    // Registration needs the engine acquired above; when peek gives null, Host stays unregistered.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

Host::~Host()
{
    // The undo manager is withdrawn from the global slot before it is deleted.
    setCurrentUndoManager (nullptr);
    undoManager.reset();

    // The editor shows the environment's data: take it down first so nothing
    // on screen points into an environment that is gone.
    if (guiManager != nullptr)
        guiManager->clearEditor();
    deleteEnvironment();

    // The edit page handler captures this and reaches guiManager, so it is removed before the
    // managers go.
    setEditPageHandler (nullptr);

    guiManager.reset();
    connectionManager.reset();
    fileManager.reset();
    menuBarManager.reset();
    commandManager.reset();
    actionManager.reset();

    // Leaves the bus before the MessageEngine service is released below.
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    // Everything acquired after the logger goes back in reverse order, then the
    // logger and the resources.
    services->releaseDownTo ("DebugLogger");
    juce::Logger::setCurrentLogger (nullptr);
    // If DebugLogger was never held, releaseDownTo already released everything and this finds
    // nothing left.
    services->releaseAll();

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void Host::createManagers()
{
    actionManager = std::make_unique<ActionManager>();
    commandManager = std::make_unique<juce::ApplicationCommandManager>();
    // MenuBarManager takes the command manager, so that one is created first.
    menuBarManager = std::make_unique<MenuBarManager> (*commandManager);
    guiManager = std::make_unique<MasterGuiManager>();
    // The UndoManager keeps up to 30000 units and at least 30 transactions.
    undoManager = std::make_unique<juce::UndoManager> (30000, 30);
    setCurrentUndoManager (undoManager.get());
    fileManager = std::make_unique<FileManager>();
    connectionManager = std::make_unique<MasterConnectionManager>();

    setEditPageHandler ([this] (int editType) {
        if (guiManager != nullptr)
            guiManager->showEditType (editType);
    });

    // Needs actionManager and commandManager set above, otherwise it returns after hooking the
    // undo manager.
    registerCommandsAndMenus();
}

void Host::registerCommandsAndMenus()
{
    if (undoManager != nullptr)
        undoManager->addChangeListener (this);   // adding twice is harmless

    if (commandManager == nullptr || actionManager == nullptr)
        return;

    // Clearing first lets this run again, from the window core too, without registering commands
    // twice.
    commandManager->clearCommands();
    commandManager->registerAllCommandsForTarget (actionManager.get());
    commandManager->setFirstCommandTarget (actionManager.get());

    if (menuBarManager != nullptr)
    {
        menuBarManager->setApplicationCommandManagerToWatch (commandManager.get());
        menuBarManager->menuItemsChanged();
    }
}

bool Host::isReady() const
{
    // Every manager must exist, the connection manager must have its master port, and no service
    // flagged checkedAtBoot may be missing; a failed DebugLogger does not count.
    return actionManager != nullptr && commandManager != nullptr && menuBarManager != nullptr
        && fileManager != nullptr && connectionManager != nullptr && connectionManager->hasMasterPort()
        && guiManager != nullptr && services->allCheckedPresent();
}

int Host::getCurrentModelId() const
{
    // -1 stands for no environment.
    return environment != nullptr ? environment->getDeviceId().getModelId() : -1;
}

void Host::deleteEnvironment()
{
    // Withdraw it first: nothing may find an environment that is being deleted.
    setCurrentDeviceEnvironment (nullptr);
    environment.reset();
}

void Host::switchDeviceEnvironment (const DeviceId& deviceId)
{
    if (guiManager != nullptr)
        guiManager->clearEditor();
    deleteEnvironment();
    // The old environment is deleted before its replacement is built, so the two never exist
    // together, and the undo history is cleared along with it.
    environment = DeviceEnvironmentBuilder::build (deviceId);
    setCurrentDeviceEnvironment (environment.get());
    if (undoManager != nullptr)
        undoManager->clearUndoHistory();
    log ("DeviceEnvironment is changed.");
}

void Host::onDeviceEnvironmentSwitched (bool force)
{
    if (environment == nullptr)
        return;
    // force reaches showModel, which only acts on it when the model has no controller editor.
    if (guiManager != nullptr)
        guiManager->showModel (environment->getDeviceId().getModelId(), force);
    if (actionManager != nullptr)
        actionManager->setMenusEnabled();
    ::postMessage (new Message4Param (MessageType::environmentReplaced), this);
}

void Host::chooseDevice (const DeviceId& deviceId)
{
    if (guiManager != nullptr)
    {
        // Model id and editor refresh happen before the discard question, so they stay even when
        // the switch is then refused.
        guiManager->setCurrentModelId (deviceId.getModelId());
        guiManager->refreshEditor();
    }

    // A question that was cancelled, or could not be asked, keeps the document.
    if (environment != nullptr && guiManager != nullptr && guiManager->checkDiscard (3) != 0)
        return;

    // The environment exists before showModel runs, and environmentReady follows
    // environmentReplaced on the bus.
    switchDeviceEnvironment (deviceId);
    onDeviceEnvironmentSwitched (false);
    ::postMessage (new Message4Param (MessageType::environmentReady), this);
}

void Host::receiveFromDeviceIfWanted()
{
    // The device commands land with the protocol; until then there is nothing
    // to receive, whatever the preference says.
}

bool Host::start (const juce::File& bootFile)
{
    if (guiManager == nullptr || ! guiManager->createMainWindow())
        return false;

    // booting stays true until endBoot; meanwhile open requests are retried and scanFinished ends
    // the boot instead of announcing a device list.
    booting = true;
    pendingFile = bootFile;

    auto* preferences = PreferencesData::peek();
    // Both branches end in a bus message that handleMessage routes to endBoot: bootWithManualPorts
    // here, or scanFinished from the scan, which MasterConnectionManager posts at once.
    if (preferences != nullptr && preferences->getMidiPortManualSetting())
        ::postMessage (new Message4Param (MessageType::bootWithManualPorts), this);
    else if (connectionManager != nullptr)
        connectionManager->scanDevices();

    return true;
}

void Host::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Every change the undo manager broadcasts, such as a new action or an undo, is announced as
    // documentChanged.
    if (source == undoManager.get())
        ::postMessage (new Message4Param (MessageType::documentChanged), this);
}

void Host::handleMessage (const juce::Message& message)
{
    // Only Message4Param messages are handled; other message types are ignored.
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr)
        return;

    switch (m->type)
    {
        case MessageType::openDocumentRequest:
            openDocumentRequest();
            break;

        case MessageType::scanFinished:
            // During boot the first scan result finishes the boot; later scans only announce a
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
            // The message carries a DeviceId that this handler owns; unique_ptr deletes it after
            // chooseDevice, and a null pointer is skipped.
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
            // The dropped file is ours to delete; opening it lands with the file formats.
            delete static_cast<juce::File*> (m->data);
            break;

        case MessageType::webPageClosed:
            if (guiManager != nullptr)
                guiManager->showDeviceSelectPage();
            break;

        default:
            break;
    }
}

void Host::endBoot (bool manualPorts)
{
    // Cleared first, so open requests stop being retried and later scans announce device lists.
    booting = false;

    if (manualPorts)
    {
        log ("Boot (manual MIDI port setting)");
        // With manual ports a boot file is tried first; as openFileAtBoot returns false, this path
        // and the scan path both end at the device select page.
        if (pendingFile != juce::File() && openFileAtBoot())
            return;
        if (guiManager != nullptr)
            guiManager->showDeviceSelectPage();
        return;
    }

    log ("Boot (finished scanning devices)");
    // Example: a boot with no file, or with a file that fails to open, ends in bootWithoutFile.
    if (pendingFile == juce::File() || ! openFileAtBoot())
        bootWithoutFile();
}

void Host::bootWithoutFile()
{
    log ("Boot (without file)");
    log ("Boot (some devices are connected or no devices)");
    if (guiManager != nullptr)
        guiManager->showDeviceSelectPage();
}

bool Host::openFileAtBoot()
{
    log ("Boot (with file:" + pendingFile.getFileName() + ")");
    // Opening a file by its model lands with the file formats; until then the
    // boot carries on as without a file.
    return false;
}

void Host::openDocumentRequest()
{
    log ("Receive open document request from OS: " + juce::String (booting ? 1 : 0) + " : "
         + juce::String (isReady() ? 1 : 0));

    // Without the GUI or connection manager the request is dropped, not retried.
    if (guiManager == nullptr || connectionManager == nullptr)
        return;

    // While booting or not ready the request is posted again after openRequestRetryMilliseconds,
    // and this repeats until both checks pass.
    if (booting || ! isReady())
    {
        // Ask again later without blocking the message thread: the scan that
        // keeps us busy needs it to finish.
        juce::Timer::callAfterDelay (openRequestRetryMilliseconds, [] {
            ::postMessage (new Message4Param (MessageType::openDocumentRequest));
        });
        log ("retry...");
        return;
    }

    // An open box drops the request rather than retrying it.
    if (guiManager->isModalOpen())
        return;

    guiManager->closeOverlays();

    // openFile clears pendingFile and returns false, so the refresh is not reached.
    if (openFile() && guiManager->isDeviceSelectPageShown())
        guiManager->refreshEditor();
}

bool Host::openFile()
{
    log ("Open document: " + pendingFile.getFullPathName());
    pendingFile = juce::File();
    return false;
}
