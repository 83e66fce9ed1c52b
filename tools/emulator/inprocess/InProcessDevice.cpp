/*
 * Builds emulated devices for tests and runs a DeviceEmulator on an emulated MIDI backend inside
 * the test process. The constructor adds an input and an output port and connects them with a
 * callback that holds a shared pointer to Shared. Each message sent to the output then goes
 * through the emulator under Shared's mutex, and the replies go back to the input. Every accessor
 * takes that same mutex, so tests can read or change memory and settings from any thread while
 * messages are answered. waitForReceivedMessages sleeps on a condition variable that respond wakes
 * after each message.
 */
#include "InProcessDevice.h"

#include "EmulatorOptions.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

namespace emulator
{

    // Looks the model up by code and fills in only the model and channel; other fields keep
    // DeviceSettings' defaults. Throws std::invalid_argument for an unknown code and for any
    // problem validateDeviceSettings reports.
    DeviceSettings makeDeviceSettings (std::string_view modelCode, int channel)
    {
        auto model = findModelByCode (modelCode);

        if (! model.has_value())
            throw std::invalid_argument ("unknown model \"" + std::string (modelCode) + "\" (no row in tools/emulator/ModelCatalogue.cpp)");

        DeviceSettings settings;
        settings.model = *model;
        settings.channel = channel;

        // An empty string from validateDeviceSettings means the settings passed.
        if (auto problem = validateDeviceSettings (settings); ! problem.empty())
            throw std::invalid_argument (problem);

        return settings;
    }

    //==============================================================================
    /** What the backend's device callback and this object share. The callback
    holds it by shared pointer, so a message that is still being answered
    while the device is destroyed finds it alive. */
    struct InProcessDevice::Shared
    {
        explicit Shared (DeviceSettings settings) : emulator (std::move (settings)) {}

        // Every message is counted, even one that gets no replies. Notes are taken and discarded.
        // The notify comes after the lock is released, so a woken waiter does not block straight
        // away on the mutex.
        std::vector<MidiMessage> respond (const MidiMessage& message)
        {
            std::vector<MidiMessage> replies;

            {
                const std::lock_guard<std::mutex> lock (mutex);
                replies = emulator.handleMessage (message);
                emulator.takeNotes(); // a test reads the memory instead
                ++receivedMessages;
            }

            received.notify_all();
            return replies;
        }

        // Mutable so the const accessors can lock it and wait on the condition variable.
        mutable std::mutex mutex;
        mutable std::condition_variable received;
        DeviceEmulator emulator;
        int receivedMessages = 0;
    };

    InProcessDevice::InProcessDevice (platform::midi::EmulatedMidiBackend& midiBackend, DeviceSettings settings,
                                      const juce::String& editorInputName, const juce::String& editorOutputName)
        : backend (midiBackend),
          shared (std::make_shared<Shared> (std::move (settings)))
    {
        editorInput = backend.addInput (editorInputName.toStdString());
        editorOutput = backend.addOutput (editorOutputName.toStdString());

        // The lambda captures a copy of the shared pointer, not this, so a callback still running
        // keeps Shared alive after the device is destroyed.
        backend.connect (editorOutput, editorInput, [state = shared] (const std::vector<std::uint8_t>& message) {
            return state->respond (message);
        });
    }

    // Both names come from the model and instance with an empty prefix. The device's output is
    // what the editor listens on, so it becomes the editor input name, and the device's input
    // becomes the editor output name.
    InProcessDevice::InProcessDevice (platform::midi::EmulatedMidiBackend& midiBackend, DeviceSettings settings, int instance)
        : InProcessDevice (midiBackend, settings,
                           juce::String (makePortName ({}, settings.model, instance, PortDirection::deviceOutput)),
                           juce::String (makePortName ({}, settings.model, instance, PortDirection::deviceInput)))
    {
    }

    InProcessDevice::~InProcessDevice()
    {
        // Clears the device on the editor output port so later messages go unanswered; the ports
        // themselves stay in the backend.
        backend.setDevice (editorOutput, nullptr);
    }

    juce::String InProcessDevice::getEditorInputName() const
    {
        juce::String name;
        backend.getInputDeviceName (editorInput, name);
        return name;
    }

    juce::String InProcessDevice::getEditorOutputName() const
    {
        juce::String name;
        backend.getOutputDeviceName (editorOutput, name);
        return name;
    }

    DeviceSettings InProcessDevice::getSettings() const
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        return shared->emulator.getSettings();
    }

    // The read, change and write all happen under one lock, so a message answered meanwhile sees
    // either the old settings or the new ones, never a half change. `change` must not call back
    // into the device, because std::mutex is not recursive and it would deadlock.
    void InProcessDevice::changeSettings (const std::function<void (DeviceSettings&)>& change)
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        auto settings = shared->emulator.getSettings();
        change (settings);
        shared->emulator.changeSettings (std::move (settings));
    }

    std::optional<DeviceMemory::Block> InProcessDevice::getMemoryBlock (const std::string& name) const
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);

        if (const auto* block = shared->emulator.getMemory().findBlock (name))
            return *block;

        return std::nullopt;
    }

    void InProcessDevice::setMemoryBlock (const std::string& name, DeviceMemory::Block bytes)
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        shared->emulator.getMemory().setBlock (name, std::move (bytes));
    }

    void InProcessDevice::withMemory (const std::function<void (DeviceMemory&)>& use)
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        use (shared->emulator.getMemory());
    }

    int InProcessDevice::getReceivedMessageCount() const
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        return shared->receivedMessages;
    }

    int InProcessDevice::getRecognisedRequestCount() const
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        return shared->emulator.getRecognisedRequestCount();
    }

    // The predicate is rechecked after every notify and spurious wake-up, and it returns false
    // only if the count is still short at the timeout. For example, count 3 with two messages so
    // far and a 100 ms timeout gives false unless a third message arrives. A count of zero or less
    // returns true at once.
    bool InProcessDevice::waitForReceivedMessages (int count, int timeoutMilliseconds) const
    {
        std::unique_lock<std::mutex> lock (shared->mutex);
        return shared->received.wait_for (lock, std::chrono::milliseconds (timeoutMilliseconds),
                                          [&] { return shared->receivedMessages >= count; });
    }

    bool InProcessDevice::isPresent() const
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        return shared->emulator.isPresent();
    }

} // namespace emulator
