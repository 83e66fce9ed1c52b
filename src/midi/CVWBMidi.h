#pragma once

#include "midi/CVWBMidiListener.h"
#include "midi/CVWBMidiMessage.h"
#include "platform/DebugCounters.h"
#include "platform/ThreadMessageQueue.h"
#include "platform/midi/MidiPort.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/** The port layer's diagnostic hook: one printf-style line per failure. */
void CVWBMidiTrace (const char* format, ...) __attribute__ ((format (printf, 1, 2)));

/** Where CVWBMidiTrace lines go (nowhere by default; tests and the debug
    logger may listen). Thread-safe; null removes the sink. */
void setCVWBMidiTraceSink (std::function<void (const juce::String&)> sink);

/** The SysEx being collected from the input: F0 and what followed so far. */
class CSysExBuffer
{
public:
    virtual ~CSysExBuffer() = default;

    void clear() { bytes.clear(); }

    bool inSysEx = false;
    std::vector<juce::uint8> bytes;
};

/**
    One MIDI input port and one MIDI output port, each opened and closed on
    its own, with a thread of its own that receives every notification of
    both ports, cuts the received bytes into short messages and whole SysEx
    messages, and hands them to the listeners. Sending runs on the caller's
    thread and returns without waiting for the device.

    Use: construct, Create(), add listeners, open ports, send and receive,
    close ports, remove listeners, Destroy(), delete. Nothing throws: a failure
    is the result and a line for CVWBMidiTrace.

    Thread-safety: any thread may call any operation, except Destroy() and
    the destructor, which must not run on the port thread (that is, not from
    a listener). Listener slots run on the port thread; as MidiOutClose(),
    Destroy() and the destructor wait for that thread, a listener must not
    wait for a thread that may be in one of them. Locks, in the only order
    they are taken: re-queue lock, listener lock, flag lock; the lock around
    the output handle is innermost and held only to read or swap it. The
    fence lock is taken alone.
*/
class CVWBMidi
{
public:
    /** A SysEx longer than this is dropped as an aborted one. */
    static constexpr size_t maxSysExLength = 64 * 1024;
    static constexpr int inputBufferCount = 64;

    CVWBMidi();
    virtual ~CVWBMidi();

    CVWBMidi (const CVWBMidi&) = delete;
    CVWBMidi& operator= (const CVWBMidi&) = delete;

    /** Starts the port thread (the name is not used). */
    virtual bool Create (const char* name);

    /** Stops and joins the port thread; always true. */
    virtual bool Destroy();

    void AddListener (CVWBMidiListener* listener);
    void RemoveListener (CVWBMidiListener* listener);
    void RemoveAllListeners();

    bool MidiInOpen (int index);
    bool MidiInOpenByName (const juce::String& name);
    bool MidiInOpenByNameA (const char* name);
    void MidiInClose();
    bool IsMidiInOpen() const noexcept { return inputOpen.load(); }

    static int GetNumMidiInDevices();
    static juce::String GetMidiInName (int index);
    static bool GetMidiInNameA (int index, char* buffer, int size);
    static bool IsMidiInAvailable (const juce::String& name);

    bool MidiOutOpen (int index);
    bool MidiOutOpenByName (const juce::String& name);
    bool MidiOutOpenByNameA (const char* name);

    /** Sends what is still pending, then closes; the output is closed afterwards.
        Unless called from a listener, it also waits until the port thread has
        handled the last notice of the port, so no completion of it is reported
        after the call. */
    void MidiOutClose();
    bool IsMidiOutOpen() const noexcept { return outputOpen.load(); }

    static int GetNumMidiOutDevices();
    static juce::String GetMidiOutName (int index);
    static bool GetMidiOutNameA (int index, char* buffer, int size);
    static bool IsMidiOutAvailable (const juce::String& name);

    /** The system index of the open port, -1 while none is open. */
    int GetMidiInDeviceIndex() const noexcept { return midiInDevice.load(); }
    int GetMidiOutDeviceIndex() const noexcept { return midiOutDevice.load(); }

    bool Send (const CVWBMidiMessage& message);
    bool Out (int length, const juce::uint8* bytes);
    bool SendShortMessage (juce::uint8 status, juce::uint8 data1, juce::uint8 data2);
    bool SendChannelMessage (int channel, juce::uint8 status, juce::uint8 data1, juce::uint8 data2);

    bool IsSending() const;
    bool IsReceivingSysEx() const;

    /** SysEx bytes this object has taken from its inputs so far; a reply
        still coming in shows as a growing count. Any thread. */
    juce::uint64 GetSysExBytesReceived() const noexcept { return sysExBytesReceived.load (std::memory_order_relaxed); }

    /** What the port objects of the process made of the input buffers the
        ports returned: the stage after the transport's (see
        platform::midi::TransportCounter). A SysEx cut short by another
        status byte, or far too long, is aborted: nothing is delivered. */
    enum class InputCounter {
        buffers, ///< input buffers parsed
        sysExMessages, ///< complete SysEx messages handed to the listeners
        sysExAborted, ///< SysEx messages dropped unfinished
        shortMessages, ///< short messages handed to the listeners
        count
    };

    static platform::DebugCounters<InputCounter>& getInputCounters();
    static const char* getName (InputCounter counter) noexcept;

private:
    struct PendingLongMessage
    {
        platform::midi::MidiHeader header;
        std::unique_ptr<juce::uint8[]> block;
    };

    void ThreadProc (platform::ThreadMessageQueue& queue);
    void HandleInputBuffer (const platform::ThreadMessage& message);
    void ParseInputData (const juce::uint8* bytes, int count);
    int ParseSysExData (const juce::uint8* bytes, int count);
    void Win32SendComplete (const platform::ThreadMessage& message);

    void closeInputPort();
    void waitForPortThread();
    void abortSysEx();
    bool isInputLive (juce::uint64 generation) const;
    std::shared_ptr<platform::midi::MidiOutPort> getOutput() const;
    bool sendPacked (juce::uint32 packed);
    void setReceivingSysEx (bool receiving);
    void setSending (bool isSending);

    template <typename Slot>
    void notifyListeners (Slot&& slot);

    static bool readInputName (int index, juce::String& name);
    static bool readOutputName (int index, juce::String& name);

    const int inputBufferSize = 2048;
    std::atomic<int> midiInDevice { -1 };
    std::atomic<int> midiOutDevice { -1 };
    CSysExBuffer sysExBuffer;
    bool discardingSysEx = false; // skipping the rest of an over-long SysEx
    std::atomic<juce::uint64> sysExBytesReceived { 0 };

    std::vector<CVWBMidiListener*> listeners;
    juce::CriticalSection listenerLock;

    bool receivingSysEx = false;
    bool sending = false;
    juce::CriticalSection flagLock;

    std::atomic<bool> threadRunning { false };
    platform::MessageThread thread;

    // Fences: a waiter posts a numbered marker behind the notices queued so
    // far and waits until the port thread has passed it (or has ended).
    std::mutex fenceLock;
    std::condition_variable fencePassed;
    juce::uint64 fencesPosted = 0;
    juce::uint64 lastFencePassed = 0;

    // Guarded by the re-queue lock: the input handle, its buffers, the
    // closing flag and the long messages handed to the output.
    juce::CriticalSection requeueLock;
    std::unique_ptr<platform::midi::MidiInPort> midiIn;
    std::atomic<juce::uint64> inputHandleId { 0 };
    std::atomic<bool> inputOpen { false };
    juce::uint64 inputGeneration = 0;
    std::array<platform::midi::MidiHeader, inputBufferCount> inputHeaders {};
    std::array<std::unique_ptr<juce::uint8[]>, inputBufferCount> inputBlocks;
    std::vector<juce::uint8> receivedCopy;
    bool closing = false;
    std::vector<std::unique_ptr<PendingLongMessage>> pendingLongMessages;

    mutable juce::CriticalSection outputLock;
    std::shared_ptr<platform::midi::MidiOutPort> midiOut;
    std::atomic<bool> outputOpen { false };
};
