/*
 * Runs one DeviceEmulator behind a pair of MIDI ports. The port callback calls receive, which only
 * appends to a queue under queueLock. A worker thread started in the constructor drains that
 * queue, feeds each message to the emulator, logs notes and sends the replies. One stopping flag
 * and condition variable end both the worker's wait for messages and its reply delay; closePorts
 * sets that flag before it joins the worker and releases the ports.
 */
#include "DevicePorts.h"

#include <chrono>
#include <iostream>

namespace emulator
{

    namespace
    {
        // One mutex shared by every device's logging, so lines from different worker threads do
        // not interleave on stderr.
        std::mutex logLock;

        void log (const std::string& text)
        {
            std::lock_guard<std::mutex> guard (logLock);
            std::cerr << text << std::endl;
        }
    } // namespace

    DevicePorts::DevicePorts (DeviceSettings settings, MidiApi api, std::string deviceName, bool verboseLog)
        : name (std::move (deviceName)),
          verbose (verboseLog),
          device (std::move (settings))
    {
        // Set before the worker starts, so a device that already wants its ports closed is
        // reported at once and never logged as gone.
        portsShouldClose = device.shouldClosePorts();
        ports = openPortPair (api, name, [this] (MidiMessage message) { receive (std::move (message)); });
        // Started last, once the ports exist, because the worker sends replies through them.
        worker = std::thread ([this] { runWorker(); });
    }

    DevicePorts::~DevicePorts()
    {
        closePorts();
    }

    void DevicePorts::closePorts()
    {
        // The worker first, so nothing is being sent while the ports go; what
        // still arrives meanwhile is dropped by receive().
        {
            std::lock_guard<std::mutex> guard (queueLock);
            stopping = true;
        }
        queueChanged.notify_all();

        if (worker.joinable())
        {
            worker.join();

            // What the device holds when it goes, so a run can be checked
            // against what the editor wrote.
            if (verbose)
                for (const auto& block : device.getMemory().getBlockNames())
                    log (name + " memory " + block + ": " + toHexString (*device.getMemory().findBlock (block)));
        }

        // A second call finds the worker no longer joinable and resets a null pointer, so it does
        // nothing.
        ports.reset();
    }

    void DevicePorts::receive (MidiMessage message)
    {
        {
            std::lock_guard<std::mutex> guard (queueLock);

            if (stopping)
                return;

            queue.push_back (std::move (message));
        }

        queueChanged.notify_one();
    }

    void DevicePorts::runWorker()
    {
        for (;;)
        {
            MidiMessage message;

            {
                std::unique_lock<std::mutex> guard (queueLock);
                queueChanged.wait (guard, [this] { return stopping || ! queue.empty(); });

                // Stopping wins over queued messages: whatever is still in the queue is dropped
                // unanswered.
                if (stopping)
                    return;

                message = std::move (queue.front());
                queue.pop_front();
            }

            if (verbose)
                log (name + " <- " + toHexString (message));

            const auto replies = device.handleMessage (message);

            for (const auto& note : device.takeNotes())
                log (name + ": " + note);

            // A slow device; the ports may close meanwhile.
            if (const auto delay = device.getSettings().faults.replyDelayMilliseconds; delay > 0 && ! replies.empty())
            {
                std::unique_lock<std::mutex> guard (queueLock);
                // True when stopping was set during the delay; the worker then returns without
                // sending these replies.
                if (queueChanged.wait_for (guard, std::chrono::milliseconds (delay), [this] { return stopping; }))
                    return;
            }

            for (const auto& reply : replies)
            {
                if (verbose)
                    log (name + " -> " + toHexString (reply));

                ports->send (reply);
            }

            if (device.shouldClosePorts() && ! portsShouldClose.load())
            {
                log (name + ": device gone, closing its ports");
                portsShouldClose = true;
            }
        }
    }

} // namespace emulator
