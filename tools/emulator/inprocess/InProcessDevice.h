#pragma once

#include "ControllerMemory.h"
#include "DeviceEmulator.h"
#include "DeviceSettings.h"

#include "platform/midi/EmulatedMidiBackend.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace emulator
{

    /** Settings for one emulated device of the model with that code ("Q2010",
    case-insensitive): member code 0, firmware 1.00, channel 1, no faults.
    Throws std::invalid_argument for a code the catalogue does not know.
    The protocol generation comes with the model. */
    DeviceSettings makeDeviceSettings (std::string_view modelCode, int channel = 0);

    /**
    A DeviceEmulator played on a platform::midi::EmulatedMidiBackend, so the
    editor's MIDI layer can talk to it inside a test process.

    The constructor adds two ports to the backend: an output the editor sends
    to (the device's "In") and an input the editor listens on (the device's
    "Out"). Every message sent to that output goes to the emulator on the
    output's sender thread, and each reply is injected into that input.

    Thread-safe: the emulator is not, so it is driven under a lock that the
    accessors below take as well. Tests may read the memory after a write or
    change the settings (faults, mode) between steps from any thread.

    The backend must outlive this object. The ports stay in the backend
    after this object is gone (the backend has no way to remove them); from
    then on nothing answers on them, though a message already being answered
    on the sender thread may still get its reply. The port-gone disconnect
    fault makes the device mute as well, for the same reason.

    Memory blocks are named as in ControllerMemory.h ("scene 0", "edit
    buffer", "global").
*/
    class InProcessDevice
    {
    public:
        /** Adds the two ports with the given names (as the editor lists them). */
        InProcessDevice (platform::midi::EmulatedMidiBackend& backend, DeviceSettings settings,
                         const juce::String& editorInputName, const juce::String& editorOutputName);

        /** Adds the two ports under the names the device program uses for its
        `instance`th device of this model ("Brasko MIDI 1 Out" is what the
        editor listens on, "Brasko MIDI 1 In" what it sends to). */
        InProcessDevice (platform::midi::EmulatedMidiBackend& backend, DeviceSettings settings, int instance = 1);

        ~InProcessDevice();

        InProcessDevice (const InProcessDevice&) = delete;
        InProcessDevice& operator= (const InProcessDevice&) = delete;

        /** The backend indices of the editor-side ports. */
        int getEditorInputIndex() const noexcept { return editorInput; }
        int getEditorOutputIndex() const noexcept { return editorOutput; }

        juce::String getEditorInputName() const;
        juce::String getEditorOutputName() const;

        /** A copy of the device's current settings. */
        DeviceSettings getSettings() const;

        /** Changes the settings (faults, mode, identity) between steps; the
        memory is kept. `change` runs with the device locked and must not call
        back into it. */
        void changeSettings (const std::function<void (DeviceSettings&)>& change);

        /** A copy of a memory block (see DeviceEmulator for the names), or
        nothing when the device has no such block. */
        std::optional<DeviceMemory::Block> getMemoryBlock (const std::string& name) const;

        void setMemoryBlock (const std::string& name, DeviceMemory::Block bytes);

        /** Runs `use` on the emulator's memory with the device locked (`use`
        must not call back into the device). */
        void withMemory (const std::function<void (DeviceMemory&)>& use);

        /** Messages the emulator has been given so far (answered or not). */
        int getReceivedMessageCount() const;

        /** Requests it recognised (answered or refused). */
        int getRecognisedRequestCount() const;

        /** Waits until the emulator has been given at least `count` messages. */
        bool waitForReceivedMessages (int count, int timeoutMilliseconds) const;

        /** False once the disconnect fault has taken the device away. */
        bool isPresent() const;

        struct Shared;

    private:
        platform::midi::EmulatedMidiBackend& backend;
        std::shared_ptr<Shared> shared;
        int editorInput = -1;
        int editorOutput = -1;
    };

} // namespace emulator
