#pragma once

#include "core/util/InstalledServices.h"

class CVWBMidi;
class DeviceId;

/**
    The master MIDI port for a talk of its own beside the device commands
    (the Q2110's touch-pad calibration). The owner of the master port (the
    application's master connection manager) installs it for as long as it
    lives.

    A claim holds the master ports open for its holder alone: while it
    lasts every device command and the device scan are refused with a
    message, and a claim is refused while a device command or a scan runs.
*/
class MasterPortServices : public InstalledServices<MasterPortServices>
{
public:
    virtual ~MasterPortServices() = default;

    /** The master port object; null when there is none. */
    virtual CVWBMidi* getMasterPort() = 0;

    /** Opens the master input and output for the device (or the ports the
        preferences name) and holds them. False, with nothing opened, while
        a device command or a scan runs, while a claim holds them already, or
        when either port does not open. Message thread only. */
    virtual bool claimMasterPort (const DeviceId* deviceId) = 0;

    /** Closes the master ports and ends the claim. Any thread, a listener of
        the master port included. */
    virtual void releaseMasterPort() = 0;

    /** True while a claim holds the master ports. Any thread. */
    virtual bool isMasterPortClaimed() const = 0;

protected:
    MasterPortServices() = default;
};
