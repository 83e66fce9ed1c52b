#pragma once

#include "DeviceEmulator.h"
#include "EmulatorOptions.h"
#include "PortPair.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace emulator
{

    /** One emulated device on a pair of MIDI ports. The ports only queue what
    arrives; a worker thread of the device's own feeds the emulator and sends
    its replies, so the MIDI system's threads never wait for the emulator.

    The emulator is touched by the worker thread only. Construction,
    closePorts() and destruction belong to one controlling thread. */
    class DevicePorts
    {
    public:
        /** Opens the ports; throws std::runtime_error when the MIDI system refuses them. */
        DevicePorts (DeviceSettings settings, MidiApi api, std::string deviceName, bool verbose);
        ~DevicePorts();

        DevicePorts (const DevicePorts&) = delete;
        DevicePorts& operator= (const DevicePorts&) = delete;

        const std::string& getName() const noexcept { return name; }

        /** True once the device has gone and wants its ports removed (port-gone fault). */
        bool wantsPortsClosed() const noexcept { return portsShouldClose.load(); }

        bool arePortsOpen() const noexcept { return ports != nullptr; }

        /** Stops the worker and removes both ports; idempotent. */
        void closePorts();

    private:
        void receive (MidiMessage message);
        void runWorker();

        std::string name;
        bool verbose;
        DeviceEmulator device;

        std::mutex queueLock;
        std::condition_variable queueChanged;
        std::deque<MidiMessage> queue;
        bool stopping = false;

        std::atomic<bool> portsShouldClose { false };

        std::unique_ptr<PortPair> ports;
        std::thread worker;
    };

} // namespace emulator
