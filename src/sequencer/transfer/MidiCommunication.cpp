/*
 * Builds the protocol's SysEx frames and runs the step sequencer's MIDI port object for the
 * transfer code. One port object and one listener live for the whole run: initialise and shutdown
 * bracket each editor session, and openPorts and closePorts bracket each transfer. A frame is the
 * protocol head, a function byte, an optional index byte, an optional 7-bit-packed block and 0xF7.
 * Replies reach the listener on the port thread, which counts incoming SysEx bytes and passes each
 * message to whatever handler the transfer code has installed.
 */
#include "sequencer/transfer/MidiCommunication.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "midi/CVWBMidi.h"
#include "midi/SysEx7Bit.h"
#include "sequencer/data/Records.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace plavion_editor::q2150::midi_communication
{
    namespace
    {
        /** Hands what the port object hears to whatever the slots hold. The
            port object calls it on its own thread, inside its listener lock,
            so taking it off the port object waits for a call in flight. */
        class Listener final : public CVWBMidiListener
        {
        public:
            void OnShortMessage (CVWBMidi*, const CVWBMidiMessage& message) override
            {
                if (auto handler = read (shortMessage))
                    handler (message);
            }

            void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override
            {
                if (auto handler = read (sysEx))
                    handler (message);
            }

            void OnSysExData (CVWBMidi*, int length, const juce::uint8* bytes) override
            {
                // The count is taken before and regardless of the handler, so incoming data shows
                // even while no transfer listens. A negative length adds nothing.
                sysExBytes.fetch_add (static_cast<std::uint64_t> (std::max (0, length)), std::memory_order_relaxed);
                if (auto handler = read (sysExData))
                    handler (length, bytes);
            }

            void OnSendComplete (CVWBMidi*, int length) override
            {
                if (auto handler = read (sendComplete))
                    handler (length);
            }

            void OnPortStatusChanged (CVWBMidi*, int status, int value) override
            {
                if (auto handler = read (portStatus))
                    handler (status, value);
            }

            // Empties every slot. A call that has already passed read keeps running its own copy
            // once.
            void clear()
            {
                const std::lock_guard<std::mutex> guard (lock);
                shortMessage = nullptr;
                sysEx = nullptr;
                sysExData = nullptr;
                sendComplete = nullptr;
                portStatus = nullptr;
            }

            void setSysEx (SysExHandler handler)
            {
                const std::lock_guard<std::mutex> guard (lock);
                sysEx = handler;
            }

            SysExHandler getSysEx()
            {
                return read (sysEx);
            }

            /** SysEx bytes heard so far, whatever the slots hold. */
            std::atomic<std::uint64_t> sysExBytes { 0 };

        private:
            // Copies the slot under the lock and returns the copy, so each On... call runs its
            // handler after the lock is released. A handler may therefore call setSysEx or clear
            // without deadlocking on this non-recursive mutex.
            template <typename Handler>
            Handler read (const Handler& slot)
            {
                const std::lock_guard<std::mutex> guard (lock);
                return slot;
            }

            std::mutex lock;
            ShortMessageHandler shortMessage = nullptr;
            SysExHandler sysEx = nullptr;
            SysExDataHandler sysExData = nullptr;
            SendCompleteHandler sendComplete = nullptr;
            PortStatusHandler portStatus = nullptr;
        };

        Listener& listener()
        {
            // A function-local static, so the one listener outlives every session and every port
            // object that holds a pointer to it.
            static Listener instance;
            return instance;
        }

        /** The step sequencer's port object, apart from the controllers'
            master one: made by the first initialise and kept for the rest of
            the run. Each editor session starts its thread (initialise) and
            ends it (shutdown). */
        std::unique_ptr<CVWBMidi>& portObject()
        {
            static std::unique_ptr<CVWBMidi> instance;
            return instance;
        }

        Message makeFrame (Byte functionByte, int indexOrMinusOne, const Byte* block, int blockSize)
        {
            // Only a negative index leaves out the index byte. makeRequest masks with 0xFF, so its
            // requests always carry one, while the global request and finalize pass -1 to go
            // without.
            const bool hasIndex = indexOrMinusOne >= 0;
            // A null block means no payload at all, whatever blockSize says.
            const int packedSize = block != nullptr ? packedSysExLength (blockSize) : 0;

            Message message (std::begin (frameHead), std::end (frameHead));
            message.push_back (functionByte);

            if (hasIndex)
                message.push_back (static_cast<Byte> (indexOrMinusOne & 0xFF));

            if (block != nullptr)
            {
                const auto start = message.size();
                message.resize (start + static_cast<size_t> (packedSize));
                // The packed bytes are written in place after the index. The space is sized by
                // packedSysExLength, so packSysEx7Bit fills exactly the room reserved for it.
                packSysEx7Bit (message.data() + start, block, blockSize);
            }

            message.push_back (0xF7);
            return message;
        }

        Message makeRequest (Byte functionByte, int index) { return makeFrame (functionByte, index & 0xFF, nullptr, 0); }
    }

    //==============================================================================
    int dumpMessageLength (int blockSize, bool hasIndex) noexcept
    {
        // Counts the same parts makeFrame emits: head, function byte, optional index, packed block
        // and the closing 0xF7.
        return frameHeadSize + 1 + (hasIndex ? 1 : 0) + packedSysExLength (blockSize) + 1;
    }

    int replyBlockLength (int replyLength, bool hasIndex) noexcept
    {
        const int overhead = hasIndex ? 8 : 7;
        // Works back from a whole reply's length to its unpacked block size: it strips the fixed
        // overhead, turns 8 packed bytes into 7 and takes off one more. With an index, a 100-byte
        // reply gives (100 - 8) * 7 / 8 - 1 = 79, since integer division rounds down.
        return (replyLength - overhead) * 7 / 8 - 1;
    }

    bool hasFrameHead (const Byte* bytes, int length) noexcept
    {
        // Needs at least one byte past the head, the head itself and a closing 0xF7. A null
        // pointer or a frame of only the head fails.
        return bytes != nullptr && length > frameHeadSize && std::memcmp (bytes, frameHead, frameHeadSize) == 0
            && bytes[length - 1] == 0xF7;
    }

    //==============================================================================
    Message makeProjectRequest (int project) { return makeRequest (function::requestProject, project); }

    Message makeMelodyPatternRequest (int track, int pattern)
    {
        return makeRequest (function::requestMelodyPattern, melodyIndex (track, pattern));
    }

    // Only the low four bits of the pattern go out, so pattern 16 is sent as pattern 0.
    Message makeRhythmPatternRequest (int pattern) { return makeRequest (function::requestRhythmPattern, pattern & 0x0F); }
    Message makeControlMappingRequest (int mapping) { return makeRequest (function::requestControlMapping, mapping); }
    Message makeScaleRequest (int scale) { return makeRequest (function::requestScale, scale); }
    Message makeGlobalRequest() { return makeFrame (function::requestGlobal, -1, nullptr, 0); }
    Message makeFinalize() { return makeFrame (function::finalize, -1, nullptr, 0); }

    Message makeProjectDump (int project, const Byte* block512)
    {
        // The project is masked to six bits, so project 64 would go out as project 0.
        return makeFrame (function::projectDump, project & 0x3F, block512, ProjectRecord::blockSize);
    }

    Message makeMelodyPatternDump (int track, int pattern, const Byte* pattern3104)
    {
        // The index byte holds the track in its high four bits and the pattern in its low four:
        // track 2, pattern 5 gives 0x25, or 37.
        return makeFrame (function::melodyPatternDump, ((track << 4) | pattern) & 0xFF, pattern3104,
                          ProjectRecord::melodyPatternSize);
    }

    Message makeRhythmPatternDump (int pattern, const Byte* pattern6176)
    {
        return makeFrame (function::rhythmPatternDump, pattern & 0xFF, pattern6176, ProjectRecord::rhythmPatternSize);
    }

    Message makeControlMappingDump (int mapping, const Byte* deviceMapping2048)
    {
        return makeFrame (function::controlMappingDump, mapping & 0xFF, deviceMapping2048, DeviceControlMapping::size);
    }

    Message makeScaleDump (int scale, const Byte* scale36)
    {
        return makeFrame (function::scaleDump, scale & 0xFF, scale36, ScaleRecord::size);
    }

    Message makeGlobalDump (const Byte* deviceGlobalBlock512)
    {
        return makeFrame (function::globalDump, -1, deviceGlobalBlock512, DeviceGlobalBlock::size);
    }

    Message makeDeleteProject (int project) { return makeRequest (function::deleteProject, project); }
    Message makeDeleteScale (int scale) { return makeRequest (function::deleteScale, scale); }

    //==============================================================================
    void initialise()
    {
        auto& midi = portObject();
        if (midi == nullptr)
            midi = std::make_unique<CVWBMidi>();

        // Closing both ports right after Create makes each session start with none open. Clearing
        // after AddListener drops any handler left over from an earlier session.
        midi->Create ("");
        midi->MidiInClose();
        midi->MidiOutClose();
        midi->AddListener (&listener());
        listener().clear();
    }

    void shutdown()
    {
        auto& midi = portObject();
        // The handlers are emptied even when no port object exists, and before the listener is
        // detached.
        listener().clear();
        if (midi == nullptr)
            return;

        // RemoveListener waits for a call in flight, so no handler runs after it. Destroy ends the
        // session, but the object itself is kept for the next initialise.
        midi->RemoveListener (&listener());
        closePorts();
        midi->Destroy();
    }

    int openPorts()
    {
        juce::String inputName, outputName;

        // Manual names from the preferences take priority, then the current device's names. With
        // neither, both names stay empty and noInputName is returned.
        if (const auto* preferences = PreferencesData::peek(); preferences != nullptr && preferences->getMidiPortManualSetting())
        {
            inputName = preferences->getMidiInPortName();
            outputName = preferences->getMidiOutPortName();
        }
        else if (const auto* environment = getCurrentDeviceEnvironment())
        {
            const auto deviceId = environment->getDeviceId();
            inputName = deviceId.getMidiInName();
            outputName = deviceId.getMidiOutName();
        }

        if (inputName.isEmpty())
            return noInputName;
        if (outputName.isEmpty())
            return noOutputName;

        auto* midi = portObject().get();
        if (midi == nullptr || ! midi->MidiInOpenByName (inputName))
            return openFailed;

        // If the output cannot open, the input this call just opened is closed again, so a failure
        // leaves no port half open.
        if (! midi->MidiOutOpenByName (outputName))
        {
            midi->MidiInClose();
            return openFailed;
        }

        return opened;
    }

    void closePorts()
    {
        if (auto* midi = portObject().get())
        {
            midi->MidiInClose();
            midi->MidiOutClose();
        }
    }

    bool arePortsOpen()
    {
        const auto* midi = portObject().get();
        // True while either port is open, so a half-open pair also counts as open.
        return midi != nullptr && (midi->IsMidiInOpen() || midi->IsMidiOutOpen());
    }

    void send (const Message& message)
    {
        // Does nothing before the first initialise has made the port object.
        if (auto* midi = portObject().get())
            midi->Send (CVWBMidiMessage (message.data(), static_cast<juce::uint32> (message.size()), nullptr));
    }

    const CVWBMidi* getPortObject() { return portObject().get(); }

    std::uint64_t getInputActivity()
    {
        // A running total of SysEx bytes. Two readings that differ mean SysEx arrived between
        // them.
        return listener().sysExBytes.load (std::memory_order_relaxed);
    }

    void clearReplyHandlers() { listener().clear(); }
    void setSysExHandler (SysExHandler handler) { listener().setSysEx (handler); }
    SysExHandler getSysExHandler() { return listener().getSysEx(); }
}
