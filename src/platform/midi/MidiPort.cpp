/*
 * Carries the port layer's shared behaviour and the process-wide choice of backend. An input port
 * routes each delivered message either into the owner's queued buffers (SysEx, with overflow held
 * in the port) or into an inputData notification. An output port turns each call into a job for
 * its own sender thread, which calls the subclass's transmit() and returns long messages with
 * outputDone. Each port guards its queue and flags with its own mutex. The backend is built from
 * the environment on the first getBackend() and can be swapped at any time by setMidiApi(),
 * setBackend() or a ScopedBackend.
 */
#include "platform/midi/MidiPort.h"

#include "platform/OutsideText.h"
#include "platform/midi/JackMidiBackend.h"
#include "platform/midi/RtMidiBackend.h"
#include "platform/midi/TransportCounters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::midi
{
    namespace
    {
        std::uint64_t nextHandleId()
        {
            // Pre-increment makes the first id 1, so zero is never issued; the atomic keeps ids
            // distinct when ports open on several threads at once.
            static std::atomic<std::uint64_t> counter { 0 };
            return ++counter;
        }

        ThreadMessage makeNotification (std::uint32_t id, std::uint64_t handle, std::int64_t bytes, void* pointer)
        {
            ThreadMessage message;
            message.message = id;
            message.wParam = handle;
            // Short-message notices carry the packed bytes here; buffer notices pass 0 and use
            // pointer instead.
            message.lParam = bytes;
            message.pointer = pointer;
            return message;
        }
    }

    //==============================================================================
    MidiInPort::MidiInPort (ThreadMessageTarget notificationTarget)
        : target (std::move (notificationTarget)), handleId (nextHandleId())
    {
    }

    MidiInPort::~MidiInPort() = default;

    MidiResult MidiInPort::prepareHeader (MidiHeader& header)
    {
        if (header.data == nullptr || header.bufferLength == 0)
            return MidiResult::invalidParameter;

        const std::lock_guard<std::mutex> lock (mutex);
        header.flags |= HeaderFlags::prepared;
        return MidiResult::noError;
    }

    MidiResult MidiInPort::unprepareHeader (MidiHeader& header)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // A queued header still belongs to the port, which may write into it, so it cannot be
        // unprepared until it comes back.
        if ((header.flags & HeaderFlags::inQueue) != 0)
            return MidiResult::stillPlaying;

        header.flags &= ~HeaderFlags::prepared;
        return MidiResult::noError;
    }

    MidiResult MidiInPort::addBuffer (MidiHeader& header)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (closed)
            return MidiResult::invalidHandle;
        if ((header.flags & HeaderFlags::prepared) == 0)
            return MidiResult::unprepared;
        if ((header.flags & HeaderFlags::inQueue) != 0)
            return MidiResult::stillPlaying;

        // Clears the done flag of the previous round and restarts recording at the front of the
        // block.
        header.flags = (header.flags & ~HeaderFlags::done) | HeaderFlags::inQueue;
        header.bytesRecorded = 0;
        queue.push_back (&header);
        // Held bytes go first so SysEx order is kept; with 300 held bytes and a 256-byte buffer,
        // the buffer fills, goes back full, and 44 bytes stay held.
        fillFromHeld();
        return MidiResult::noError;
    }

    MidiResult MidiInPort::start()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (closed)
            return MidiResult::invalidHandle;
        started = true;
        return MidiResult::noError;
    }

    MidiResult MidiInPort::stop()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (closed)
            return MidiResult::invalidHandle;

        started = false;
        dropHeld();
        // Only a partly filled front buffer goes back; empty buffers stay queued for the next
        // start().
        if (! queue.empty() && queue.front()->bytesRecorded > 0)
            returnFrontBuffer();
        return MidiResult::noError;
    }

    MidiResult MidiInPort::reset()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (closed)
            return MidiResult::invalidHandle;

        started = false;
        // Forgetting the SysEx in progress keeps the next data bytes from being taken as its
        // continuation; every queued buffer goes back, empty ones with 0 recorded.
        inSysEx = false;
        dropHeld();
        while (! queue.empty())
            returnFrontBuffer();
        return MidiResult::noError;
    }

    MidiResult MidiInPort::close()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            if (closed)
                return MidiResult::invalidHandle;
            // The owner must get its buffers back first, for example through reset(), before the
            // port can close.
            if (! queue.empty())
                return MidiResult::stillPlaying;

            closed = true;
            started = false;
            dropHeld();
        }
        // Runs outside the lock; deliveries arriving meanwhile find closed set and return.
        closeBackend();
        return MidiResult::noError;
    }

    int MidiInPort::getQueuedBufferCount() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return (int) queue.size();
    }

    bool MidiInPort::isStarted() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return started;
    }

    void MidiInPort::returnFrontBuffer()
    {
        auto* header = queue.front();
        queue.pop_front();
        // Flags change before the notice is posted, so its receiver already sees the buffer as
        // done.
        header->flags = (header->flags & ~HeaderFlags::inQueue) | HeaderFlags::done;
        target->post (makeNotification (Notification::inputLongData, handleId, 0, header));
    }

    std::uint64_t MidiInPort::getDroppedByteCount() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return droppedBytes;
    }

    bool MidiInPort::putIntoFrontBuffer (std::uint8_t byte)
    {
        if (queue.empty())
            return false;

        auto* header = queue.front();
        // bytesRecorded is always below bufferLength here, because a buffer goes back the moment
        // it fills and addBuffer() restarts it at 0.
        header->data[header->bytesRecorded++] = byte;

        // With bufferLength 4, F0 01 02 03 04 F7 comes back as F0 01 02 03 (full) and then 04 F7
        // (ended).
        if (byte == 0xF7 || header->bytesRecorded == header->bufferLength)
            returnFrontBuffer();
        return true;
    }

    void MidiInPort::appendLongBytes (const std::uint8_t* bytes, std::size_t size)
    {
        // Behind bytes already waiting, or once the buffers run out, bytes
        // wait for the owner to hand buffers back.
        std::size_t i = 0;
        // Stops at the first byte that cannot go straight into a buffer: bytes already wait, a
        // message is being dropped, or no buffer is queued.
        while (i < size && held.empty() && ! droppingToF7 && putIntoFrontBuffer (bytes[i]))
            ++i;

        holdLongBytes (bytes + i, size - i);
    }

    void MidiInPort::holdLongBytes (const std::uint8_t* bytes, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
        {
            const auto byte = bytes[i];
            // This test comes before the limit check, so a new message gets whatever room
            // fillFromHeld() has freed since.
            if (droppingToF7 && byte == 0xF0)
                droppingToF7 = false; // a new message: what follows is whole again

            // Once 1 MiB waits, this byte and every one after it, up to and including the next F7,
            // is counted as dropped rather than held.
            if (! droppingToF7 && held.size() >= maxHeldBytes)
                droppingToF7 = true;

            if (droppingToF7)
            {
                ++droppedBytes;
                transportCounters().add (TransportCounter::portSysExBytesDropped);
                if (byte == 0xF7)
                    droppingToF7 = false;
                continue;
            }

            held.push_back (byte);
        }
    }

    void MidiInPort::fillFromHeld()
    {
        while (! held.empty() && putIntoFrontBuffer (held.front()))
            held.pop_front();
    }

    void MidiInPort::dropHeld()
    {
        // Every waiting byte counts as dropped; clearing droppingToF7 lets the next message start
        // whole.
        droppedBytes += held.size();
        transportCounters().add (TransportCounter::portSysExBytesDropped, held.size());
        held.clear();
        droppingToF7 = false;
    }

    void MidiInPort::receiveMessage (const std::uint8_t* bytes, std::size_t size)
    {
        if (bytes == nullptr || size == 0)
            return;

        const std::lock_guard<std::mutex> lock (mutex);
        if (! started || closed)
            return;

        transportCounters().add (TransportCounter::portMessages);
        // A piece that begins with a data byte continues a SysEx whose last piece did not end in
        // F7; for example F0 41 10 followed by 42 F7 becomes one message.
        const bool continuesSysEx = inSysEx && bytes[0] < 0x80;
        if (bytes[0] == 0xF0 || continuesSysEx)
        {
            inSysEx = bytes[size - 1] != 0xF7;
            appendLongBytes (bytes, size);
            return;
        }

        // Real-time bytes (F8 and above) may fall inside a SysEx without ending it; any other
        // status ends it.
        if (bytes[0] < 0xF8)
            inSysEx = false;

        target->post (makeNotification (Notification::inputData, handleId,
                                        packShortMessage (bytes[0],
                                                          size > 1 ? bytes[1] : 0,
                                                          size > 2 ? bytes[2] : 0),
                                        nullptr));
    }

    bool MidiInPort::receiveBuffer (const std::uint8_t* bytes, std::size_t size)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (! started || closed || queue.empty())
            return false;

        auto* header = queue.front();
        // With 300 bytes and a 256-byte buffer, 256 are copied and the rest are lost; the buffer
        // goes back even without an F7.
        const auto count = std::min<std::size_t> (size, header->bufferLength);
        if (count > 0)
            std::memcpy (header->data, bytes, count);
        header->bytesRecorded = (std::uint32_t) count;
        returnFrontBuffer();
        return true;
    }

    void MidiInPort::receiveShortMessage (std::uint32_t packedBytes)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (started && ! closed)
            target->post (makeNotification (Notification::inputData, handleId, packedBytes, nullptr));
    }

    //==============================================================================
    MidiOutPort::MidiOutPort (ThreadMessageTarget notificationTarget)
        : target (std::move (notificationTarget)), handleId (nextHandleId())
    {
        // The thread starts at once and waits on wake; it ends only through stopSender().
        sender = std::thread ([this] { runSender(); });
    }

    MidiOutPort::~MidiOutPort()
    {
        // After a subclass's own call, the thread is already joined and this only sets the flag
        // again.
        stopSender();
    }

    void MidiOutPort::stopSender()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }
        wake.notify_all();
        if (sender.joinable())
            sender.join();
    }

    MidiResult MidiOutPort::sendShortMessage (std::uint32_t packedBytes)
    {
        const auto status = std::uint8_t (packedBytes & 0xff);
        // A short message is one to three bytes as its status says; the
        // receiving side never sees the padding.
        std::size_t size = 3;
        // For example 0x90 (note on) keeps three bytes, 0xC0 (program change) and 0xF1 two, 0xF8
        // (clock) one; 0xF2 falls through to three.
        if ((status >= 0xC0 && status <= 0xDF) || status == 0xF1 || status == 0xF3)
            size = 2;
        else if (status == 0xF6 || status >= 0xF7)
            size = 1;

        Job job;
        job.shortBytes = { status, std::uint8_t ((packedBytes >> 8) & 0xff), std::uint8_t ((packedBytes >> 16) & 0xff) };
        job.shortBytes.resize (size);
        return enqueue (std::move (job));
    }

    MidiResult MidiOutPort::prepareHeader (MidiHeader& header)
    {
        if (header.data == nullptr || header.bufferLength == 0)
            return MidiResult::invalidParameter;

        const std::lock_guard<std::mutex> lock (mutex);
        header.flags |= HeaderFlags::prepared;
        return MidiResult::noError;
    }

    MidiResult MidiOutPort::unprepareHeader (MidiHeader& header)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if ((header.flags & HeaderFlags::inQueue) != 0)
            return MidiResult::stillPlaying;

        header.flags &= ~HeaderFlags::prepared;
        return MidiResult::noError;
    }

    MidiResult MidiOutPort::sendLongMessage (MidiHeader& header)
    {
        // The in-queue test is left to enqueue(), which makes it under the lock together with
        // setting the flag.
        if ((header.flags & HeaderFlags::prepared) == 0)
            return MidiResult::unprepared;

        Job job;
        job.header = &header;
        return enqueue (std::move (job));
    }

    MidiResult MidiOutPort::enqueue (Job job)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            if (closed)
                return MidiResult::invalidHandle;
            if (job.header != nullptr)
            {
                if ((job.header->flags & HeaderFlags::inQueue) != 0)
                    return MidiResult::stillPlaying;
                // The flag stops the same header from being queued twice before it comes back.
                job.header->flags = (job.header->flags & ~HeaderFlags::done) | HeaderFlags::inQueue;
            }
            jobs.push_back (std::move (job));
        }
        wake.notify_all();
        return MidiResult::noError;
    }

    MidiResult MidiOutPort::close()
    {
        {
            std::unique_lock<std::mutex> lock (mutex);
            if (closed)
                return MidiResult::invalidHandle;

            closed = true;
            // Setting closed first makes new sends fail while the queue drains; busy makes close
            // wait for the job already taken, so closeBackend() never runs during transmit().
            idle.wait (lock, [this] { return jobs.empty() && ! busy; });
        }
        closeBackend();
        return MidiResult::noError;
    }

    void MidiOutPort::runSender()
    {
        std::unique_lock<std::mutex> lock (mutex);
        for (;;)
        {
            wake.wait (lock, [this] { return stopping || ! jobs.empty(); });
            // When stopping with jobs left, the wait returns and the loop keeps sending them; it
            // ends only on an empty queue.
            if (jobs.empty())
                return; // stopping, and everything has been sent

            auto job = std::move (jobs.front());
            jobs.pop_front();
            // busy covers the unlocked window in which a job has left the queue but is still being
            // sent.
            busy = true;
            lock.unlock();

            if (job.header != nullptr)
            {
                // The whole block is sent, bufferLength bytes, not bytesRecorded.
                transmit (job.header->data, job.header->bufferLength);
                lock.lock();
                // Updated under the lock, as enqueue() checks the same flag under it.
                job.header->flags = (job.header->flags & ~HeaderFlags::inQueue) | HeaderFlags::done;
                target->post (makeNotification (Notification::outputDone, handleId, 0, job.header));
            }
            else
            {
                transmit (job.shortBytes.data(), job.shortBytes.size());
                lock.lock();
            }

            busy = false;
            // close() waits for an empty queue and no job in flight, so waking it earlier would
            // only make it wait again.
            if (jobs.empty())
                idle.notify_all();
        }
    }

    //==============================================================================
    namespace
    {
        std::mutex backendMutex;
        std::shared_ptr<MidiBackend> currentBackend;

        std::shared_ptr<MidiBackend> peekBackend()
        {
            // Returns the current backend without building one, so a ScopedBackend can save and
            // later restore null.
            const std::lock_guard<std::mutex> lock (backendMutex);
            return currentBackend;
        }
    }

    MidiApi getApiFromEnvironment()
    {
        const char* value = std::getenv ("PLAVION_MIDI_API");
        // A value reading "jack" in any case and with surrounding spaces selects JACK; any other
        // value selects the ALSA sequencer.
        return textFromOutsideString (value).trim().equalsIgnoreCase ("jack") ? MidiApi::jack : MidiApi::alsa;
    }

    namespace
    {
        // RtMidi 5's JACK backend frees a port's ring while its process
        // callback may still run, and reuses client names JACK is still
        // closing; JACK goes through libjack directly.
        std::shared_ptr<MidiBackend> makeSystemBackend (MidiApi api)
        {
            if (api == MidiApi::jack)
                return std::make_shared<JackMidiBackend>();
            return std::make_shared<RtMidiBackend>();
        }
    }

    std::shared_ptr<MidiBackend> getBackend()
    {
        const std::lock_guard<std::mutex> lock (backendMutex);
        // Built under the lock, so concurrent first callers all get the same backend.
        if (currentBackend == nullptr)
            currentBackend = makeSystemBackend (getApiFromEnvironment());
        return currentBackend;
    }

    void setMidiApi (MidiApi api)
    {
        // Built before the lock is taken, so getBackend() on other threads is not blocked while a
        // backend is constructed.
        auto backend = makeSystemBackend (api);
        const std::lock_guard<std::mutex> lock (backendMutex);
        currentBackend = std::move (backend);
    }

    void setBackend (std::shared_ptr<MidiBackend> backend)
    {
        const std::lock_guard<std::mutex> lock (backendMutex);
        currentBackend = std::move (backend);
    }

    ScopedBackend::ScopedBackend (std::shared_ptr<MidiBackend> backend)
        : previous (peekBackend())
    {
        setBackend (std::move (backend));
    }

    ScopedBackend::~ScopedBackend()
    {
        // Restoring null makes the next getBackend() build the system backend from the environment
        // again.
        setBackend (std::move (previous));
    }
}
