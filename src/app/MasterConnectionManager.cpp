/*
 * Connects the core to the devices through one master MIDI port object. The constructor builds the
 * port, the scan ports and the scanner; openPorts picks the port names from the preferences or a
 * device id, and runTransfer runs each Communication transfer as a command made by the current
 * model's ConnectionManager and shown by the GUI manager's connection dialog. A scan lasts from
 * scanDevices() until handleMessage sees scanFinished, and it holds the re-entrant lock and the
 * scan ports for that whole span. A claim made through MasterPortServices and a running command or
 * scan shut each other out through claimed, commandRunning and scanOpen. The destructor takes
 * everything down in reverse: scanner, scan ports, master port, then the scan's hold on the lock.
 */
#include "app/MasterConnectionManager.h"

#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/ConnectionManager.h"
#include "core/roles/ModelInformation.h"
#include "gui/window/LocalisedText.h"
#include "midi/CVWBMidi.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/scan/DeviceScanMidiPortManager.h"
#include "midi/scan/DeviceScanner.h"

namespace
{
    // Returns false when there are no preferences, so without them the scan and openPorts go by
    // device ids.
    bool manualPortsChosen()
    {
        auto* preferences = PreferencesData::peek();
        return preferences != nullptr && preferences->getMidiPortManualSetting();
    }

    // One line per device found, so a log shows what the scan saw.
    void logScanResult()
    {
        // Nothing is logged without a device list; a list with zero entries still logs its zero
        // count.
        auto* list = ConnectedDeviceIdList::peek();
        if (list == nullptr)
            return;

        // Held over the whole loop so the size read in the loop test and each get() see the same
        // list.
        const juce::ScopedLock sl (list->getLock());
        juce::Logger::writeToLog ("Scan finished: " + juce::String (list->size()) + " device(s)");

        auto* models = SupportedModels::peek();
        for (int i = 0; i < list->size(); ++i)
        {
            const auto id = list->get (i);
            // A model id that the supported models do not know, or a missing model registry, logs
            // "?" as the device name.
            auto* model = models != nullptr ? models->getModelInformation (id.getModelId()) : nullptr;
            juce::Logger::writeToLog ("Found device: " + (model != nullptr ? model->getDeviceName() : juce::String ("?"))
                                      + " (model " + juce::String (id.getModelId()) + ")"
                                      + ", in \"" + id.getMidiInName() + "\""
                                      + ", out \"" + id.getMidiOutName() + "\""
                                      + ", version " + juce::String (id.getMajorVersion())
                                      + "." + juce::String (id.getMinorVersion()));
        }
    }
}

// Gives the name used in log lines and in the refusal message; a value outside the six cases gives
// an empty string.
juce::String MasterConnectionManager::describe (Transfer transfer)
{
    switch (transfer)
    {
        case Transfer::receiveSceneSet: return "receive scene set";
        case Transfer::writeSceneSet: return "write scene set";
        case Transfer::receiveSceneData: return "receive scene data";
        case Transfer::writeSceneData: return "write scene data";
        case Transfer::receiveGlobalData: return "receive global data";
        case Transfer::writeGlobalData: return "write global data";
    }
    return {};
}

// The engine listener is added even when the port fails, but handleMessage ignores everything
// until a scan is open, and no scan can start without a scanner.
MasterConnectionManager::MasterConnectionManager()
{
    auto port = std::make_unique<CVWBMidi>();
    // On success every member a scan or a command needs is set before ready and before the
    // services are installed, so nothing reaches them half built.
    if (port->Create ("TelmPlavionEditor"))
    {
        master = std::move (port);
        master->AddListener (this);
        scanPorts = std::make_unique<DeviceScanMidiPortManager>();
        scanner = std::make_unique<DeviceScanner> (scanPorts.get());
        ready = true;
        MasterPortServices::install (this);
    }
    else
    {
        // On failure master, scanPorts and scanner stay null and ready stays false, and every
        // method that needs the port then returns early.
        port.reset();
        showErrorBox (localisedTextOr ("Common_ErrorDialogTitle", "Error"),
                      localisedTextOr ("Startup_FailedToLaunchCoreMidiServer", "Failed to launch CoreMIDI server."),
                      false);
    }

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

MasterConnectionManager::~MasterConnectionManager()
{
    // The services are cleared only if they still point at this manager, so a different installed
    // service is left alone.
    if (MasterPortServices::get() == this)
        MasterPortServices::install (nullptr);

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    // The scanner sends on the scan ports and listens to them: stop it, then
    // close the ports, and only then let it go.
    if (scanner != nullptr)
        scanner->stopScan();
    if (scanPorts != nullptr)
        scanPorts->closeAllPorts();
    scanner.reset();
    scanPorts.reset();

    // The ports are closed and the listener removed before Destroy, so no incoming message reaches
    // this half-destroyed object.
    if (master != nullptr)
    {
        closePorts();
        master->RemoveListener (this);
        master->Destroy();
        master.reset();
    }

    // A scan whose message 4 never came still holds the lock.
    if (scanOpen)
        lock.exit();
}

// Manual port names win over the device id. With no manual setting and a null id it returns false
// without touching any port.
bool MasterConnectionManager::openPorts (const DeviceId* deviceId)
{
    if (master == nullptr)
        return false;

    juce::String inName, outName;
    auto* preferences = PreferencesData::peek();
    if (preferences != nullptr && preferences->getMidiPortManualSetting())
    {
        inName = preferences->getMidiInPortName();
        outName = preferences->getMidiOutPortName();
    }
    else if (deviceId != nullptr)
    {
        inName = deviceId->getMidiInName();
        outName = deviceId->getMidiOutName();
    }
    else
    {
        return false;
    }

    if (! master->MidiInOpenByName (inName))
        return false;

    // Only the input is open at this point, so it is closed here to keep the rule that a failure
    // leaves neither port open.
    if (! master->MidiOutOpenByName (outName))
    {
        master->MidiInClose();
        return false;
    }

    return true;
}

void MasterConnectionManager::closePorts()
{
    if (master == nullptr)
        return;

    if (master->IsMidiInOpen())
        master->MidiInClose();
    if (master->IsMidiOutOpen())
        master->MidiOutClose();
}

// Refused when a claim is already held, while a transfer command runs, while a scan span is open,
// or when the ports do not open; no flag is set on refusal.
bool MasterConnectionManager::claimMasterPort (const DeviceId* deviceId)
{
    if (claimed.load() || commandRunning || scanOpen || ! openPorts (deviceId))
        return false;

    claimed = true;
    juce::Logger::writeToLog ("Communication: master ports claimed");
    return true;
}

// Releasing without a claim does nothing, so a second release cannot close ports that a command
// has since opened.
void MasterConnectionManager::releaseMasterPort()
{
    if (! claimed.load())
        return;

    // Closed before the claim ends: a command may open them once it has.
    closePorts();
    claimed = false;
}

// Returns false silently when nothing is claimed. Otherwise it logs what was refused and shows the
// calibration box, and the caller must then stop.
bool MasterConnectionManager::refusedWhileClaimed (const juce::String& what) const
{
    if (! claimed.load())
        return false;

    juce::Logger::writeToLog ("Communication: " + what + " refused: the master ports are claimed");
    showErrorBox (localisedTextOr ("Common_ErrorDialogTitle", "Error"),
                  localisedTextOr ("Connection_Error_CalibrationRunning",
                                   "The touch pad is being calibrated. Finish or cancel the calibration in the global window first."),
                  false);
    return true;
}

// Only the two receives of whole sets pass waitForOk through; every other transfer runs with
// false.
bool MasterConnectionManager::receiveSceneSet (bool waitForOk) { return runTransfer (Transfer::receiveSceneSet, waitForOk); }
bool MasterConnectionManager::writeSceneSet() { return runTransfer (Transfer::writeSceneSet, false); }
bool MasterConnectionManager::receiveSceneData() { return runTransfer (Transfer::receiveSceneData, false); }
bool MasterConnectionManager::writeSceneData() { return runTransfer (Transfer::writeSceneData, false); }
bool MasterConnectionManager::receiveGlobalData (bool waitForOk) { return runTransfer (Transfer::receiveGlobalData, waitForOk); }
bool MasterConnectionManager::writeGlobalData() { return runTransfer (Transfer::writeGlobalData, false); }

// Checks run in this order: core and environment, claim refusal, target, write warning, command.
// Any failure returns false before the dialog opens, and only a command that really ran posts
// documentChanged.
bool MasterConnectionManager::runTransfer (Transfer transfer, bool waitForOk)
{
    auto* host = Host::peek();
    auto* environment = getCurrentDeviceEnvironment();
    if (host == nullptr || environment == nullptr)
        return false;

    const auto deviceId = environment->getDeviceId();
    auto* factory = environment->getConnectionManager();
    auto* gui = host->getMasterGuiManager();
    auto* dataCenter = environment->getDataCenter();
    if (factory == nullptr || gui == nullptr)
        return false;

    // For example, writeSceneData gives isWrite true and needs the current scene data, while
    // receiveSceneSet gives false and needs the DataCenter's scene set.
    const bool isWrite = transfer == Transfer::writeSceneSet || transfer == Transfer::writeSceneData
        || transfer == Transfer::writeGlobalData;
    // Read once here, so the receive and write scene data commands both use the scene that was
    // current when the transfer began.
    const int scene = environment->getCurrentScene();

    if (refusedWhileClaimed (describe (transfer)))
        return false;

    // The target must exist before anything is asked or shown.
    SceneData* sceneData = nullptr;
    SceneSet* sceneSet = nullptr;
    GlobalData* globalData = nullptr;
    switch (transfer)
    {
        case Transfer::receiveSceneData:
        case Transfer::writeSceneData:
            sceneData = environment->getCurrentSceneData();
            if (sceneData == nullptr)
                return false;
            break;
        case Transfer::receiveSceneSet:
        case Transfer::writeSceneSet:
            // A missing DataCenter counts the same as a missing target, but scene data comes from
            // the environment and needs no DataCenter.
            sceneSet = dataCenter != nullptr ? dataCenter->getSceneSet() : nullptr;
            if (sceneSet == nullptr)
                return false;
            break;
        case Transfer::receiveGlobalData:
        case Transfer::writeGlobalData:
            globalData = dataCenter != nullptr ? dataCenter->getGlobalData() : nullptr;
            if (globalData == nullptr)
                return false;
            break;
    }

    if (isWrite)
    {
        auto* preferences = PreferencesData::peek();
        // Without preferences the warning is shown, so a write is never made without asking unless
        // the user has turned the warning off.
        const bool warn = preferences == nullptr || preferences->getWarningBeforeWriting();
        if (warn && ! gui->confirmDeviceWrite())
            return false;
    }

    std::unique_ptr<ConnectionCommandBase> command;
    // This is null when the port failed to create; the factory receives it as it is.
    auto* port = master.get();
    switch (transfer)
    {
        case Transfer::receiveSceneData: command.reset (factory->createReceiveSceneDataCommand (port, environment, scene)); break;
        case Transfer::writeSceneData: command.reset (factory->createWriteSceneDataCommand (port, sceneData, scene)); break;
        case Transfer::receiveSceneSet: command.reset (factory->createReceiveSceneSetCommand (port, environment)); break;
        case Transfer::writeSceneSet: command.reset (factory->createWriteSceneSetCommand (port, sceneSet)); break;
        case Transfer::receiveGlobalData: command.reset (factory->createReceiveGlobalDataCommand (port, environment)); break;
        case Transfer::writeGlobalData: command.reset (factory->createWriteGlobalDataCommand (port, globalData)); break;
    }

    if (command == nullptr)
        return false;

    // The log tells a support request (and the end-to-end test) what ran.
    const auto name = describe (transfer);
    juce::Logger::writeToLog ("Communication: " + name + " started");
    // Kept set while the dialog runs so claimMasterPort refuses for the whole command.
    commandRunning = true;
    const bool succeeded = gui->runConnectionCommand (environment, deviceId, command.get(), waitForOk);
    commandRunning = false;
    juce::Logger::writeToLog ("Communication: " + name + (succeeded ? " succeeded" : " failed"));
    command.reset();

    // Posted after every receive that ran, successful or not, because a failed receive may already
    // have changed part of the document.
    if (! isWrite)
        ::postMessage (new Message4Param (MessageType::documentChanged), this);

    return succeeded;
}

void MasterConnectionManager::scanDevices()
{
    // With manual ports, or with no scanner because the port failed, nothing is scanned and no
    // scanFinished will come.
    if (manualPortsChosen() || scanner == nullptr || scanPorts == nullptr)
        return;

    if (refusedWhileClaimed ("scan"))
        return;

    // The open scan's message 4 will close its ports; a second one would
    // close them under the new scan.
    if (scanOpen)
        return;

    // The scan ports are opened and the lock is entered before the scan starts, so its answers and
    // its scanFinished always find both in place.
    scanPorts->openAllPorts (scanner.get());
    lock.enter();
    scanOpen = true;

    // Without a scan no message 4 comes to end the span: end it here.
    if (! scanner->startScan (scanTimeoutMilliseconds))
    {
        scanPorts->closeAllPorts();
        scanOpen = false;
        lock.exit();
    }
}

// A scanFinished that arrives while no scan is open is ignored, so the lock is never left more
// times than it was entered.
void MasterConnectionManager::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr || m->type != MessageType::scanFinished || ! scanOpen)
        return;

    logScanResult();

    if (scanPorts != nullptr)
        scanPorts->closeAllPorts();

    scanOpen = false;
    lock.exit();
}
