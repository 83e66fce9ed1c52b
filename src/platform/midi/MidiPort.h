#pragma once

#include "platform/ThreadMessageQueue.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

/**
    The MIDI port layer: the handful of driver calls, buffers and notifications
    that the port object (CVWBMidi) builds on, in the shape of the classic
    multimedia MIDI interface, over interchangeable backends (RtMidi on the ALSA
    sequencer, libjack on JACK, and an in-process emulation for tests).

    Notifications go to the thread queue given when a port is opened; wParam
    carries the port's handle id (so a receiver can ignore notices of a port it
    has closed since), lParam the packed bytes of a short message, pointer the
    header of a returned buffer.
*/
namespace platform::midi
{
    enum class MidiResult {
        noError,
        error, ///< the backend failed
        badDeviceId, ///< no such port
        invalidHandle, ///< the port is closed
        invalidParameter, ///< a header without a buffer
        unprepared, ///< a header that was not prepared
        stillPlaying, ///< buffers are still queued
    };

    namespace Notification
    {
        constexpr std::uint32_t inputData = 0x3C3; ///< lParam: status | data1 << 8 | data2 << 16
        constexpr std::uint32_t inputLongData = 0x3C4; ///< pointer: the returned MidiHeader
        constexpr std::uint32_t outputDone = 0x3C9; ///< pointer: the finished MidiHeader
    }

    namespace HeaderFlags
    {
        constexpr std::uint32_t done = 1;
        constexpr std::uint32_t prepared = 2;
        constexpr std::uint32_t inQueue = 4;
    }

    /** A buffer handed to a port. The caller owns the header and its block; the
        port uses them from add/send until it returns them (done flag and a
        notification). */
    struct MidiHeader
    {
        std::uint8_t* data = nullptr;
        std::uint32_t bufferLength = 0;
        std::uint32_t bytesRecorded = 0;
        std::uint32_t flags = 0;
    };

    /** Packs a short message the way the notifications carry it. */
    constexpr std::uint32_t packShortMessage (std::uint8_t status, std::uint8_t data1, std::uint8_t data2) noexcept
    {
        return std::uint32_t (status) | (std::uint32_t (data1) << 8) | (std::uint32_t (data2) << 16);
    }

    //==============================================================================
    /**
        An open input port. Incoming SysEx bytes fill the queued buffers in
        order; a buffer goes back to its owner (done flag, inputLongData) when
        an F7 ends the message, when it is full, or on stop and reset with the
        bytes recorded so far. Other messages arrive as inputData.

        SysEx bytes that find no queued buffer (an owner slow to hand buffers
        back) wait in the port, up to maxHeldBytes, and fill the next buffers
        added; a short message is not held back behind them. Past that limit
        the rest of the SysEx in progress is dropped, up to its F7, so the
        owner sees it cut off rather than with its middle missing; stop and
        reset drop what waits.

        Thread-safe: the owner's calls, the backend's delivery and the
        notifications are serialised by the port's own lock, which is never
        held while calling out of the layer.
    */
    class MidiInPort
    {
    public:
        MidiInPort (ThreadMessageTarget notificationTarget);
        virtual ~MidiInPort();

        MidiInPort (const MidiInPort&) = delete;
        MidiInPort& operator= (const MidiInPort&) = delete;

        virtual MidiResult prepareHeader (MidiHeader& header);
        virtual MidiResult unprepareHeader (MidiHeader& header);
        virtual MidiResult addBuffer (MidiHeader& header);
        virtual MidiResult start();
        virtual MidiResult stop();
        virtual MidiResult reset();

        /** Fails with stillPlaying while buffers are queued; after success the
            port delivers nothing more and the object may be destroyed. */
        virtual MidiResult close();

        std::uint64_t getHandleId() const noexcept { return handleId; }

        /** Backend side: one complete MIDI message as the system delivered it
            (a SysEx may also come in consecutive pieces). Dropped unless started. */
        void receiveMessage (const std::uint8_t* bytes, std::size_t size);

        /** Backend side: fills the next queued buffer with exactly these bytes
            (cut at its length) and returns it, whatever they hold. */
        bool receiveBuffer (const std::uint8_t* bytes, std::size_t size);

        /** Backend side: a short message notification with these packed bytes. */
        void receiveShortMessage (std::uint32_t packedBytes);

        int getQueuedBufferCount() const;
        bool isStarted() const;

        /** SysEx bytes waiting for a buffer at most. */
        static constexpr std::size_t maxHeldBytes = std::size_t (1) << 20;

        /** SysEx bytes dropped since the port opened: past maxHeldBytes, or
            still waiting at stop or reset. */
        std::uint64_t getDroppedByteCount() const;

    protected:
        /** Backend hook, called once by a successful close(). */
        virtual void closeBackend() {}

    private:
        void returnFrontBuffer();
        void appendLongBytes (const std::uint8_t* bytes, std::size_t size);
        void holdLongBytes (const std::uint8_t* bytes, std::size_t size);
        void fillFromHeld();
        bool putIntoFrontBuffer (std::uint8_t byte);
        void dropHeld();

        const ThreadMessageTarget target;
        const std::uint64_t handleId;
        mutable std::mutex mutex;
        std::deque<MidiHeader*> queue;
        std::deque<std::uint8_t> held; // SysEx bytes that came while no buffer was queued
        bool droppingToF7 = false;
        std::uint64_t droppedBytes = 0;
        bool started = false;
        bool closed = false;
        bool inSysEx = false;
    };

    //==============================================================================
    /**
        An open output port. Messages are sent in call order by the port's own
        sender thread, so the caller never waits for a slow device; each long
        message comes back to its owner (done flag, outputDone) once sent.
        close() sends what is still queued, then closes; it always succeeds.

        Thread-safe: any thread may call any operation.
    */
    class MidiOutPort
    {
    public:
        MidiOutPort (ThreadMessageTarget notificationTarget);
        virtual ~MidiOutPort();

        MidiOutPort (const MidiOutPort&) = delete;
        MidiOutPort& operator= (const MidiOutPort&) = delete;

        virtual MidiResult sendShortMessage (std::uint32_t packedBytes);
        virtual MidiResult prepareHeader (MidiHeader& header);
        virtual MidiResult unprepareHeader (MidiHeader& header);
        virtual MidiResult sendLongMessage (MidiHeader& header);
        virtual MidiResult close();

        std::uint64_t getHandleId() const noexcept { return handleId; }

    protected:
        /** Backend hook, on the sender thread: puts one whole message on the
            wire. Returns false when the system refused it. */
        virtual bool transmit (const std::uint8_t* bytes, std::size_t size) = 0;

        /** Backend hook, called once by close() after the last message. */
        virtual void closeBackend() {}

        /** Must be the first call of a subclass destructor: ends the sender
            thread before the subclass's transmit() becomes invalid. */
        void stopSender();

    private:
        struct Job
        {
            std::vector<std::uint8_t> shortBytes;
            MidiHeader* header = nullptr;
        };

        void runSender();
        MidiResult enqueue (Job job);

        const ThreadMessageTarget target;
        const std::uint64_t handleId;
        mutable std::mutex mutex;
        std::condition_variable wake, idle;
        std::deque<Job> jobs;
        bool busy = false;
        bool closed = false;
        bool stopping = false;
        std::thread sender;
    };

    //==============================================================================
    /** A source of ports. Port indices run from 0 to the count minus 1 in an
        order that stays put while the system's ports do. */
    class MidiBackend
    {
    public:
        virtual ~MidiBackend() = default;

        virtual int getNumInputDevices() = 0;
        virtual int getNumOutputDevices() = 0;

        /** The port's name; false when it cannot be read (the name is then empty). */
        virtual bool getInputDeviceName (int index, juce::String& name) = 0;
        virtual bool getOutputDeviceName (int index, juce::String& name) = 0;

        /** Opens a port that notifies the given thread queue; null with the
            reason in result on failure. */
        virtual std::unique_ptr<MidiInPort> openInput (int index, ThreadMessageTarget target, MidiResult& result) = 0;
        virtual std::unique_ptr<MidiOutPort> openOutput (int index, ThreadMessageTarget target, MidiResult& result) = 0;
    };

    /** The system's MIDI, as chosen by setMidiApi() or PLAVION_MIDI_API
        ("jack" selects JACK, anything else the ALSA sequencer). A test may
        replace it with setBackend(). Never null. */
    std::shared_ptr<MidiBackend> getBackend();

    enum class MidiApi { alsa,
                         jack };

    /** The API named by the PLAVION_MIDI_API environment variable. */
    MidiApi getApiFromEnvironment();

    /** Switches to the system backend of the given API (RtMidiBackend for
        ALSA, JackMidiBackend for JACK). Open ports keep their backend. */
    void setMidiApi (MidiApi api);

    /** Replaces the backend (null restores the system's one on next use). */
    void setBackend (std::shared_ptr<MidiBackend> backend);

    /** Installs a backend for the lifetime of the object, then restores the
        previous one. */
    class ScopedBackend
    {
    public:
        explicit ScopedBackend (std::shared_ptr<MidiBackend> backend);
        ~ScopedBackend();

        ScopedBackend (const ScopedBackend&) = delete;
        ScopedBackend& operator= (const ScopedBackend&) = delete;

    private:
        std::shared_ptr<MidiBackend> previous;
    };
}
