/*
 * Emulates a MIDI backend in memory: callers register named inputs and outputs, open ports on
 * them, inject incoming data and read back what outputs sent. One shared State, guarded by a
 * single mutex, holds the device lists, the open ports, per-call failure counts and an optional
 * call hook, and every port keeps a shared_ptr to it. Each overridden port operation first asks
 * State::shouldFail and returns MidiResult::error when told to; otherwise it defers to the base
 * class. Outgoing bytes are recorded per output, signalled to waiters and passed to an optional
 * Device callback, which connect uses to route replies back into a started input.
 */
#include "platform/midi/EmulatedMidiBackend.h"

#include "platform/OutsideText.h"

namespace platform::midi
{
    // Declared ahead so State can hold pointers to both port types before they are defined.
    class EmulatedInPort;
    class EmulatedOutPort;

    // Shared by the backend and every port it opened, so it stays alive after the backend is
    // destroyed for as long as any port remains.
    struct EmulatedMidiBackend::State
    {
        struct Port
        {
            std::string name;
            // When false, the matching get…DeviceName call fails, so callers can be exercised
            // against a name that cannot be read.
            bool nameReadable = true;
        };

        struct Output : Port
        {
            // Every message transmitted on this output, in order, each as its own byte vector;
            // only clearSentMessages empties it.
            std::vector<std::vector<std::uint8_t>> sent;
            // Optional callback given each transmitted message; transmit calls it after releasing
            // the mutex.
            Device device;
        };

        mutable std::mutex mutex;
        // Notified after each transmit so waitForSentMessages can re-check its count.
        mutable std::condition_variable sentChanged;
        std::vector<Port> inputs;
        std::vector<Output> outputs;
        // Several ports may be open on the same index, hence multimaps; the raw pointers stay
        // valid because each port removes itself in closeBackend, which its destructor calls.
        std::multimap<int, EmulatedInPort*> openInputs;
        std::multimap<int, EmulatedOutPort*> openOutputs;
        // Remaining failures per call: absent or 0 never fails, a positive count fails that many
        // times, and a negative count fails every time because it is never decremented. Example:
        // failCall with 2 makes the next two calls fail and the third pass.
        std::map<Call, int> failures;
        // Held as a shared_ptr to const so shouldFail can copy it under the lock and invoke it
        // after release, even if setCallHook replaces it meanwhile.
        std::shared_ptr<const std::function<void (Call)>> callHook;

        /** True when this call is to fail; counts the failure down. */
        bool shouldFail (Call call)
        {
            // The hook runs before the count is checked, so it sees every checked call, whether or
            // not that call then fails.
            std::shared_ptr<const std::function<void (Call)>> hook;
            {
                const std::lock_guard<std::mutex> lock (mutex);
                hook = callHook;
            }
            // Outside the lock: the hook may use the backend.
            if (hook != nullptr)
                (*hook) (call);

            const std::lock_guard<std::mutex> lock (mutex);
            auto found = failures.find (call);
            if (found == failures.end() || found->second == 0)
                return false;
            if (found->second > 0)
                --found->second;
            return true;
        }

        /** Calls the function for every open, started port of that input; false
            when there is none. */
        template <typename Function>
        bool forEachStartedInput (int input, Function&& function);

        // Erases only the entry for this exact port, leaving other ports open on the same index
        // registered, and does nothing if it is absent. Callers hold the mutex.
        template <typename Port>
        static void forget (std::multimap<int, Port*>& ports, int index, Port* port)
        {
            auto range = ports.equal_range (index);
            for (auto it = range.first; it != range.second; ++it)
                if (it->second == port)
                {
                    ports.erase (it);
                    return;
                }
        }
    };

    using State = EmulatedMidiBackend::State;
    using Call = EmulatedMidiBackend::Call;

    //==============================================================================
    class EmulatedInPort final : public MidiInPort
    {
    public:
        // Created by openInput under the mutex, which registers it in openInputs; index is its
        // position in State::inputs.
        EmulatedInPort (ThreadMessageTarget notificationTarget, std::shared_ptr<State> sharedState, int portIndex)
            : MidiInPort (std::move (notificationTarget)), state (std::move (sharedState)), index (portIndex)
        {
        }

        // Unregistering here ensures the backend never reaches a destroyed port through
        // openInputs.
        ~EmulatedInPort() override { closeBackend(); }

        // Each operation below returns MidiResult::error without calling the base class when its
        // Call is armed by failCall.
        MidiResult prepareHeader (MidiHeader& header) override { return fails (Call::prepareInputHeader) ? MidiResult::error : MidiInPort::prepareHeader (header); }
        MidiResult unprepareHeader (MidiHeader& header) override { return fails (Call::unprepareInputHeader) ? MidiResult::error : MidiInPort::unprepareHeader (header); }
        MidiResult addBuffer (MidiHeader& header) override { return fails (Call::addInputBuffer) ? MidiResult::error : MidiInPort::addBuffer (header); }
        MidiResult start() override { return fails (Call::startInput) ? MidiResult::error : MidiInPort::start(); }
        MidiResult stop() override { return fails (Call::stopInput) ? MidiResult::error : MidiInPort::stop(); }
        MidiResult reset() override { return fails (Call::resetInput) ? MidiResult::error : MidiInPort::reset(); }
        MidiResult close() override { return fails (Call::closeInput) ? MidiResult::error : MidiInPort::close(); }

    protected:
        // Once removed from openInputs, the inject calls and connect replies no longer reach this
        // port.
        void closeBackend() override
        {
            const std::lock_guard<std::mutex> lock (state->mutex);
            State::forget (state->openInputs, index, this);
        }

    private:
        bool fails (Call call) { return state->shouldFail (call); }

        std::shared_ptr<State> state;
        const int index;
    };

    //==============================================================================
    class EmulatedOutPort final : public MidiOutPort
    {
    public:
        // Registered in openOutputs by openOutput; index selects the entry in State::outputs that
        // transmit writes to.
        EmulatedOutPort (ThreadMessageTarget notificationTarget, std::shared_ptr<State> sharedState, int portIndex)
            : MidiOutPort (std::move (notificationTarget)), state (std::move (sharedState)), index (portIndex)
        {
        }

        ~EmulatedOutPort() override
        {
            stopSender();
            closeBackend();
        }

        MidiResult sendShortMessage (std::uint32_t packed) override { return fails (Call::sendShortMessage) ? MidiResult::error : MidiOutPort::sendShortMessage (packed); }
        MidiResult prepareHeader (MidiHeader& header) override { return fails (Call::prepareOutputHeader) ? MidiResult::error : MidiOutPort::prepareHeader (header); }
        MidiResult unprepareHeader (MidiHeader& header) override { return fails (Call::unprepareOutputHeader) ? MidiResult::error : MidiOutPort::unprepareHeader (header); }
        MidiResult sendLongMessage (MidiHeader& header) override { return fails (Call::sendLongMessage) ? MidiResult::error : MidiOutPort::sendLongMessage (header); }
        MidiResult close() override { return fails (Call::closeOutput) ? MidiResult::error : MidiOutPort::close(); }

    protected:
        // Records a copy of the bytes and copies the Device under the mutex, then notifies and
        // calls the Device after releasing it: the Device set by connect delivers replies through
        // forEachStartedInput, which takes the same mutex and would deadlock if it were still
        // held. Always reports success.
        bool transmit (const std::uint8_t* bytes, std::size_t size) override
        {
            std::vector<std::uint8_t> message (bytes, bytes + size);
            EmulatedMidiBackend::Device device;
            {
                const std::lock_guard<std::mutex> lock (state->mutex);
                auto& output = state->outputs[(std::size_t) index];
                output.sent.push_back (message);
                device = output.device;
            }
            state->sentChanged.notify_all();

            if (device)
                device (message);
            return true;
        }

        void closeBackend() override
        {
            const std::lock_guard<std::mutex> lock (state->mutex);
            State::forget (state->openOutputs, index, this);
        }

    private:
        bool fails (Call call) { return state->shouldFail (call); }

        std::shared_ptr<State> state;
        const int index;
    };

    // The function runs with the mutex held, so it must not call any backend method that locks it.
    template <typename Function>
    bool State::forEachStartedInput (int input, Function&& function)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        bool any = false;
        auto range = openInputs.equal_range (input);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second->isStarted())
            {
                function (*it->second);
                any = true;
            }
        return any;
    }

    //==============================================================================
    EmulatedMidiBackend::EmulatedMidiBackend() : state (std::make_shared<State>()) {}

    EmulatedMidiBackend::~EmulatedMidiBackend() = default;

    // Returns the new input's position in the list: the first call gives 0, the next 1.
    int EmulatedMidiBackend::addInput (const std::string& systemName)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->inputs.push_back ({ systemName, true });
        return (int) state->inputs.size() - 1;
    }

    // The new output starts with no recorded messages and no Device.
    int EmulatedMidiBackend::addOutput (const std::string& systemName)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        State::Output output;
        output.name = systemName;
        state->outputs.push_back (std::move (output));
        return (int) state->outputs.size() - 1;
    }

    // at() throws std::out_of_range for an index that was never added; the same holds for every
    // accessor below that uses at().
    void EmulatedMidiBackend::setInputNameReadable (int index, bool readable)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->inputs.at ((std::size_t) index).nameReadable = readable;
    }

    void EmulatedMidiBackend::setOutputNameReadable (int index, bool readable)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->outputs.at ((std::size_t) index).nameReadable = readable;
    }

    // Replaces any earlier count for this call; see State::failures for what the count means.
    void EmulatedMidiBackend::failCall (Call call, int count)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->failures[call] = count;
    }

    void EmulatedMidiBackend::clearFailures()
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->failures.clear();
    }

    void EmulatedMidiBackend::setCallHook (std::function<void (Call)> hook)
    {
        // An empty function is stored as nullptr, so shouldFail skips it.
        auto shared = hook != nullptr ? std::make_shared<const std::function<void (Call)>> (std::move (hook)) : nullptr;
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->callHook = std::move (shared);
    }

    bool EmulatedMidiBackend::injectMessage (int input, const std::vector<std::uint8_t>& message)
    {
        // True when at least one started port received the message; false when none is started or
        // the input is not open.
        return state->forEachStartedInput (input, [&] (EmulatedInPort& port) { port.receiveMessage (message.data(), message.size()); });
    }

    bool EmulatedMidiBackend::injectBuffer (int input, const std::vector<std::uint8_t>& bytes)
    {
        bool delivered = false;
        // receiveBuffer is evaluated before ||, so every started port is offered the bytes even
        // after one accepted them. The result is true only if some port's receiveBuffer returned
        // true, not merely because a port was started.
        state->forEachStartedInput (input, [&] (EmulatedInPort& port) { delivered = port.receiveBuffer (bytes.data(), bytes.size()) || delivered; });
        return delivered;
    }

    bool EmulatedMidiBackend::injectShortMessage (int input, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
    {
        // The three bytes are packed by packShortMessage and delivered as one short message to
        // each started port.
        return state->forEachStartedInput (input, [&] (EmulatedInPort& port) { port.receiveShortMessage (packShortMessage (status, data1, data2)); });
    }

    bool EmulatedMidiBackend::isInputOpen (int input) const
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        return state->openInputs.count (input) > 0;
    }

    // Sums over every open port on the input, started or not; 0 when none is open.
    int EmulatedMidiBackend::getQueuedInputBufferCount (int input) const
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        int total = 0;
        auto range = state->openInputs.equal_range (input);
        for (auto it = range.first; it != range.second; ++it)
            total += it->second->getQueuedBufferCount();
        return total;
    }

    std::vector<std::vector<std::uint8_t>> EmulatedMidiBackend::getSentMessages (int output) const
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        return state->outputs.at ((std::size_t) output).sent;
    }

    void EmulatedMidiBackend::clearSentMessages (int output)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->outputs.at ((std::size_t) output).sent.clear();
    }

    // The predicate is checked before waiting, so a count already reached returns true at once;
    // false means the timeout passed first. The count includes messages sent before the call
    // unless clearSentMessages ran. Example: with 1 recorded and count 3, it waits until two more
    // arrive.
    bool EmulatedMidiBackend::waitForSentMessages (int output, std::size_t count, int timeoutMilliseconds) const
    {
        std::unique_lock<std::mutex> lock (state->mutex);
        return state->sentChanged.wait_for (lock, std::chrono::milliseconds (timeoutMilliseconds), [&] {
            return state->outputs.at ((std::size_t) output).sent.size() >= count;
        });
    }

    bool EmulatedMidiBackend::isOutputOpen (int output) const
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        return state->openOutputs.count (output) > 0;
    }

    void EmulatedMidiBackend::setDevice (int output, Device device)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        state->outputs.at ((std::size_t) output).device = std::move (device);
    }

    void EmulatedMidiBackend::connect (int output, int input,
                                       std::function<std::vector<std::vector<std::uint8_t>> (const std::vector<std::uint8_t>&)> respond)
    {
        // A weak pointer avoids a cycle, since State owns the output that owns this Device; once
        // State is gone, replies are dropped.
        std::weak_ptr<State> weakState = state;
        setDevice (output, [weakState, input, respond = std::move (respond)] (const std::vector<std::uint8_t>& message) {
            // respond is called once per transmitted message, outside the mutex, and each reply it
            // returns is delivered separately to every started port on input.
            for (const auto& reply : respond (message))
                if (auto shared = weakState.lock())
                    shared->forEachStartedInput (input, [&] (EmulatedInPort& port) { port.receiveMessage (reply.data(), reply.size()); });
        });
    }

    int EmulatedMidiBackend::getNumInputDevices()
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        return (int) state->inputs.size();
    }

    int EmulatedMidiBackend::getNumOutputDevices()
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        return (int) state->outputs.size();
    }

    // name is cleared first, so it is empty whenever false is returned, whether for an index out
    // of range or for a name marked unreadable.
    bool EmulatedMidiBackend::getInputDeviceName (int index, juce::String& name)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        name = {};
        if (! juce::isPositiveAndBelow (index, (int) state->inputs.size()) || ! state->inputs[(std::size_t) index].nameReadable)
            return false;
        // The stored bytes are turned into text by textFromOutsideBytes.
        name = textFromOutsideBytes (state->inputs[(std::size_t) index].name);
        return true;
    }

    bool EmulatedMidiBackend::getOutputDeviceName (int index, juce::String& name)
    {
        const std::lock_guard<std::mutex> lock (state->mutex);
        name = {};
        if (! juce::isPositiveAndBelow (index, (int) state->outputs.size()) || ! state->outputs[(std::size_t) index].nameReadable)
            return false;
        name = textFromOutsideBytes (state->outputs[(std::size_t) index].name);
        return true;
    }

    // The failure check runs before the mutex is taken, because shouldFail locks it itself and may
    // call the hook. An armed failure therefore reports error even for an index that is out of
    // range.
    std::unique_ptr<MidiInPort> EmulatedMidiBackend::openInput (int index, ThreadMessageTarget target, MidiResult& result)
    {
        if (state->shouldFail (Call::openInput))
        {
            result = MidiResult::error;
            return nullptr;
        }

        const std::lock_guard<std::mutex> lock (state->mutex);
        if (! juce::isPositiveAndBelow (index, (int) state->inputs.size()))
        {
            result = MidiResult::badDeviceId;
            return nullptr;
        }
        // Created and registered under one lock, so the port is already listed in openInputs when
        // the caller receives it.
        auto port = std::make_unique<EmulatedInPort> (std::move (target), state, index);
        state->openInputs.emplace (index, port.get());
        result = MidiResult::noError;
        return port;
    }

    std::unique_ptr<MidiOutPort> EmulatedMidiBackend::openOutput (int index, ThreadMessageTarget target, MidiResult& result)
    {
        if (state->shouldFail (Call::openOutput))
        {
            result = MidiResult::error;
            return nullptr;
        }

        const std::lock_guard<std::mutex> lock (state->mutex);
        if (! juce::isPositiveAndBelow (index, (int) state->outputs.size()))
        {
            result = MidiResult::badDeviceId;
            return nullptr;
        }
        // Follows the same order as openInput: armed failure first, then the range check, then
        // registration under the lock.
        auto port = std::make_unique<EmulatedOutPort> (std::move (target), state, index);
        state->openOutputs.emplace (index, port.get());
        result = MidiResult::noError;
        return port;
    }
}
