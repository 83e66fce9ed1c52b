/*
 * Runs one device search at a time on its own thread. run() empties the connected-device list,
 * sends a search request on each held output after a short pause, waits for one reply per output
 * or the timeout, then sorts the list and posts message 4. OnSysExMessage() runs on the port
 * threads: it matches each reply to an output through its echo number and adds the device under
 * the list's lock, which also guards collecting and replyCount.
 */
#include "midi/scan/DeviceScanner.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/registry/ModelTraits.h"
#include "core/registry/SupportedModels.h"
#include "midi/CVWBMidi.h"
#include "midi/scan/DeviceScanMidiPortManager.h"

namespace
{
    constexpr juce::uint32 replyLength = 15;

    // Takes the low byte first: bytes 0x05 then 0x02 give 2 * 256 + 5 = 517.
    int fourteenBit (const juce::uint8* bytes)
    {
        // Each byte holds 7 bits, yet the high one counts in steps of 256.
        return (bytes[1] & 0x7f) * 256 + (bytes[0] & 0x7f);
    }
}

DeviceScanner::DeviceScanner (DeviceScanMidiPortManager* portsIn)
    : juce::Thread ("DeviceScanner"), ports (portsIn)
{
}

DeviceScanner::~DeviceScanner()
{
    stopScan();

    // The ports may outlive the scanner, and their threads still report sends
    // and replies to it.
    if (ports != nullptr)
        ports->removeListener (this);
}

void DeviceScanner::stopScan()
{
    // Signalling the event wakes run() from its wait for answers at once, not after the full
    // timeout. The exit flag, set just before, then makes run() return without posting message 4.
    signalThreadShouldExit();
    allAnswered.signal();
    stopThread (5000);
}

bool DeviceScanner::startScan (int timeoutMs)
{
    // A scan that has posted message 4 may still be on its way out of run(). Waiting up to a
    // second lets a new scan start even from that message's handler.
    if (isThreadRunning() && ending)
        waitForThreadToExit (1000);

    if (isThreadRunning())
        return false;

    timeout = timeoutMs;
    ending = false;
    return startThread();
}

void DeviceScanner::sendSearchDevice (CVWBMidi* port, int echo)
{
    if (port == nullptr)
        return;

    // A SysEx message framed by 0xf0 and 0xf7. The echo is masked to 7 bits because SysEx data
    // bytes cannot have the top bit set.
    const juce::uint8 request[] = { 0xf0, 0x42, 0x50, 0x00, (juce::uint8) (echo & 0x7f), 0xf7 };
    port->Send (CVWBMidiMessage (request, (juce::uint32) sizeof (request), nullptr));
}

bool DeviceScanner::needsSecondRequest (const juce::String& outputPortName)
{
    for (const auto* traits : model_traits::all)
        if (traits->doubledSearchPortPrefix != nullptr && outputPortName.startsWith (traits->doubledSearchPortPrefix))
            return true;
    return false;
}

void DeviceScanner::run()
{
    auto* list = ConnectedDeviceIdList::peek();
    if (list != nullptr)
        list->clear();

    inCount = ports != nullptr ? ports->inCount() : 0;
    outCount = ports != nullptr ? ports->outCount() : 0;

    if (inCount > 0 && outCount > 0 && list != nullptr)
    {
        // Reset before any request goes out, so no early reply is dropped and no reply of an
        // earlier scan is counted.
        allAnswered.reset();
        {
            const juce::ScopedLock sl (list->getLock());
            replyCount = 0;
            collecting = true;
        }

        wait (requestDelayMilliseconds);
        if (threadShouldExit())
            return;

        for (int i = 0; i < outCount; ++i)
        {
            auto* port = ports->getOutPort (i);
            // The echo is the output's system device index plus one: index 0 goes out as 1, and
            // OnSysExMessage() subtracts the one again to find the output.
            const int echo = ports->getOutDeviceIndex (i) + 1;
            sendSearchDevice (port, echo);
            if (needsSecondRequest (ports->getOutPortName (i)))
                sendSearchDevice (port, echo);
        }

        // Returns once OnSysExMessage() has counted one reply per output, when the timeout passes,
        // or when stopScan() signals.
        allAnswered.wait (timeout);

        {
            // A late answer must not slip in after the sort.
            const juce::ScopedLock sl (list->getLock());
            collecting = false;
            list->sort();
        }

        if (threadShouldExit())
            return;
    }

    // Set before the post so that startScan(), called from the handler of message 4, knows this
    // thread is only ending.
    ending = true;
    ::postMessage (new Message4Param (MessageType::scanFinished), nullptr);
}

void DeviceScanner::OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage& message)
{
    if (port == nullptr || message.length != replyLength)
        return;

    // The length test above guarantees that the 15 bytes read below are there.
    const auto* bytes = message.GetData (0);
    if (bytes[0] != 0xf0 || bytes[1] != 0x42 || bytes[2] != 0x50 || bytes[3] != 0x01)
        return;

    auto* list = ConnectedDeviceIdList::peek();
    if (list == nullptr)
        return;

    // The echo names the output the request went out on; a reply naming none
    // of ours is not an answer to this scan.
    const int outIndex = (bytes[5] & 0x7f) - 1;
    juce::String outName;
    bool ours = false;
    for (int i = 0; ports != nullptr && i < ports->outCount() && ! ours; ++i)
        if (ports->getOutDeviceIndex (i) == outIndex)
        {
            ours = true;
            outName = ports->getOutPortName (i);
        }
    if (! ours)
        return;

    const int family = fourteenBit (bytes + 6);
    const int member = fourteenBit (bytes + 8);
    const int minor = fourteenBit (bytes + 10);
    const int major = fourteenBit (bytes + 12);
    const int inIndex = port->GetMidiInDeviceIndex();

    const DeviceId id (familyIdToModelId (family, member), true,
                       inIndex, CVWBMidi::GetMidiInName (inIndex),
                       outIndex, outName,
                       major, minor, member);

    const juce::ScopedLock sl (list->getLock());

    // A device that answers twice, as after a doubled request, is added and counted once. Replies
    // after the sort, or beyond one per output, are dropped.
    if (! collecting || replyCount >= outCount || list->containsDevice (id))
        return;

    list->add (id);

    // With two outputs, the second distinct reply wakes run() at once.
    if (++replyCount >= outCount)
        allAnswered.signal();
}
