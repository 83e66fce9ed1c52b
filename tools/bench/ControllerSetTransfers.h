#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace bench
{
    /**
        A Q2020's scene set written and received through the controllers'
        device commands, as the editor runs them: the command on a worker
        thread, the message loop on the calling thread (received scenes are
        stored there, as one undo transaction), the master port object open
        on the device's ports. Message thread only.
    */
    class ControllerSetTransfers
    {
    public:
        /** Opens the device's ports ("<deviceName> Out" to listen on,
            "<deviceName> In" to send to). */
        explicit ControllerSetTransfers (const juce::String& deviceName);
        ~ControllerSetTransfers();

        ControllerSetTransfers (const ControllerSetTransfers&) = delete;
        ControllerSetTransfers& operator= (const ControllerSetTransfers&) = delete;

        bool isOpen() const;

        struct Outcome
        {
            bool succeeded = false;
            double seconds = 0;
        };

        /** Fills the editor's four scenes from the seed and writes them. */
        Outcome writeSet (int seed);

        /** Overwrites the editor's scenes, receives the device's and checks
            they are the ones the last writeSet wrote. */
        Outcome receiveSet();

    private:
        struct State;
        std::unique_ptr<State> state;
    };
}
