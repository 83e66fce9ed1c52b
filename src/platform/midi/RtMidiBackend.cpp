/*
 * Lists the ALSA sequencer's MIDI ports through RtMidi and opens them as MidiInPort and
 * MidiOutPort objects. listPorts works under the backend's mutex: it asks long-lived lister
 * objects for names, drops empty names and this program's own ports, and builds display names, and
 * every query or open call lists afresh. Opening looks the chosen entry up again by its system
 * name in a new RtMidi object, which then belongs to the port together with its own ErrorSink.
 * Callers take a sink once to clear old reports and again after a step to learn whether that step
 * failed. Output ports cut long SysEx into pieces paced by getChunking.
 */
#include "platform/midi/RtMidiBackend.h"

#include "platform/midi/PortNames.h"

#include <algorithm>
#include <rtmidi/RtMidi.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace platform::midi
{
    /** RtMidi reports through this instead of printing or throwing later;
        the last text tells a caller what went wrong. */
    struct RtMidiBackend::ErrorSink
    {
        // The callback and take lock this mutex, so a report arriving on another thread never
        // mixes with a take.
        std::mutex mutex;
        RtMidiError::Type lastType = RtMidiError::UNSPECIFIED;
        std::string lastText;
        bool hasError = false;

        static void callback (RtMidiError::Type type, const std::string& text, void* user)
        {
            auto& sink = *static_cast<ErrorSink*> (user);
            const std::lock_guard<std::mutex> lock (sink.mutex);
            sink.lastType = type;
            sink.lastText = text;
            sink.hasError = true;
        }

        /** Takes the error noted since the last call, if any. */
        bool take (std::string& text)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            // Returns whether anything was reported since the previous take. text is overwritten
            // with the last report either way, so it only means something when this returns true.
            const auto had = hasError;
            text = lastText;
            hasError = false;
            return had;
        }
    };

    namespace
    {
        using ErrorSink = RtMidiBackend::ErrorSink;

        bool isOwnPort (const std::string& systemName)
        {
            // RtMidi's names begin with the client name, so every port under clientName is
            // dropped, whichever object of this program created it.
            return std::string_view (systemName).starts_with (RtMidiBackend::clientName);
        }

        template <typename Port>
        std::unique_ptr<Port> makeRtMidiPort (ErrorSink* sink)
        {
            try
            {
                // The ALSA API is chosen explicitly. A failure while building the object can only
                // arrive as an exception, since the error callback is installed afterwards.
                auto port = std::make_unique<Port> (RtMidi::LINUX_ALSA, RtMidiBackend::clientName);
                if (sink != nullptr)
                    port->setErrorCallback (&ErrorSink::callback, sink);
                // null stands for "no ports" to listPorts and for an error to the open functions.
                return port;
            }
            catch (const RtMidiError&)
            {
                return nullptr; // no sequencer device: no ports
            }
            catch (const std::exception&)
            {
                return nullptr;
            }
        }

        /** Finds a port by its full system name in a freshly made RtMidi object,
            whose numbering may differ from the lister's. */
        template <typename Port>
        int findSystemIndex (Port& port, const std::string& systemName)
        {
            const auto count = port.getPortCount();
            // Matched on exact bytes. -1 means the port went away between listing and opening,
            // which the callers report as badDeviceId.
            for (unsigned int i = 0; i < count; ++i)
                if (port.getPortName (i) == systemName)
                    return (int) i;
            return -1;
        }

        //==============================================================================
        class RtMidiInPort final : public MidiInPort
        {
        public:
            RtMidiInPort (ThreadMessageTarget notificationTarget, std::unique_ptr<RtMidiIn> input, std::unique_ptr<ErrorSink> errors)
                : MidiInPort (std::move (notificationTarget)), sink (std::move (errors)), rtInput (std::move (input))
            {
                rtInput->setCallback (&RtMidiInPort::callback, this);
            }

            ~RtMidiInPort() override
            {
                closeBackend();
            }

            bool openSystemPort (unsigned int systemIndex)
            {
                // The port is created under the name "in". RtMidi reports a failure through the
                // sink instead of returning it.
                rtInput->openPort (systemIndex, "in");
                std::string error;
                // The sink was made for this port alone, so a report from any step since it was
                // made counts as a failed open.
                return ! sink->take (error);
            }

        protected:
            void closeBackend() override
            {
                // Closing joins RtMidi's input thread, so no callback runs after.
                if (rtInput != nullptr)
                {
                    // The null check lets this run from the base class and again from the
                    // destructor without harm.
                    rtInput->cancelCallback();
                    rtInput->closePort();
                    rtInput.reset();
                }
            }

        private:
            // On RtMidi's thread: copy the bytes into our buffers and leave; the
            // port object's own thread does the rest.
            static void callback (double, std::vector<unsigned char>* message, void* user)
            {
                if (message != nullptr && ! message->empty())
                    static_cast<RtMidiInPort*> (user)->receiveMessage (message->data(), message->size());
            }

            // Declared before rtInput so it is destroyed after it, because the RtMidi object holds
            // a pointer to this sink for its error callback.
            std::unique_ptr<ErrorSink> sink;
            std::unique_ptr<RtMidiIn> rtInput;
        };

        //==============================================================================
        class RtMidiOutPort final : public MidiOutPort
        {
        public:
            RtMidiOutPort (ThreadMessageTarget notificationTarget, std::unique_ptr<RtMidiOut> output,
                           std::unique_ptr<ErrorSink> errors)
                : MidiOutPort (std::move (notificationTarget)), sink (std::move (errors)), rtOutput (std::move (output)),
                  chunking (RtMidiBackend::getChunking())
            {
            }

            ~RtMidiOutPort() override
            {
                stopSender();
                closeBackend();
            }

        protected:
            bool transmit (const std::uint8_t* bytes, std::size_t size) override
            {
                if (rtOutput == nullptr || size == 0)
                    return false;

                // Only SysEx (first byte 0xF0) longer than wholeUpTo is cut, and any other message
                // goes out whole. With getChunking's sizes, a 1000-byte SysEx goes as 256, 256,
                // 256 and 232 bytes.
                const auto pieceSize = size <= chunking.wholeUpTo || bytes[0] != 0xF0 ? size : chunking.pieceSize;
                bool ok = true;
                for (std::size_t offset = 0; offset < size; offset += pieceSize)
                {
                    const auto piece = std::min (pieceSize, size - offset);
                    // sendPiece is called first, so every piece is still sent after an earlier one
                    // failed. The result is false if any piece failed.
                    ok = sendPiece (bytes + offset, piece) && ok;

                    // The rest is the piece's size divided by bytesPerMillisecond, rounded down. A
                    // 256-byte piece rests 8 ms and a 232-byte piece 7 ms, while a 3-byte message
                    // has no rest.
                    if (const auto rest = piece / chunking.bytesPerMillisecond; rest > 0)
                        std::this_thread::sleep_for (std::chrono::milliseconds (rest));
                }
                return ok;
            }

            void closeBackend() override
            {
                if (rtOutput != nullptr)
                {
                    rtOutput->closePort();
                    rtOutput.reset();
                }
            }

        private:
            bool sendPiece (const std::uint8_t* bytes, std::size_t size)
            {
                std::string error;
                // Clears any report left from before, so the check after sending sees only this
                // piece's.
                sink->take (error);

                try
                {
                    rtOutput->sendMessage (bytes, size);
                }
                catch (const RtMidiError&)
                {
                    return false;
                }

                // A piece of a longer SysEx leaves ALSA's encoder waiting for
                // more, which RtMidi reports although nothing is lost.
                return ! sink->take (error) || error.find ("incomplete message") != std::string::npos;
            }

            std::unique_ptr<ErrorSink> sink;
            std::unique_ptr<RtMidiOut> rtOutput;
            const RtMidiBackend::Chunking chunking;
        };
    }

    //==============================================================================
    RtMidiBackend::RtMidiBackend() = default;

    RtMidiBackend::~RtMidiBackend() = default;

    // Fields in order: wholeUpTo 256, pieceSize 256, bytesPerMillisecond 32.
    RtMidiBackend::Chunking RtMidiBackend::getChunking() noexcept
    {
        // RtMidi's encoder turns a piece into one sequencer event once
        // its buffer has grown to the piece size, so 256-byte pieces travel as
        // 256-byte events (the kernel's own SysEx chunk size). Big single events
        // fail on the client's memory pool, and a hardware port's 4096-byte
        // buffer overflows when fed faster than the device drains it: about
        // 32 KB/s keeps it far from full.
        return { 256, 256, 32 };
    }

    std::vector<NamedPort> RtMidiBackend::listPorts (bool inputs)
    {
        // The mutex guards the lister objects and their shared sink, which every public call
        // reaches through here.
        const std::lock_guard<std::mutex> lock (mutex);
        // The input lister is tried only once. If it could not be made, later calls do not try
        // again and list no ports.
        if (! inputListerTried)
        {
            inputListerTried = true;
            // Made on the first call and kept, so listerErrors is never null below.
            listerErrors = std::make_unique<ErrorSink>();
            inputLister = makeRtMidiPort<RtMidiIn> (listerErrors.get());
        }

        std::vector<std::string> systemNames;
        try
        {
            // The input lister also tells whether the system answers at all;
            // the output lister is made, and asked, only once it has.
            std::string error;
            // Drops reports left from an earlier listing, so only errors raised while counting
            // decide systemAnswers.
            listerErrors->take (error);
            const auto inputCount = inputLister != nullptr ? inputLister->getPortCount() : 0u;
            const bool systemAnswers = inputLister != nullptr && ! listerErrors->take (error);

            if (inputs)
            {
                // Inputs come from the input lister whether or not it reported an error while
                // counting.
                for (unsigned int i = 0; i < inputCount; ++i)
                    systemNames.push_back (inputLister->getPortName (i));
            }
            else if (systemAnswers)
            {
                if (outputLister == nullptr)
                    outputLister = makeRtMidiPort<RtMidiOut> (listerErrors.get());

                const auto count = outputLister != nullptr ? outputLister->getPortCount() : 0u;
                for (unsigned int i = 0; i < count; ++i)
                    systemNames.push_back (outputLister->getPortName (i));
            }
        }
        catch (const RtMidiError&)
        {
            // A throw anywhere in the listing yields no ports rather than a partial list.
            systemNames.clear();
        }

        // Filtered before naming and numbering, so the indices handed out count only other
        // clients' ports and do not shift when this program opens its own.
        systemNames.erase (std::remove_if (systemNames.begin(), systemNames.end(),
                                           [] (const std::string& n) { return n.empty() || isOwnPort (n); }),
                           systemNames.end());
        return nameSystemPorts (systemNames);
    }

    // Each call lists the ports again, so counts and indices reflect the system at that moment.
    int RtMidiBackend::getNumInputDevices() { return (int) listPorts (true).size(); }
    int RtMidiBackend::getNumOutputDevices() { return (int) listPorts (false).size(); }

    bool RtMidiBackend::getInputDeviceName (int index, juce::String& name)
    {
        const auto entries = listPorts (true);
        name = juce::isPositiveAndBelow (index, (int) entries.size()) ? entries[(std::size_t) index].displayName : juce::String();
        return juce::isPositiveAndBelow (index, (int) entries.size());
    }

    bool RtMidiBackend::getOutputDeviceName (int index, juce::String& name)
    {
        const auto entries = listPorts (false);
        name = juce::isPositiveAndBelow (index, (int) entries.size()) ? entries[(std::size_t) index].displayName : juce::String();
        return juce::isPositiveAndBelow (index, (int) entries.size());
    }

    std::unique_ptr<MidiInPort> RtMidiBackend::openInput (int index, ThreadMessageTarget target, MidiResult& result)
    {
        const auto entries = listPorts (true);
        if (! juce::isPositiveAndBelow (index, (int) entries.size()))
        {
            result = MidiResult::badDeviceId;
            return nullptr;
        }

        auto sink = std::make_unique<ErrorSink>();
        auto input = makeRtMidiPort<RtMidiIn> (sink.get());
        // From here every failure is reported as error, except a port that vanished, which is
        // badDeviceId.
        result = MidiResult::error;
        if (input == nullptr)
            return nullptr;

        try
        {
            // The lister's numbering need not match this new object's, so the entry is found again
            // by its system name.
            const auto systemIndex = findSystemIndex (*input, entries[(std::size_t) index].systemName);
            if (systemIndex < 0)
            {
                result = MidiResult::badDeviceId;
                return nullptr;
            }

            // Only the Windows backend uses these sizes; set them anyway so a
            // backend that does gets room for the largest dumps.
            input->setBufferSize (16384, 8);
            // Lets SysEx, timing and active-sensing messages through instead of filtering them, as
            // RtMidi does by default.
            input->ignoreTypes (false, false, false);
            // The callback is attached before the port opens. If opening fails, destroying the
            // port cancels it and closes everything again.
            auto port = std::make_unique<RtMidiInPort> (std::move (target), std::move (input), std::move (sink));
            if (! port->openSystemPort ((unsigned int) systemIndex))
                return nullptr;

            result = MidiResult::noError;
            return port;
        }
        catch (const RtMidiError&)
        {
            return nullptr;
        }
    }

    std::unique_ptr<MidiOutPort> RtMidiBackend::openOutput (int index, ThreadMessageTarget target, MidiResult& result)
    {
        const auto entries = listPorts (false);
        if (! juce::isPositiveAndBelow (index, (int) entries.size()))
        {
            result = MidiResult::badDeviceId;
            return nullptr;
        }

        auto sink = std::make_unique<ErrorSink>();
        auto output = makeRtMidiPort<RtMidiOut> (sink.get());
        result = MidiResult::error;
        if (output == nullptr)
            return nullptr;

        try
        {
            const auto systemIndex = findSystemIndex (*output, entries[(std::size_t) index].systemName);
            if (systemIndex < 0)
            {
                result = MidiResult::badDeviceId;
                return nullptr;
            }

            output->openPort ((unsigned int) systemIndex, "out");
            std::string error;
            // Both a closed port and any report from the open count as failure. The RtMidi object
            // and sink are freed on return.
            if (! output->isPortOpen() || sink->take (error))
                return nullptr;

            result = MidiResult::noError;
            // Only an opened port is wrapped, and it takes the sink with it.
            return std::make_unique<RtMidiOutPort> (std::move (target), std::move (output), std::move (sink));
        }
        catch (const RtMidiError&)
        {
            return nullptr;
        }
    }
}
