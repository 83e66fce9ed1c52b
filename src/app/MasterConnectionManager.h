#pragma once

#include "midi/CVWBMidiListener.h"
#include "midi/commands/ConnectionPortGate.h"
#include "midi/commands/MasterPortServices.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

class CVWBMidi;
class DeviceId;
class DeviceScanner;
class DeviceScanMidiPortManager;

/**
    The core's one door to the devices. It owns the master MIDI port object on
    which every device command talks, owns the device scan, opens and closes
    the master ports for the current device (or the ports chosen in the
    preferences), and runs the six transfer operations of the Communication
    menu through the current model's ConnectionManager and the connection
    dialog.

    Message thread only; the scan runs on its own thread and the commands on
    theirs while the message thread waits in the dialog.

    The lock is re-entrant and taken by the message thread only: from the start
    of a scan until message 4, and by the connection dialog from before it
    opens the master ports until message 6 (or at once when they did not open).
    A command may start while a scan's span is still open, so the message
    thread enters it a second time; a plain mutex would deadlock there.

    A talk of its own on the master port (the touch-pad calibration) claims
    the ports through MasterPortServices, which the manager installs for its
    lifetime: a claim is refused while a command or a scan runs, and while
    it holds the ports every command and the scan are refused with a
    message, so neither takes the other's replies or closes the ports under
    it.
*/
class MasterConnectionManager : public CVWBMidiListener,
                                public juce::MessageListener,
                                public ConnectionPortGate,
                                public MasterPortServices
{
public:
    /** Creates the master port object; when that fails an error box is shown
        and hasMasterPort() stays false, which stops the boot. */
    MasterConnectionManager();
    ~MasterConnectionManager() override;

    /** True when the master port object and its thread exist. */
    bool hasMasterPort() const noexcept { return ready; }

    /** The master port object (null when its creation failed). Device commands
        talk on it; the calibration may add its own listener. */
    CVWBMidi* getMasterPort() const noexcept { return master.get(); }
    CVWBMidi* getMasterPort() override { return master.get(); }

    bool claimMasterPort (const DeviceId* deviceId) override;
    void releaseMasterPort() override;
    bool isMasterPortClaimed() const override { return claimed.load(); }

    /** Opens the master input and output: the preferences' port names with the
        manual MIDI-port setting, otherwise the device id's. False (and neither
        port left open) when either does not open. */
    bool openPorts (const DeviceId* deviceId) override;

    /** Closes the master input and output, whichever is open. */
    void closePorts() override;

    /** The connection dialog's hold on the lock (see above). */
    void enterConnectionLock() override { lock.enter(); }
    void exitConnectionLock() override { lock.exit(); }

    /** The Communication menu's transfers. Each returns true when the command
        ran and succeeded; false (silently) without a core, environment, target,
        GUI manager or command for the model, when a write warning was
        declined, or when the command failed. Every receive broadcasts
        message 1 afterwards whenever a command ran. */
    bool receiveSceneSet (bool waitForOk);
    bool writeSceneSet();
    bool receiveSceneData();
    bool writeSceneData();
    bool receiveGlobalData (bool waitForOk);
    bool writeGlobalData();

    /** Starts the device scan; message 4 follows when it has ended. Does
        nothing with the manual MIDI-port setting, nor while a scan is still
        open (its message 4 will come). */
    void scanDevices();

    /** True from scanDevices() until its message 4 has been handled. */
    bool isScanning() const noexcept { return scanOpen; }

    /** Message 4 closes the scan ports and leaves the lock. */
    void handleMessage (const juce::Message& message) override;

    /** How long the scan waits for the devices' answers. */
    static constexpr int scanTimeoutMilliseconds = 1500;

private:
    enum class Transfer { receiveSceneSet,
                          writeSceneSet,
                          receiveSceneData,
                          writeSceneData,
                          receiveGlobalData,
                          writeGlobalData };

    bool runTransfer (Transfer transfer, bool waitForOk);
    static juce::String describe (Transfer transfer);

    /** True (after telling the user so) while a claim holds the ports. */
    bool refusedWhileClaimed (const juce::String& what) const;

    std::unique_ptr<CVWBMidi> master;
    std::unique_ptr<DeviceScanMidiPortManager> scanPorts; // outlives the scanner, which sends on its ports
    std::unique_ptr<DeviceScanner> scanner;
    juce::CriticalSection lock;
    bool ready = false;
    bool scanOpen = false;
    bool commandRunning = false;
    std::atomic<bool> claimed { false };

    JUCE_DECLARE_NON_COPYABLE (MasterConnectionManager)
};
