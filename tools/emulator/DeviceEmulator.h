#pragma once

#include "DeviceSettings.h"
#include "MidiBytes.h"
#include "ProtocolHandler.h"
#include "ReplyFaults.h"

#include <memory>
#include <vector>

namespace emulator
{

    /** One emulated controller, independent of any MIDI transport: it takes
    complete messages as the device would receive them and returns the
    messages the device sends back, in order.

    Not thread-safe: drive each emulator from one thread at a time (the
    device program gives every device its own worker thread). */
    class DeviceEmulator
    {
    public:
        /** A device fresh from the factory: controllers start with their
        factory memory (ControllerMemory.h) on scene 0, the step sequencer
        empty (StepSequencerMemory.h) or with the contents of its memory
        file. Throws std::runtime_error when that file cannot be loaded. */
        explicit DeviceEmulator (DeviceSettings settings);

        /** The device's replies to one message; empty when it ignores it or no
        longer answers. */
        std::vector<MidiMessage> handleMessage (const MidiMessage& message);

        /** False once the disconnect fault has taken the device away. */
        bool isPresent() const noexcept { return present; }

        /** True when the device has gone and its ports should vanish as well. */
        bool shouldClosePorts() const noexcept;

        /** Requests the device recognised so far (answered or refused). */
        int getRecognisedRequestCount() const noexcept { return recognisedRequests; }

        const DeviceSettings& getSettings() const noexcept { return context.getSettings(); }

        /** Replaces the settings between messages (faults, mode, identity); the
        memory stays (unless the model changes: then it is a new device of
        that model). The device is present again unless the new disconnect
        count is 0, and the count of recognised requests restarts. */
        void changeSettings (DeviceSettings newSettings);
        DeviceMemory& getMemory() noexcept { return context.getMemory(); }

        /** What the device did since the last call that its log should say
        (the touch-pad calibration's steps). */
        std::vector<std::string> takeNotes() { return context.takeNotes(); }

    private:
        DeviceContext context;
        std::vector<std::unique_ptr<ProtocolHandler>> handlers;
        ReplyFaults replyFaults;
        int recognisedRequests = 0;
        bool present = true;
    };

} // namespace emulator
