#pragma once

#include "EmulatorOptions.h"
#include "MidiBytes.h"

#include <functional>
#include <memory>
#include <string>

namespace emulator
{

    /** A device's two ports on one MIDI system. Incoming messages (whole: a
    SysEx that arrives in pieces is joined first) go to the receiver given at
    opening, on a thread of the port pair; the receiver must return quickly.

    send() may be called from one thread at a time. Destruction removes both
    ports and guarantees that the receiver is not called any more. */
    class PortPair
    {
    public:
        using Receiver = std::function<void (MidiMessage)>;

        virtual ~PortPair() = default;

        virtual void send (const MidiMessage& message) = 0;
    };

    /** Opens the device's ports, which an editor lists as "<deviceName> In" and
    "<deviceName> Out" (see makePortName); throws std::runtime_error with the
    reason when the MIDI system refuses. */
    std::unique_ptr<PortPair> openPortPair (MidiApi api, const std::string& deviceName, PortPair::Receiver receiver);

} // namespace emulator
