#pragma once

#include "midi/CVWBMidiListener.h"

#include <juce_core/juce_core.h>

#include <atomic>

class DeviceScanMidiPortManager;

/**
    Finds the connected controllers: sends a search request on every scan
    output port, collects the replies arriving on any scan input port, and
    leaves the devices in the ConnectedDeviceIdList, sorted. Every scan ends
    with message 4, also when there is no port or nothing answered.

    Threads: startScan() and the destructor on the message thread; run() on the
    scanner's own thread; OnSysExMessage() on the threads of the input port
    objects, several at once. The duplicate test, the insertion and the answer
    count are one step under the list's lock. The port manager must hold its
    ports from before startScan() until message 4, and outlive the scanner.
*/
class DeviceScanner : public CVWBMidiListener,
                      private juce::Thread
{
public:
    explicit DeviceScanner (DeviceScanMidiPortManager* ports);

    /** Stops a running scan (it then posts no message 4). */
    ~DeviceScanner() override;

    /** Starts a scan that waits at most timeoutMs for the answers; false
        (nothing started, no message 4 to come) while a scan still runs. A scan
        that has posted its message 4 no longer counts as running. */
    bool startScan (int timeoutMs);

    /** Ends a running scan and waits for its thread; that scan posts no
        message 4. Stop the scanner before its ports are closed. */
    void stopScan();

    bool isScanning() const { return isThreadRunning(); }

    /** Sends the search request with this echo number on the port. */
    static void sendSearchDevice (CVWBMidi* port, int echo);

    void OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage& message) override;

    /** Outputs whose names begin as a model's ports do (the traits'
        doubledSearchPortPrefix, case-sensitive) get the request twice. */
    static bool needsSecondRequest (const juce::String& outputPortName);

    /** The pause between opening the ports and the first request. */
    static constexpr int requestDelayMilliseconds = 200;

private:
    void run() override;

    DeviceScanMidiPortManager* const ports;
    int inCount = 0;
    int outCount = 0;
    int replyCount = 0; // guarded by the connected-device list's lock
    bool collecting = false; // ditto: replies count only while the scan waits for them
    int timeout = 0;
    std::atomic<bool> ending { false }; // message 4 posted, the thread is on its way out
    juce::WaitableEvent allAnswered;

    JUCE_DECLARE_NON_COPYABLE (DeviceScanner)
};
