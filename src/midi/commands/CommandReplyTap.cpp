/*
 * Registers the tap at construction only when both a port and a handler exist, and removes it
 * exactly once, in detach or in the destructor; attached makes any later detach do nothing.
 */
#include "midi/commands/CommandReplyTap.h"

#include "midi/CVWBMidi.h"

CommandReplyTap::CommandReplyTap (CVWBMidi* portToUse, Handler handlerToUse)
    : port (portToUse), handler (std::move (handlerToUse))
{
    if (port != nullptr && handler)
    {
        port->AddListener (this);
        attached = true;
    }
}

CommandReplyTap::~CommandReplyTap()
{
    detach();
}

void CommandReplyTap::detach()
{
    // RemoveListener waits for a notification pass in progress.
    if (attached)
    {
        port->RemoveListener (this);
        attached = false;
    }
}

void CommandReplyTap::OnSysExMessage (CVWBMidi* sender, const CVWBMidiMessage& message)
{
    handler (sender, message);
}
