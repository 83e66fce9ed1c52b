#include "midi/CVWBMidi.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

using platform::midi::MidiHeader;
using platform::midi::MidiResult;
namespace Notification = platform::midi::Notification;

namespace
{
    // Private to the port thread.
    constexpr juce::uint32 quitMessage = 0x400 + 0x80;
    constexpr juce::uint32 fenceMessage = 0x400 + 0x81; // wParam: the fence's number

    std::mutex traceMutex;
    std::function<void (const juce::String&)> traceSink;

    /** Length of a short message from its first byte. */
    int shortMessageLength (juce::uint8 status) noexcept
    {
        if ((status >= 0xC0 && status <= 0xDF) || status == 0xF1 || status == 0xF3)
            return 2;
        if (status == 0xF6 || status >= 0xF7)
            return 1;
        return 3;
    }
}

void CVWBMidiTrace (const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start (arguments, format);
    std::vsnprintf (line, sizeof (line), format, arguments);
    va_end (arguments);

    const std::lock_guard<std::mutex> lock (traceMutex);
    if (traceSink)
        traceSink (juce::String::fromUTF8 (line));
}

void setCVWBMidiTraceSink (std::function<void (const juce::String&)> sink)
{
    const std::lock_guard<std::mutex> lock (traceMutex);
    traceSink = std::move (sink);
}

platform::DebugCounters<CVWBMidi::InputCounter>& CVWBMidi::getInputCounters()
{
    static platform::DebugCounters<InputCounter> counters;
    return counters;
}

const char* CVWBMidi::getName (InputCounter counter) noexcept
{
    switch (counter)
    {
        case InputCounter::buffers: return "port object input buffers";
        case InputCounter::sysExMessages: return "port object SysEx messages";
        case InputCounter::sysExAborted: return "port object SysEx aborted";
        case InputCounter::shortMessages: return "port object short messages";
        case InputCounter::count: break;
    }
    return "";
}

//==============================================================================
CVWBMidi::CVWBMidi() = default;

CVWBMidi::~CVWBMidi()
{
    MidiOutClose();
    MidiInClose();
    Destroy();
}

bool CVWBMidi::Create (const char*)
{
    if (thread.isRunning())
        return true;

    threadRunning = true;
    if (! thread.create ([this] (platform::ThreadMessageQueue& queue) { ThreadProc (queue); }))
    {
        threadRunning = false;
        CVWBMidiTrace ("CVWBMidi::Create() - %s", "Faild to create thread.");
        return false;
    }
    return true;
}

bool CVWBMidi::Destroy()
{
    if (thread.isRunning() && ! thread.isCurrentThread())
    {
        threadRunning = false;
        platform::ThreadMessage quit;
        quit.message = quitMessage;
        thread.post (quit);
        thread.join();
    }
    return true;
}

void CVWBMidi::ThreadProc (platform::ThreadMessageQueue& queue)
{
    // The loop ends on the quit message and on nothing else. The queue
    // outlives the thread: a loop that stopped on the flag alone would leave
    // its quit (and whatever was queued before it, such as the buffers a
    // close handed back) for the next thread Create() starts, which would
    // read that quit and end at once. Notices of ports closed meanwhile are
    // recognised as stale below and skipped.
    for (bool running = true; running;)
    {
        const auto message = queue.get();
        switch (message.message)
        {
            case Notification::inputData:
            {
                if (message.wParam == 0 || message.wParam != inputHandleId.load())
                    break;

                const auto packed = juce::uint32 (message.lParam);
                const auto status = juce::uint8 (packed & 0xff);
                const CVWBMidiMessage shortMessage (juce::uint8 (packed & 0xff), juce::uint8 ((packed >> 8) & 0xff),
                                                    juce::uint8 ((packed >> 16) & 0xff), nullptr);
                const CVWBMidiMessage delivered (shortMessage.GetData (0), juce::uint32 (shortMessageLength (status)), nullptr);
                getInputCounters().add (InputCounter::shortMessages);
                notifyListeners ([&] (CVWBMidiListener& listener) { listener.OnShortMessage (this, delivered); });
                break;
            }

            case Notification::inputLongData:
                HandleInputBuffer (message);
                break;

            case Notification::outputDone:
                Win32SendComplete (message);
                break;

            case fenceMessage:
            {
                {
                    const std::lock_guard<std::mutex> lock (fenceLock);
                    lastFencePassed = std::max<juce::uint64> (lastFencePassed, message.wParam);
                }
                fencePassed.notify_all();
                break;
            }

            case quitMessage:
                threadRunning = false;
                running = false;
                break;

            default:
                break;
        }
    }

    // Fences still queued will never be passed: their waiters stop waiting
    // for a thread that has ended. Taking the lock orders the end of the loop
    // before the wake-up, so a waiter cannot miss it.
    {
        const std::lock_guard<std::mutex> lock (fenceLock);
    }
    fencePassed.notify_all();
}

void CVWBMidi::waitForPortThread()
{
    // On the port thread itself the notices still queued are handled after
    // the caller's listener returns; they then find their port gone.
    if (! threadRunning || thread.isCurrentThread())
        return;

    std::unique_lock<std::mutex> lock (fenceLock);
    const auto number = ++fencesPosted;
    platform::ThreadMessage fence;
    fence.message = fenceMessage;
    fence.wParam = number;
    thread.post (fence);
    fencePassed.wait (lock, [&] { return lastFencePassed >= number || ! threadRunning; });
}

//==============================================================================
template <typename Slot>
void CVWBMidi::notifyListeners (Slot&& slot)
{
    const juce::ScopedLock sl (listenerLock);

    // A slot may remove listeners (itself included): the pass walks the list
    // as it was and skips any listener that has gone meanwhile.
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            slot (*listener);
}

void CVWBMidi::AddListener (CVWBMidiListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    if (listener != nullptr && std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void CVWBMidi::RemoveListener (CVWBMidiListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    auto found = std::find (listeners.begin(), listeners.end(), listener);
    if (found != listeners.end())
        listeners.erase (found);
}

void CVWBMidi::RemoveAllListeners()
{
    const juce::ScopedLock sl (listenerLock);
    listeners.clear();
}

//==============================================================================
bool CVWBMidi::IsSending() const
{
    const juce::ScopedLock sl (flagLock);
    return sending;
}

bool CVWBMidi::IsReceivingSysEx() const
{
    const juce::ScopedLock sl (flagLock);
    return receivingSysEx;
}

void CVWBMidi::setReceivingSysEx (bool receiving)
{
    const juce::ScopedLock sl (flagLock);
    receivingSysEx = receiving;
}

void CVWBMidi::setSending (bool isSending)
{
    const juce::ScopedLock sl (flagLock);
    sending = isSending;
}

//==============================================================================
bool CVWBMidi::readInputName (int index, juce::String& name)
{
    if (platform::midi::getBackend()->getInputDeviceName (index, name))
        return true;

    name = {};
    std::fputs ("Faild to midiInGetDevCaps()\n", stdout);
    return false;
}

bool CVWBMidi::readOutputName (int index, juce::String& name)
{
    if (platform::midi::getBackend()->getOutputDeviceName (index, name))
        return true;

    name = {};
    std::fputs ("Faild to midiOutGetDevCaps()\n", stdout);
    return false;
}

namespace
{
    /** The narrow name as a 256-byte name buffer holds it. */
    std::string narrowName (const juce::String& name)
    {
        auto narrow = name.toStdString();
        if (narrow.size() > 255)
            narrow.resize (255);
        return narrow;
    }

    bool copyNarrowName (const juce::String& name, char* buffer, int size)
    {
        if (buffer == nullptr || size <= 0)
            return false;
        juce::String (name).copyToUTF8 (buffer, (size_t) size);
        return true;
    }
}

int CVWBMidi::GetNumMidiInDevices() { return platform::midi::getBackend()->getNumInputDevices(); }
int CVWBMidi::GetNumMidiOutDevices() { return platform::midi::getBackend()->getNumOutputDevices(); }

juce::String CVWBMidi::GetMidiInName (int index)
{
    juce::String name;
    readInputName (index, name);
    return name;
}

juce::String CVWBMidi::GetMidiOutName (int index)
{
    juce::String name;
    readOutputName (index, name);
    return name;
}

bool CVWBMidi::GetMidiInNameA (int index, char* buffer, int size)
{
    juce::String name;
    return readInputName (index, name) && copyNarrowName (name, buffer, size);
}

bool CVWBMidi::GetMidiOutNameA (int index, char* buffer, int size)
{
    juce::String name;
    return readOutputName (index, name) && copyNarrowName (name, buffer, size);
}

bool CVWBMidi::IsMidiInAvailable (const juce::String& wanted)
{
    const auto count = GetNumMidiInDevices();
    for (int i = 0; i < count; ++i)
        if (GetMidiInName (i) == wanted)
            return true;
    return false;
}

bool CVWBMidi::IsMidiOutAvailable (const juce::String& wanted)
{
    const auto count = GetNumMidiOutDevices();
    for (int i = 0; i < count; ++i)
        if (GetMidiOutName (i) == wanted)
            return true;
    return false;
}

bool CVWBMidi::MidiInOpenByName (const juce::String& wanted)
{
    const auto count = GetNumMidiInDevices();
    for (int i = 0; i < count; ++i)
        if (GetMidiInName (i) == wanted)
            return MidiInOpen (i);
    return false;
}

bool CVWBMidi::MidiOutOpenByName (const juce::String& wanted)
{
    const auto count = GetNumMidiOutDevices();
    for (int i = 0; i < count; ++i)
        if (GetMidiOutName (i) == wanted)
            return MidiOutOpen (i);
    return false;
}

bool CVWBMidi::MidiInOpenByNameA (const char* wanted)
{
    if (wanted == nullptr)
        return false;

    const auto count = GetNumMidiInDevices();
    for (int i = 0; i < count; ++i)
        if (narrowName (GetMidiInName (i)) == wanted)
            return MidiInOpen (i);
    return false;
}

bool CVWBMidi::MidiOutOpenByNameA (const char* wanted)
{
    if (wanted == nullptr)
        return false;

    const auto count = GetNumMidiOutDevices();
    for (int i = 0; i < count; ++i)
        if (narrowName (GetMidiOutName (i)) == wanted)
            return MidiOutOpen (i);
    return false;
}

//==============================================================================
bool CVWBMidi::MidiInOpen (int index)
{
    constexpr const char* format = "CVWBMidi::MidiInOpen() - %s";
    const juce::ScopedLock requeue (requeueLock);

    if (midiIn != nullptr)
    {
        CVWBMidiTrace (format, "MIDI IN already opened.");
        return false;
    }

    if (index < 0 || index >= GetNumMidiInDevices())
    {
        CVWBMidiTrace (format, "Not found MIDI IN device.");
        return false;
    }

    // The port thread is where the port's notifications go; without it
    // nothing would ever be received.
    auto result = MidiResult::error;
    if (threadRunning)
        midiIn = platform::midi::getBackend()->openInput (index, thread.getQueue(), result);

    if (midiIn == nullptr || result != MidiResult::noError)
    {
        midiIn.reset();
        CVWBMidiTrace (format, "Faild to midiInOpen()");
        return false;
    }

    inputOpen = true;
    inputHandleId = midiIn->getHandleId();
    ++inputGeneration;
    closing = false;

    for (int i = 0; i < inputBufferCount; ++i)
    {
        auto& header = inputHeaders[(size_t) i];
        header = MidiHeader();
        inputBlocks[(size_t) i] = std::make_unique<juce::uint8[]> ((size_t) inputBufferSize);
        header.data = inputBlocks[(size_t) i].get();
        header.bufferLength = (juce::uint32) inputBufferSize;

        if (midiIn->prepareHeader (header) != MidiResult::noError)
        {
            CVWBMidiTrace (format, "Faild to midiInPrepareHeader()");
            closeInputPort();
            return false;
        }

        if (midiIn->addBuffer (header) != MidiResult::noError)
        {
            CVWBMidiTrace (format, "Faild to midiInAddBuffer()");
            closeInputPort();
            return false;
        }
    }

    if (midiIn->start() != MidiResult::noError)
    {
        closeInputPort();
        CVWBMidiTrace (format, "Faild to midiInStart()");
        return false;
    }

    midiInDevice = index;
    sysExBuffer.clear();
    sysExBuffer.inSysEx = false;
    discardingSysEx = false;
    return true;
}

void CVWBMidi::MidiInClose()
{
    const juce::ScopedLock requeue (requeueLock);
    closeInputPort();
}

void CVWBMidi::closeInputPort()
{
    constexpr const char* format = "CVWBMidi::MidiInClose() - %s";
    if (midiIn == nullptr)
        return;

    midiInDevice = -1;
    if (midiIn->stop() != MidiResult::noError)
    {
        CVWBMidiTrace (format, "Faild to midiInStop()");
        return;
    }

    closing = true;
    if (midiIn->reset() != MidiResult::noError)
    {
        CVWBMidiTrace (format, "Faild to midiInReset()");
        return;
    }

    for (int i = 0; i < inputBufferCount; ++i)
    {
        auto& header = inputHeaders[(size_t) i];
        if (header.data != nullptr && midiIn->unprepareHeader (header) == MidiResult::noError)
        {
            inputBlocks[(size_t) i].reset();
            header.data = nullptr;
        }
    }

    // The layer hands every buffer back on reset; the bound only keeps a
    // misbehaving backend from hanging the caller.
    for (int attempt = 0; attempt < 300 && midiIn->close() == MidiResult::stillPlaying; ++attempt)
        juce::Thread::sleep (10);

    midiIn.reset();
    inputHandleId = 0;
    inputOpen = false;
}

bool CVWBMidi::isInputLive (juce::uint64 generation) const
{
    return midiIn != nullptr && ! closing && generation == inputGeneration;
}

void CVWBMidi::HandleInputBuffer (const platform::ThreadMessage& message)
{
    const juce::ScopedLock requeue (requeueLock);
    if (midiIn == nullptr || closing || message.wParam != midiIn->getHandleId())
        return;

    auto* header = static_cast<MidiHeader*> (message.pointer);
    const auto index = header - inputHeaders.data();
    if (index < 0 || index >= inputBufferCount || header->data == nullptr || header->bytesRecorded == 0)
        return;

    // Parse a copy: a listener may close the input, which frees the block.
    const auto recorded = std::min<size_t> (header->bytesRecorded, header->bufferLength);
    receivedCopy.assign (header->data, header->data + recorded);
    getInputCounters().add (InputCounter::buffers);
    const auto generation = inputGeneration;
    ParseInputData (receivedCopy.data(), (int) receivedCopy.size());

    if (! isInputLive (generation))
        return;

    if (midiIn->unprepareHeader (*header) == MidiResult::noError
        && midiIn->prepareHeader (*header) == MidiResult::noError)
        midiIn->addBuffer (*header);
}

void CVWBMidi::abortSysEx()
{
    if (sysExBuffer.inSysEx)
        getInputCounters().add (InputCounter::sysExAborted);

    setReceivingSysEx (false);
    sysExBuffer.clear();
    sysExBuffer.inSysEx = false;
}

void CVWBMidi::ParseInputData (const juce::uint8* bytes, int count)
{
    const auto generation = inputGeneration;
    int position = 0;

    while (position < count && isInputLive (generation))
    {
        if (sysExBuffer.inSysEx)
        {
            position += ParseSysExData (bytes + position, count - position);
            continue;
        }

        const auto byte = bytes[position];
        if (discardingSysEx && byte < 0xF8)
        {
            // The rest of an over-long SysEx: skipped up to its F7.
            if (byte < 0x80 || byte == 0xF7)
            {
                discardingSysEx = byte != 0xF7;
                ++position;
                continue;
            }
            discardingSysEx = false;
        }

        if (byte < 0x80)
        {
            ++position; // no running status
            continue;
        }

        if (byte == 0xF0)
        {
            abortSysEx();
            position += ParseSysExData (bytes + position, count - position);
            continue;
        }

        const auto length = shortMessageLength (byte);
        if (count - position < length)
            return; // cut off by the end of the buffer

        const CVWBMidiMessage message (bytes + position, (juce::uint32) length, nullptr);
        getInputCounters().add (InputCounter::shortMessages);
        notifyListeners ([&] (CVWBMidiListener& listener) { listener.OnShortMessage (this, message); });
        position += length;
    }
}

int CVWBMidi::ParseSysExData (const juce::uint8* bytes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto byte = bytes[i];

        if (byte < 0x80 || (byte == 0xF0 && sysExBuffer.bytes.empty()))
        {
            if (sysExBuffer.bytes.size() >= maxSysExLength)
            {
                // Far beyond any message a device sends: drop it rather than
                // let a stuck or hostile sender grow the buffer without end.
                abortSysEx();
                discardingSysEx = true;
                return i;
            }

            if (sysExBuffer.bytes.empty())
                setReceivingSysEx (true);
            sysExBuffer.bytes.push_back (byte);
            sysExBytesReceived.fetch_add (1, std::memory_order_relaxed);
            sysExBuffer.inSysEx = true;
        }
        else if (byte == 0xF8)
        {
            const CVWBMidiMessage clock (juce::uint8 (0xF8), nullptr);
            getInputCounters().add (InputCounter::shortMessages);
            notifyListeners ([&] (CVWBMidiListener& listener) { listener.OnShortMessage (this, clock); });
        }
        else if (byte == 0xF7)
        {
            sysExBuffer.bytes.push_back (byte);
            sysExBuffer.inSysEx = false;
            const CVWBMidiMessage whole (sysExBuffer.bytes.data(), (juce::uint32) sysExBuffer.bytes.size(), nullptr);
            getInputCounters().add (InputCounter::sysExMessages);
            notifyListeners ([&] (CVWBMidiListener& listener) {
                listener.OnSysExData (this, i + 1, bytes);
                listener.OnSysExMessage (this, whole);
            });
            setReceivingSysEx (false);
            return i + 1;
        }
        else
        {
            abortSysEx(); // nothing is delivered for it; the status byte is parsed anew
            return i;
        }
    }

    notifyListeners ([&] (CVWBMidiListener& listener) { listener.OnSysExData (this, count, bytes); });
    return count;
}

//==============================================================================
std::shared_ptr<platform::midi::MidiOutPort> CVWBMidi::getOutput() const
{
    const juce::ScopedLock sl (outputLock);
    return midiOut;
}

bool CVWBMidi::MidiOutOpen (int index)
{
    constexpr const char* format = "CVWBMidi::MidiOutOpen() - %s";
    const juce::ScopedLock sl (outputLock);

    if (midiOut != nullptr)
    {
        CVWBMidiTrace (format, "MIDI OUT already opened.");
        return false;
    }

    if (index < 0 || index >= GetNumMidiOutDevices())
    {
        CVWBMidiTrace (format, "Not found MIDI OUT device.");
        return false;
    }

    auto result = MidiResult::error;
    std::unique_ptr<platform::midi::MidiOutPort> port;
    if (threadRunning)
        port = platform::midi::getBackend()->openOutput (index, thread.getQueue(), result);

    if (port == nullptr || result != MidiResult::noError)
    {
        CVWBMidiTrace (format, "Faild to midiOutOpen()");
        return false;
    }

    midiOut = std::move (port);
    outputOpen = true;
    midiOutDevice = index;
    return true;
}

void CVWBMidi::MidiOutClose()
{
    std::shared_ptr<platform::midi::MidiOutPort> port;
    {
        const juce::ScopedLock sl (outputLock);
        if (midiOut == nullptr)
            return;

        midiOutDevice = -1;
        port = std::move (midiOut);
        outputOpen = false;
    }

    // Sends what is still queued. A port that reports a failure is given up
    // all the same: it cannot be used any more, and keeping it would leave
    // this object unable to open another output.
    if (port->close() != MidiResult::noError)
        CVWBMidiTrace ("CVWBMidi::MidiOutClose() - %s", "Faild to midiOutClose()");

    // Let go of the port before its blocks are freed: a port that failed to
    // close still sends what it holds when it is destroyed.
    port.reset();

    // The port has queued every notice it will post. A notice the port thread
    // took before the port was swapped out above is finished with the port
    // it belongs to; the others are ignored. Waiting for that here means
    // neither a completion nor a failure of this port is reported later.
    waitForPortThread();

    // Long messages whose completion was not handled are finished now.
    const juce::ScopedLock requeue (requeueLock);
    pendingLongMessages.clear();
    setSending (false);
}

bool CVWBMidi::sendPacked (juce::uint32 packed)
{
    auto port = getOutput();
    if (port == nullptr)
        return false;

    port->sendShortMessage (packed); // like the driver call, its result is not examined
    return true;
}

bool CVWBMidi::SendShortMessage (juce::uint8 status, juce::uint8 data1, juce::uint8 data2)
{
    return sendPacked (platform::midi::packShortMessage (status, data1, data2));
}

bool CVWBMidi::SendChannelMessage (int channel, juce::uint8 status, juce::uint8 data1, juce::uint8 data2)
{
    return SendShortMessage (juce::uint8 ((status & 0xF0) | (channel & 0x0F)), data1, data2);
}

bool CVWBMidi::Send (const CVWBMidiMessage& message)
{
    if (message.length > 0 && *message.GetData (0) == 0xF0)
        return Out ((int) message.length, message.GetData (0));

    const auto byteAt = [&] (juce::uint32 i) { return message.length > i ? *message.GetData ((int) i) : juce::uint8 (0); };
    return sendPacked (platform::midi::packShortMessage (byteAt (0), byteAt (1), byteAt (2)));
}

bool CVWBMidi::Out (int length, const juce::uint8* bytes)
{
    constexpr const char* format = "CVWBMidi::Out() - %s";
    auto port = getOutput();
    if (port == nullptr)
        return false;

    setSending (true);

    auto pending = std::make_unique<PendingLongMessage>();
    if (length > 0 && bytes != nullptr)
    {
        pending->block = std::make_unique<juce::uint8[]> ((size_t) length);
        std::memcpy (pending->block.get(), bytes, (size_t) length);
        pending->header.data = pending->block.get();
        pending->header.bufferLength = (juce::uint32) length;
    }

    if (port->prepareHeader (pending->header) != MidiResult::noError)
    {
        setSending (false);
        CVWBMidiTrace (format, "Faild to midiOutPrepare Header()");
        return false;
    }

    // Listed before it is handed over: the completion may come at once.
    const juce::ScopedLock requeue (requeueLock);
    auto* header = &pending->header;
    pendingLongMessages.push_back (std::move (pending));

    if (port->sendLongMessage (*header) != MidiResult::noError)
    {
        pendingLongMessages.pop_back(); // never reached the driver: ours to free
        setSending (false);
        CVWBMidiTrace (format, "Faild to midiOutLongMsg()");
        return false;
    }
    return true;
}

void CVWBMidi::Win32SendComplete (const platform::ThreadMessage& message)
{
    // Resolved once and kept to the end: MidiOutClose() may swap the port out
    // while a listener runs, and the header must still go back to the port
    // that sent it rather than count as a failure of no port at all.
    const auto port = getOutput();
    if (port == nullptr || message.wParam == 0 || message.wParam != port->getHandleId())
        return; // a notice of a port closed since

    const auto findPending = [this, &message] {
        return std::find_if (pendingLongMessages.begin(), pendingLongMessages.end(),
                             [&] (const auto& pending) { return &pending->header == message.pointer; });
    };

    int length = 0;
    {
        const juce::ScopedLock requeue (requeueLock);
        auto found = findPending();
        if (found == pendingLongMessages.end())
            return;
        length = (int) (*found)->header.bufferLength;
    }

    notifyListeners ([&] (CVWBMidiListener& listener) { listener.OnSendComplete (this, length); });

    {
        const juce::ScopedLock requeue (requeueLock);
        auto found = findPending();
        if (found != pendingLongMessages.end())
        {
            if (port->unprepareHeader ((*found)->header) == MidiResult::noError)
                pendingLongMessages.erase (found);
            else
                CVWBMidiTrace ("CVWBMidi::Win32SendComplete() - %s", "Faild to midiOutUnprepareHeader()");
        }
    }

    setSending (false);
}
