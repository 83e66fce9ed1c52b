#include "midi/CVWBMidi.h"
#include "platform/midi/EmulatedMidiBackend.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>

using platform::midi::EmulatedMidiBackend;
using Call = EmulatedMidiBackend::Call;
using Bytes = std::vector<juce::uint8>;

namespace
{
    std::string hex (const juce::uint8* bytes, int length)
    {
        return juce::String::toHexString (bytes, length, 0).toUpperCase().toStdString();
    }

    /** Writes down every notification as text ("short 90 40 7F", "data F0 01",
        "sysex F0 01 F7", "done 12") and keeps the last whole SysEx. */
    class Recorder : public CVWBMidiListener
    {
    public:
        void OnShortMessage (CVWBMidi*, const CVWBMidiMessage& message) override
        {
            add ("short " + hex (message.GetData (0), (int) message.length));
        }

        void OnSysExData (CVWBMidi*, int length, const juce::uint8* bytes) override
        {
            add ("data " + (length > 16 ? std::to_string (length) + " bytes" : hex (bytes, length)));
        }

        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                lastSysEx.assign (message.GetData (0), message.GetData (0) + message.length);
            }
            add ("sysex " + (message.length > 16 ? std::to_string (message.length) + " bytes" : hex (message.GetData (0), (int) message.length)));
        }

        void OnSendComplete (CVWBMidi*, int length) override
        {
            add ("done " + std::to_string (length));
        }

        bool waitFor (const std::string& event, int timeoutMilliseconds = 5000)
        {
            std::unique_lock<std::mutex> lock (mutex);
            return changed.wait_for (lock, std::chrono::milliseconds (timeoutMilliseconds), [&] {
                return std::find (events.begin(), events.end(), event) != events.end();
            });
        }

        std::vector<std::string> take()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return std::exchange (events, {});
        }

        Bytes getLastSysEx()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return lastSysEx;
        }

    protected:
        void add (std::string event)
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                events.push_back (std::move (event));
            }
            changed.notify_all();
        }

    private:
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::string> events;
        Bytes lastSysEx;
    };

    using Events = std::vector<std::string>;

    /** Waits without a pause until `done`, which another thread brings
        about; false after a minute. */
    bool spinUntil (const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);
        while (! done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    /** The emulated ports, keeping the port thread's queue the last input
        was opened with: a test sees what waits in it. */
    class QueueKeepingBackend : public EmulatedMidiBackend
    {
    public:
        std::unique_ptr<platform::midi::MidiInPort> openInput (int index, platform::ThreadMessageTarget target,
                                                               platform::midi::MidiResult& result) override
        {
            lastTarget = target;
            return EmulatedMidiBackend::openInput (index, std::move (target), result);
        }

        platform::ThreadMessageTarget lastTarget;
    };

    class CVWBMidiTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            setCVWBMidiTraceSink ([this] (const juce::String& line) {
                const std::lock_guard<std::mutex> lock (traceMutex);
                traces.add (line);
            });
            ASSERT_TRUE (midi.Create ("test"));
            midi.AddListener (&recorder);
        }

        void TearDown() override
        {
            setCVWBMidiTraceSink (nullptr);
        }

        juce::StringArray takeTraces()
        {
            const std::lock_guard<std::mutex> lock (traceMutex);
            return std::exchange (traces, {});
        }

        void openInput()
        {
            ASSERT_TRUE (midi.MidiInOpen (input));
        }

        /** Waits until the port thread has handled everything injected so far
            (the queue is first in, first out) and returns what it delivered. */
        Events settle()
        {
            // Song select 127 as the marker: no test uses it otherwise.
            EXPECT_TRUE (backend->injectShortMessage (input, 0xF3, 0x7F));
            EXPECT_TRUE (recorder.waitFor ("short F37F"));
            auto events = recorder.take();
            if (! events.empty()) // a port thread that is gone delivers nothing, not even the marker
                events.pop_back();
            return events;
        }

        Events deliverBuffers (const std::vector<Bytes>& buffers)
        {
            for (const auto& buffer : buffers)
                EXPECT_TRUE (backend->injectBuffer (input, buffer));
            return settle();
        }

        std::shared_ptr<QueueKeepingBackend> backend = std::make_shared<QueueKeepingBackend>();
        platform::midi::ScopedBackend scopedBackend { backend };
        const int input = backend->addInput ("Tolvin2 MIDI 1");
        const int output = backend->addOutput ("Tolvin2 MIDI 1");
        std::mutex traceMutex;
        juce::StringArray traces;
        Recorder recorder;
        CVWBMidi midi;
    };
}

//==============================================================================
TEST_F (CVWBMidiTest, SysExOverThreeBuffersArrivesWhole)
{
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x42, 0x01 }, { 0x02, 0x03 }, { 0x04, 0xF7 } }),
               (Events { "data F04201", "data 0203", "data 04F7", "sysex F04201020304F7" }));
    EXPECT_FALSE (midi.IsReceivingSysEx());
}

TEST_F (CVWBMidiTest, SecondSysExStartedInTheSameBufferCompletesWithTheNext)
{
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x01, 0xF7, 0xF0, 0x02 } }),
               (Events { "data F001F7", "sysex F001F7", "data F002" }));
    EXPECT_TRUE (midi.IsReceivingSysEx());
    EXPECT_EQ (deliverBuffers ({ { 0x03, 0xF7, 0x90, 0x40, 0x7F } }),
               (Events { "data 03F7", "sysex F00203F7", "short 90407F" }));
    EXPECT_FALSE (midi.IsReceivingSysEx());
}

TEST_F (CVWBMidiTest, TimingClockInsideSysExIsDeliveredApart)
{
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x01, 0xF8, 0x02, 0xF7 } }),
               (Events { "short F8", "data F001F802F7", "sysex F00102F7" }));
}

TEST_F (CVWBMidiTest, OtherStatusAbortsTheSysEx)
{
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x01 } }), (Events { "data F001" }));
    EXPECT_TRUE (midi.IsReceivingSysEx());

    // The collected bytes go without a word; FE itself is delivered, the
    // stray data bytes and F7 after it are not SysEx any more.
    EXPECT_EQ (deliverBuffers ({ { 0x02, 0xFE, 0x03, 0xF7 } }), (Events { "short FE", "short F7" }));
    EXPECT_FALSE (midi.IsReceivingSysEx());
}

TEST_F (CVWBMidiTest, SecondF0RestartsTheSysEx)
{
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7 } }),
               (Events { "data F003F7", "sysex F003F7" }));

    // The same across buffers: the first part was reported, then dropped.
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x01, 0x02 }, { 0xF0, 0x04, 0xF7 } }),
               (Events { "data F00102", "data F004F7", "sysex F004F7" }));
}

TEST_F (CVWBMidiTest, StrayDataBytesAreIgnoredAndCutMessagesDropped)
{
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0x01, 0x02, 0xC5, 0x10, 0x7F, 0xF2, 0x01, 0x02, 0xF8, 0x90, 0x40 } }),
               (Events { "short C510", "short F20102", "short F8" }));
}

TEST_F (CVWBMidiTest, ShortMessageLengthFollowsTheStatus)
{
    openInput();
    const std::pair<juce::uint8, std::string> cases[] {
        { 0xC5, "short C511" },
        { 0xD0, "short D011" },
        { 0xF1, "short F111" },
        { 0xF3, "short F311" },
        { 0xF2, "short F21122" },
        { 0x90, "short 901122" },
        { 0xE0, "short E01122" },
        { 0x40, "short 401122" },
        { 0xF6, "short F6" },
        { 0xF7, "short F7" },
        { 0xF8, "short F8" },
        { 0xFE, "short FE" },
    };
    for (const auto& [status, expected] : cases)
    {
        ASSERT_TRUE (backend->injectShortMessage (input, status, 0x11, 0x22));
        EXPECT_EQ (settle(), Events { expected });
    }
}

TEST_F (CVWBMidiTest, DriverLikeDeliveryOfALargeDump)
{
    openInput();
    Bytes dump (7068);
    dump.front() = 0xF0;
    for (size_t i = 1; i + 1 < dump.size(); ++i)
        dump[i] = juce::uint8 (i % 0x80);
    dump.back() = 0xF7;

    // Cut across inputs as a system might deliver it; the layer fills its
    // 2048-byte buffers and the port object joins them again.
    ASSERT_TRUE (backend->injectMessage (input, Bytes (dump.begin(), dump.begin() + 3000)));
    ASSERT_TRUE (backend->injectMessage (input, Bytes (dump.begin() + 3000, dump.end())));
    EXPECT_EQ (settle(), (Events { "data 2048 bytes", "data 2048 bytes", "data 2048 bytes", "data 924 bytes", "sysex 7068 bytes" }));
    EXPECT_EQ (recorder.getLastSysEx(), dump);
}

TEST_F (CVWBMidiTest, OverLongSysExIsDroppedAndTheNextOneArrives)
{
    openInput();
    Bytes block (2048, 0x11);
    block.front() = 0xF0;
    EXPECT_TRUE (backend->injectBuffer (input, block));
    block.front() = 0x11;
    const int blocksToExceed = int (CVWBMidi::maxSysExLength / block.size()) + 1;
    for (int i = 1; i < blocksToExceed; ++i)
        EXPECT_TRUE (backend->injectBuffer (input, block));
    EXPECT_TRUE (backend->injectBuffer (input, { 0x11, 0xF7, 0xF0, 0x05, 0xF7 }));

    auto events = settle();
    ASSERT_GE (events.size(), 2u);
    EXPECT_EQ (std::count (events.begin(), events.end(), std::string ("sysex F005F7")), 1);
    EXPECT_EQ (std::count_if (events.begin(), events.end(), [] (const std::string& e) { return e.rfind ("sysex", 0) == 0; }), 1);
    EXPECT_EQ (events.back(), "sysex F005F7");
    EXPECT_FALSE (midi.IsReceivingSysEx());
}

TEST_F (CVWBMidiTest, BuffersGoBackToTheDriverAfterParsing)
{
    openInput();
    EXPECT_EQ (backend->getQueuedInputBufferCount (input), CVWBMidi::inputBufferCount);
    int accepted = 0;
    for (int attempt = 0; attempt < 10000 && accepted < 3 * CVWBMidi::inputBufferCount; ++attempt)
    {
        if (backend->injectBuffer (input, { 0xF0, 0x01, 0xF7 }))
            ++accepted;
        else
            juce::Thread::sleep (1); // all buffers are with the port thread
    }
    EXPECT_EQ (accepted, 3 * CVWBMidi::inputBufferCount);
    const auto events = settle();
    EXPECT_EQ (std::count (events.begin(), events.end(), std::string ("sysex F001F7")), accepted);
    EXPECT_EQ (backend->getQueuedInputBufferCount (input), CVWBMidi::inputBufferCount);
}

TEST_F (CVWBMidiTest, ListenerSlowAtFirstLosesNoSysExWhenItsBuffersRunOut)
{
    // The port thread stuck in its first listener call while a device sends
    // three times as many replies as there are input buffers.
    class SlowAtFirst : public CVWBMidiListener
    {
    public:
        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override
        {
            std::unique_lock<std::mutex> lock (mutex);
            changed.wait (lock, [this] { return released; });
            received.emplace_back (message.GetData (0), message.GetData (0) + message.length);
            changed.notify_all();
        }

        void release()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            released = true;
            changed.notify_all();
        }

        std::vector<Bytes> waitFor (size_t count)
        {
            std::unique_lock<std::mutex> lock (mutex);
            changed.wait_for (lock, std::chrono::seconds (10), [&] { return received.size() >= count; });
            return received;
        }

    private:
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        std::vector<Bytes> received;
    } slow;

    midi.RemoveListener (&recorder);
    midi.AddListener (&slow);
    openInput();

    std::vector<Bytes> sent;
    for (int i = 0; i < 3 * CVWBMidi::inputBufferCount; ++i)
    {
        // Replies the size of the largest scene dump, numbered.
        Bytes reply (746, juce::uint8 (i % 0x80));
        reply.front() = 0xF0;
        reply[1] = juce::uint8 (i / 0x80);
        reply.back() = 0xF7;
        ASSERT_TRUE (backend->injectMessage (input, reply));
        sent.push_back (std::move (reply));
    }

    slow.release();
    const auto received = slow.waitFor (sent.size());
    ASSERT_EQ (received.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i)
        ASSERT_TRUE (received[i] == sent[i]) << "reply " << i;
    midi.RemoveListener (&slow);
}

//==============================================================================
TEST_F (CVWBMidiTest, OpeningByName)
{
    const int second = backend->addInput ("Sarnek2 MIDI 1");
    const int unreadable = backend->addInput ("hidden");
    backend->setInputNameReadable (unreadable, false);
    const int secondOut = backend->addOutput ("Sarnek2 MIDI 1");

    EXPECT_EQ (CVWBMidi::GetNumMidiInDevices(), 3);
    EXPECT_EQ (CVWBMidi::GetMidiInName (second), "Sarnek2 MIDI 1");
    EXPECT_EQ (CVWBMidi::GetMidiInName (unreadable), "");
    char narrow[8];
    EXPECT_TRUE (CVWBMidi::GetMidiInNameA (second, narrow, (int) sizeof (narrow)));
    EXPECT_STREQ (narrow, "Sarnek2");
    EXPECT_FALSE (CVWBMidi::GetMidiInNameA (unreadable, narrow, (int) sizeof (narrow)));
    EXPECT_TRUE (CVWBMidi::IsMidiInAvailable ("Sarnek2 MIDI 1"));
    EXPECT_FALSE (CVWBMidi::IsMidiInAvailable ("sarnek2 midi 1"));

    EXPECT_FALSE (midi.MidiInOpenByName ("Brasko2 MIDI 1"));
    EXPECT_FALSE (midi.IsMidiInOpen());

    EXPECT_TRUE (midi.MidiInOpenByName ("Sarnek2 MIDI 1"));
    EXPECT_EQ (midi.GetMidiInDeviceIndex(), second);
    midi.MidiInClose();
    EXPECT_EQ (midi.GetMidiInDeviceIndex(), -1);

    EXPECT_TRUE (midi.MidiInOpenByName ("")) << "an empty name matches a port whose name cannot be read";
    EXPECT_EQ (midi.GetMidiInDeviceIndex(), unreadable);
    midi.MidiInClose();

    EXPECT_TRUE (midi.MidiInOpenByNameA ("Tolvin2 MIDI 1"));
    EXPECT_EQ (midi.GetMidiInDeviceIndex(), input);

    EXPECT_TRUE (midi.MidiOutOpenByName ("Sarnek2 MIDI 1"));
    EXPECT_EQ (midi.GetMidiOutDeviceIndex(), secondOut);
    EXPECT_TRUE (backend->isOutputOpen (secondOut));
    EXPECT_FALSE (backend->isOutputOpen (output));
    EXPECT_EQ (takeTraces().joinIntoString (" | "), juce::String());
}

TEST_F (CVWBMidiTest, InputOpenFailuresAreTracedAndLeaveNothingOpen)
{
    struct Case
    {
        Call call;
        const char* trace;
    };
    const Case cases[] {
        { Call::openInput, "CVWBMidi::MidiInOpen() - Faild to midiInOpen()" },
        { Call::prepareInputHeader, "CVWBMidi::MidiInOpen() - Faild to midiInPrepareHeader()" },
        { Call::addInputBuffer, "CVWBMidi::MidiInOpen() - Faild to midiInAddBuffer()" },
        { Call::startInput, "CVWBMidi::MidiInOpen() - Faild to midiInStart()" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.trace);
        backend->failCall (c.call);
        EXPECT_FALSE (midi.MidiInOpen (input));
        EXPECT_FALSE (midi.IsMidiInOpen());
        EXPECT_FALSE (backend->isInputOpen (input));
        EXPECT_EQ (takeTraces(), juce::StringArray (c.trace));
    }

    EXPECT_FALSE (midi.MidiInOpen (-1));
    EXPECT_FALSE (midi.MidiInOpen (1));
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::MidiInOpen() - Not found MIDI IN device.", "CVWBMidi::MidiInOpen() - Not found MIDI IN device."));

    openInput();
    EXPECT_FALSE (midi.MidiInOpen (input));
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::MidiInOpen() - MIDI IN already opened."));
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x01, 0xF7 } }), (Events { "data F001F7", "sysex F001F7" }))
        << "the open port is untouched";
}

TEST_F (CVWBMidiTest, InputCloseFailures)
{
    openInput();
    backend->failCall (Call::stopInput);
    midi.MidiInClose();
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::MidiInClose() - Faild to midiInStop()"));
    EXPECT_TRUE (midi.IsMidiInOpen());
    EXPECT_EQ (midi.GetMidiInDeviceIndex(), -1);

    backend->failCall (Call::resetInput);
    midi.MidiInClose();
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::MidiInClose() - Faild to midiInReset()"));
    EXPECT_TRUE (midi.IsMidiInOpen());

    midi.MidiInClose();
    EXPECT_TRUE (takeTraces().isEmpty());
    EXPECT_FALSE (midi.IsMidiInOpen());
    EXPECT_FALSE (backend->isInputOpen (input));
}

TEST_F (CVWBMidiTest, OutputOpenAndCloseFailures)
{
    EXPECT_FALSE (midi.MidiOutOpen (5));
    backend->failCall (Call::openOutput);
    EXPECT_FALSE (midi.MidiOutOpen (output));
    EXPECT_FALSE (midi.IsMidiOutOpen());
    ASSERT_TRUE (midi.MidiOutOpen (output));
    EXPECT_FALSE (midi.MidiOutOpen (output));
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::MidiOutOpen() - Not found MIDI OUT device.", "CVWBMidi::MidiOutOpen() - Faild to midiOutOpen()", "CVWBMidi::MidiOutOpen() - MIDI OUT already opened."));

    // A refusal to close is traced, and the port is given up anyway so that
    // the object can open an output again.
    backend->failCall (Call::closeOutput);
    midi.MidiOutClose();
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::MidiOutClose() - Faild to midiOutClose()"));
    EXPECT_FALSE (midi.IsMidiOutOpen());
    EXPECT_EQ (midi.GetMidiOutDeviceIndex(), -1);
    EXPECT_TRUE (midi.MidiOutOpen (output));
}

//==============================================================================
TEST_F (CVWBMidiTest, LongMessageIsSentAndReportedComplete)
{
    ASSERT_TRUE (midi.MidiOutOpen (output));
    const Bytes message { 0xF0, 0x42, 0x30, 0x00, 0xF7 };
    EXPECT_TRUE (midi.Out ((int) message.size(), message.data()));
    EXPECT_TRUE (recorder.waitFor ("done 5"));
    EXPECT_EQ (backend->getSentMessages (output), std::vector<Bytes> { message });
    for (int i = 0; i < 2500 && midi.IsSending(); ++i)
        juce::Thread::sleep (2); // cleared right after the notice
    EXPECT_FALSE (midi.IsSending());
    EXPECT_TRUE (takeTraces().isEmpty());
}

TEST_F (CVWBMidiTest, SendFailuresAreTracedAndClearTheSendingFlag)
{
    const Bytes message { 0xF0, 0x01, 0xF7 };
    EXPECT_FALSE (midi.Send (CVWBMidiMessage (message.data(), 3, nullptr))) << "no output open";
    EXPECT_FALSE (midi.SendShortMessage (0x90, 0x40, 0x7F));
    EXPECT_FALSE (midi.IsSending());

    ASSERT_TRUE (midi.MidiOutOpen (output));
    backend->failCall (Call::prepareOutputHeader);
    EXPECT_FALSE (midi.Out (3, message.data()));
    EXPECT_FALSE (midi.IsSending());
    backend->failCall (Call::sendLongMessage);
    EXPECT_FALSE (midi.Send (CVWBMidiMessage (message.data(), 3, nullptr)));
    EXPECT_FALSE (midi.IsSending());
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::Out() - Faild to midiOutPrepare Header()", "CVWBMidi::Out() - Faild to midiOutLongMsg()"));

    backend->failCall (Call::unprepareOutputHeader);
    EXPECT_TRUE (midi.Out (3, message.data()));
    EXPECT_TRUE (recorder.waitFor ("done 3"));
    midi.MidiOutClose();
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::Win32SendComplete() - Faild to midiOutUnprepareHeader()"));
    EXPECT_EQ (backend->getSentMessages (output).size(), 1u);
}

TEST_F (CVWBMidiTest, ShortMessagesAreSentWithTheirOwnLength)
{
    ASSERT_TRUE (midi.MidiOutOpen (output));
    EXPECT_TRUE (midi.Send (CVWBMidiMessage (0xC5, 0x10, nullptr)));
    EXPECT_TRUE (midi.SendChannelMessage (3, 0x90, 0x40, 0x7F));
    EXPECT_TRUE (midi.SendShortMessage (0xF8, 0, 0));
    ASSERT_TRUE (backend->waitForSentMessages (output, 3, 5000));
    EXPECT_EQ (backend->getSentMessages (output), (std::vector<Bytes> { { 0xC5, 0x10 }, { 0x93, 0x40, 0x7F }, { 0xF8 } }));
}

TEST_F (CVWBMidiTest, ClosingTheOutputFinishesPendingMessages)
{
    ASSERT_TRUE (midi.MidiOutOpen (output));
    Bytes large (8192, 0x55);
    large.front() = 0xF0;
    large.back() = 0xF7;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (midi.Out ((int) large.size(), large.data()));
    midi.MidiOutClose();

    const auto sent = backend->getSentMessages (output);
    EXPECT_EQ (sent.size(), 10u);
    EXPECT_TRUE (std::all_of (sent.begin(), sent.end(), [&] (const Bytes& m) { return m == large; }));
    EXPECT_FALSE (midi.IsSending());
    EXPECT_FALSE (backend->isOutputOpen (output));
    EXPECT_EQ (takeTraces().joinIntoString (" | "), juce::String());
}

namespace
{
    /** Holds a completion in its listener until the output is being closed. */
    class SlowCompletion : public CVWBMidiListener
    {
    public:
        void OnSendComplete (CVWBMidi* port, int) override
        {
            entered = true;
            // Until the close has swapped the port out; a close that never
            // comes is reported rather than taken for one.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (60);
            while (port->IsMidiOutOpen() && ! (gaveUp = std::chrono::steady_clock::now() > end))
                std::this_thread::yield();
            left = true;
        }

        std::atomic<bool> entered { false }, left { false }, gaveUp { false };
    };
}

TEST_F (CVWBMidiTest, ClosingWhileACompletionIsHandledWaitsForIt)
{
    // The close swaps the port out while the port thread is between the
    // listeners and giving the header back: that notice must finish with its
    // own port, silently, before the close returns.
    SlowCompletion slow;
    midi.AddListener (&slow);
    ASSERT_TRUE (midi.MidiOutOpen (output));
    EXPECT_TRUE (midi.Out (3, Bytes { 0xF0, 0x01, 0xF7 }.data()));
    for (int i = 0; i < 5000 && ! slow.entered; ++i)
        juce::Thread::sleep (1);
    ASSERT_TRUE (slow.entered);

    midi.MidiOutClose();
    EXPECT_TRUE (slow.left) << "the close returned while a notice of its port was being handled";
    EXPECT_FALSE (slow.gaveUp) << "the listener stopped waiting for the close";
    EXPECT_FALSE (midi.IsSending());
    EXPECT_EQ (recorder.take(), Events { "done 3" });
    EXPECT_EQ (takeTraces().joinIntoString (" | "), juce::String());
    midi.RemoveListener (&slow);
}

TEST_F (CVWBMidiTest, DeviceOnTheOutputAnswersOnTheInput)
{
    backend->connect (output, input, [] (const Bytes& request) -> std::vector<Bytes> {
        if (request == Bytes { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 })
            return { { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0xF7 }, { 0xB0, 0x07, 0x64 } };
        return {};
    });
    openInput();
    ASSERT_TRUE (midi.MidiOutOpen (output));
    EXPECT_TRUE (midi.Send (CVWBMidiMessage (Bytes { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }.data(), 6, nullptr)));
    EXPECT_TRUE (recorder.waitFor ("done 6"));
    // The device answers while the request is on the wire, before its completion.
    EXPECT_EQ (recorder.take(), (Events { "data F07E00060242F7", "sysex F07E00060242F7", "short B00764", "done 6" }));
}

// Listeners' code takes locks and memory that other threads hold: run at a
// real-time priority, a listener waiting for them by spinning (a sanitizer's
// allocator does) kept their holders off the processor on a busy machine,
// and it outranked JACK's own real-time threads. As root, or as a member of
// the audio group, the port thread used to get that priority.
TEST_F (CVWBMidiTest, ListenersRunAtTheNormalSchedulingPolicy)
{
    class PolicyRecorder : public CVWBMidiListener
    {
    public:
        void OnShortMessage (CVWBMidi*, const CVWBMidiMessage&) override { policy = ::sched_getscheduler (0); }
        void OnSendComplete (CVWBMidi*, int) override { policy = ::sched_getscheduler (0); }
        std::atomic<int> policy { -1 };
    };

    PolicyRecorder onInput, onOutput;
    openInput();
    ASSERT_TRUE (midi.MidiOutOpen (output));
    midi.AddListener (&onInput);
    settle();
    midi.RemoveListener (&onInput);

    midi.AddListener (&onOutput);
    const Bytes message { 0xF0, 0x42, 0x30, 0x00, 0xF7 };
    EXPECT_TRUE (midi.Out ((int) message.size(), message.data()));
    EXPECT_TRUE (recorder.waitFor ("done 5"));
    midi.RemoveListener (&onOutput);

    EXPECT_EQ (onInput.policy.load(), SCHED_OTHER) << "an input notice's listener";
    EXPECT_EQ (onOutput.policy.load(), SCHED_OTHER) << "a send completion's listener";
}

//==============================================================================
namespace
{
    /** Takes another listener out of the list from inside a pass. */
    class Remover : public Recorder
    {
    public:
        void OnShortMessage (CVWBMidi* port, const CVWBMidiMessage& message) override
        {
            port->RemoveListener (victim);
            Recorder::OnShortMessage (port, message);
        }

        CVWBMidiListener* victim = nullptr;
    };

    /** Closes the input from inside its own callback. */
    class Closer : public CVWBMidiListener
    {
    public:
        void OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage&) override
        {
            ++calls;
            port->MidiInClose();
        }

        std::atomic<int> calls { 0 };
    };
}

TEST_F (CVWBMidiTest, ListenerRemovedDuringAPassIsNotCalledAgain)
{
    Remover remover;
    Recorder victim;
    remover.victim = &victim;
    midi.RemoveListener (&recorder);
    midi.AddListener (&remover);
    midi.AddListener (&victim);
    midi.AddListener (&remover); // no duplicates
    openInput();

    ASSERT_TRUE (backend->injectShortMessage (input, 0x90, 0x40, 0x7F));
    ASSERT_TRUE (backend->injectShortMessage (input, 0x80, 0x40, 0x00));
    EXPECT_TRUE (remover.waitFor ("short 804000"));
    EXPECT_EQ (remover.take(), (Events { "short 90407F", "short 804000" }));
    EXPECT_TRUE (victim.take().empty());
    midi.RemoveAllListeners(); // waits for a pass in progress to end
}

TEST_F (CVWBMidiTest, ListenerMayCloseTheInputFromItsCallback)
{
    Closer closer;
    midi.AddListener (&closer);
    openInput();

    // Two messages in one buffer: the first closes the input, which frees the
    // buffers; the second must not be parsed from freed memory.
    ASSERT_TRUE (backend->injectBuffer (input, { 0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7, 0x90, 0x40, 0x7F }));
    EXPECT_TRUE (recorder.waitFor ("sysex F001F7"));
    for (int i = 0; i < 1000 && midi.IsMidiInOpen(); ++i)
        juce::Thread::sleep (5);
    EXPECT_FALSE (midi.IsMidiInOpen());
    EXPECT_FALSE (backend->isInputOpen (input));
    EXPECT_EQ (closer.calls.load(), 1);

    openInput();
    EXPECT_EQ (backend->getQueuedInputBufferCount (input), CVWBMidi::inputBufferCount);
    midi.RemoveListener (&closer);
    recorder.take();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x03, 0xF7 } }), (Events { "data F003F7", "sysex F003F7" }));
}

TEST_F (CVWBMidiTest, DestructionClosesBothPorts)
{
    {
        CVWBMidi other;
        ASSERT_TRUE (other.Create ("other"));
        ASSERT_TRUE (other.MidiInOpen (input));
        ASSERT_TRUE (other.MidiOutOpen (output));
        EXPECT_TRUE (other.Out (3, Bytes { 0xF0, 0x01, 0xF7 }.data()));
    }
    EXPECT_FALSE (backend->isInputOpen (input));
    EXPECT_FALSE (backend->isOutputOpen (output));
    EXPECT_EQ (backend->getSentMessages (output).size(), 1u);
}

TEST_F (CVWBMidiTest, OpeningNeedsThePortThread)
{
    CVWBMidi unstarted;
    EXPECT_FALSE (unstarted.MidiInOpen (input));
    EXPECT_FALSE (unstarted.MidiOutOpen (output));
    EXPECT_EQ (takeTraces(), juce::StringArray ("CVWBMidi::MidiInOpen() - Faild to midiInOpen()", "CVWBMidi::MidiOutOpen() - Faild to midiOutOpen()"));
    EXPECT_TRUE (unstarted.Destroy());
}

//==============================================================================
namespace
{
    /** Holds the port thread inside a short-message callback until opened. */
    class Gate : public CVWBMidiListener
    {
    public:
        void OnShortMessage (CVWBMidi*, const CVWBMidiMessage&) override
        {
            std::unique_lock<std::mutex> lock (mutex);
            entered = true;
            changed.notify_all();
            changed.wait (lock, [this] { return opened; });
        }

        bool waitUntilEntered()
        {
            std::unique_lock<std::mutex> lock (mutex);
            return changed.wait_for (lock, std::chrono::seconds (5), [this] { return entered; });
        }

        void open()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                opened = true;
            }
            changed.notify_all();
        }

    private:
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false, opened = false;
    };
}

TEST_F (CVWBMidiTest, ThreadDestroyedWithNoticesQueuedComesBackWithCreate)
{
    // The port thread is busy with one notice while a close queues the
    // buffers it hands back and Destroy() queues the quit behind them. The
    // old thread must read its own quit: a quit left in the queue would end
    // the thread the next Create() starts, and every open after it fails.
    Gate gate;
    midi.AddListener (&gate);
    openInput();
    ASSERT_TRUE (backend->injectShortMessage (input, 0x90, 0x40, 0x7F));
    ASSERT_TRUE (gate.waitUntilEntered());

    midi.MidiInClose();
    const auto queue = backend->lastTarget;
    ASSERT_NE (queue, nullptr);
    const auto noticesQueued = queue->size();
    std::thread destroyer ([this] { midi.Destroy(); });
    // The gate opens once Destroy() has queued its quit behind the notices.
    EXPECT_TRUE (spinUntil ([&] { return queue->size() > noticesQueued; })) << "Destroy() queued no quit";
    gate.open();
    destroyer.join();
    midi.RemoveListener (&gate);
    recorder.take();

    // The new thread reads the same queue first in, first out: a quit left
    // there would end it before the open below is handled.
    ASSERT_TRUE (midi.Create ("again"));
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x05, 0xF7 } }), (Events { "data F005F7", "sysex F005F7" }));
    EXPECT_TRUE (takeTraces().isEmpty());

    // And again, as an editor session after another one does.
    midi.MidiInClose();
    EXPECT_TRUE (midi.Destroy());
    ASSERT_TRUE (midi.Create ("third"));
    openInput();
    EXPECT_EQ (deliverBuffers ({ { 0xF0, 0x06, 0xF7 } }), (Events { "data F006F7", "sysex F006F7" }));
}

//==============================================================================
namespace
{
    /** Leaves the port and closes both its ports from inside its own SysEx
        callback, as a talk of its own ends on its last reply. */
    class Leaver : public CVWBMidiListener
    {
    public:
        void OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage&) override
        {
            port->RemoveListener (this);
            port->MidiInClose();
            port->MidiOutClose();
            {
                const std::lock_guard<std::mutex> lock (mutex);
                returned = true;
            }
            changed.notify_all();
        }

        /** False when the callback has not come back within the time. */
        bool waitUntilReturned (std::chrono::milliseconds time)
        {
            std::unique_lock<std::mutex> lock (mutex);
            return changed.wait_for (lock, time, [this] { return returned; });
        }

    private:
        std::mutex mutex;
        std::condition_variable changed;
        bool returned = false;
    };

    /** Ends the process when a wait it guards does not end in time: a
        deadlocked port thread would otherwise hang the test program, which
        could not even tear the port down. */
    class Watchdog
    {
    public:
        explicit Watchdog (std::chrono::seconds limit)
            : thread ([this, limit] {
                  std::unique_lock<std::mutex> lock (mutex);
                  if (! changed.wait_for (lock, limit, [this] { return done; }))
                  {
                      std::fprintf (stderr, "watchdog: a listener leaving from its own callback did not return within %d s\n", (int) limit.count());
                      std::fflush (stderr);
                      std::abort();
                  }
              })
        {
        }

        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                done = true;
            }
            changed.notify_all();
            thread.join();
        }

    private:
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        std::thread thread;
    };
}

TEST_F (CVWBMidiTest, ListenerMayLeaveAndCloseBothPortsFromItsSysExCallback)
{
    const Watchdog watchdog (std::chrono::seconds (5));

    // The leaver first, another listener after it on the same port.
    midi.RemoveListener (&recorder);
    Leaver leaver;
    Recorder after;
    midi.AddListener (&leaver);
    midi.AddListener (&after);
    openInput();
    ASSERT_TRUE (midi.MidiOutOpen (output));
    ASSERT_TRUE (midi.Out (3, Bytes { 0xF0, 0x05, 0xF7 }.data()));

    ASSERT_TRUE (backend->injectMessage (input, { 0xF0, 0x42, 0x43, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x23, 0xF7 }));
    ASSERT_TRUE (leaver.waitUntilReturned (std::chrono::seconds (5)));

    // The pass goes on with the listener after it, which still gets the message.
    EXPECT_TRUE (after.waitFor ("sysex F0424300013601000023F7"));
    EXPECT_FALSE (midi.IsMidiInOpen());
    EXPECT_FALSE (midi.IsMidiOutOpen());
    EXPECT_FALSE (backend->isInputOpen (input));
    EXPECT_FALSE (backend->isOutputOpen (output));

    // The leaver is gone: the port, opened again, reaches only the other one.
    openInput();
    ASSERT_TRUE (backend->injectMessage (input, { 0xF0, 0x06, 0xF7 }));
    EXPECT_TRUE (after.waitFor ("sysex F006F7"));
    midi.RemoveListener (&after);
}
