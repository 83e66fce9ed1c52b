#pragma once

class DeviceId;

/**
    What the connection dialog needs of the owner of the master port: the
    connection lock and opening and closing the master ports for a device.
    The master connection manager implements it; tests give their own.

    Message thread only. The dialog enters the lock before it opens the ports
    and leaves it once the command has finished (or at once when the ports did
    not open), so the lock must be re-entrant.
*/
class ConnectionPortGate
{
public:
    virtual ~ConnectionPortGate() = default;

    virtual void enterConnectionLock() = 0;
    virtual void exitConnectionLock() = 0;

    /** Opens the master input and output for the device (or the ports the
        preferences name); false, with neither left open, when one fails. */
    virtual bool openPorts (const DeviceId* deviceId) = 0;

    /** Closes whichever master port is open. */
    virtual void closePorts() = 0;

protected:
    ConnectionPortGate() = default;
};
