#pragma once

// What the calibration's tests share: the application's master ports as the
// calibration claims them, played by a port object of the test.

#include "core/registry/DeviceId.h"
#include "midi/CVWBMidi.h"
#include "midi/commands/MasterPortServices.h"

#include <atomic>

namespace q2110_calibration_rig
{
    /** Installed for its lifetime: claims open the device's ports on the
        port object, unless the test says a command runs. */
    struct MasterPorts : MasterPortServices
    {
        explicit MasterPorts (CVWBMidi& portToUse) : port (portToUse) { install (this); }
        ~MasterPorts() override { install (nullptr); }

        CVWBMidi* getMasterPort() override { return &port; }

        bool claimMasterPort (const DeviceId* deviceId) override
        {
            if (commandRunning || claimed || deviceId == nullptr)
                return false;
            if (! port.MidiInOpenByName (deviceId->getMidiInName()))
                return false;
            if (! port.MidiOutOpenByName (deviceId->getMidiOutName()))
            {
                port.MidiInClose();
                return false;
            }
            claimed = true;
            return true;
        }

        void releaseMasterPort() override
        {
            port.MidiInClose();
            port.MidiOutClose();
            claimed = false;
        }

        bool isMasterPortClaimed() const override { return claimed; }

        CVWBMidi& port;
        bool commandRunning = false;
        std::atomic<bool> claimed { false };
    };
}
