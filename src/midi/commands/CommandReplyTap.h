#pragma once

#include "midi/CVWBMidiListener.h"

#include <functional>

/**
    A device command's ear on the port: a listener object of its own that
    hands every SysEx message to the command's handler.

    The command does not listen itself because destroying a polymorphic object
    rewrites its virtual table pointer before any destructor body can remove
    it from the port, and the port thread may be calling into the listener at
    that moment. The tap is removed (detach) before anything of the command
    goes away, and nothing on the port thread dispatches through the command's
    virtual table.

    detach() runs on the thread that destroys the command, never on the port
    thread; once it returns no handler call is running or will start.
*/
class CommandReplyTap final : public CVWBMidiListener
{
public:
    using Handler = std::function<void (CVWBMidi*, const CVWBMidiMessage&)>;

    /** Registers on the port at once (nothing without a port). */
    CommandReplyTap (CVWBMidi* port, Handler handler);
    ~CommandReplyTap() override;

    CommandReplyTap (const CommandReplyTap&) = delete;
    CommandReplyTap& operator= (const CommandReplyTap&) = delete;

    void detach();

    void OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage& message) override;

private:
    CVWBMidi* const port;
    const Handler handler;
    bool attached = false;
};
