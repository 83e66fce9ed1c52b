/*
 * Sends the identity request, built frames and ready messages through the communicator's port;
 * each send returns the port's result or false, and remember() keeps the member code from parsed
 * replies.
 */
#include "midi/protocol/PlavionCommunicatorBase.h"

#include "midi/CVWBMidi.h"

bool PlavionCommunicatorBase::sendIdentityRequest()
{
    return sendBytes (plavion::sysex::makeIdentityRequest());
}

bool PlavionCommunicatorBase::sendMessage (const CVWBMidiMessage& message)
{
    return port != nullptr && port->Send (message);
}

bool PlavionCommunicatorBase::sendBytes (const plavion::sysex::Bytes& frame)
{
    return sendBytes (frame.data(), frame.size());
}

bool PlavionCommunicatorBase::sendBytes (const std::uint8_t* bytes, std::size_t size)
{
    // A builder that refused its input returns empty Bytes, so such a frame sends nothing and
    // reports false here.
    if (port == nullptr || bytes == nullptr || size == 0)
        return false;
    return port->Send (CVWBMidiMessage (bytes, (juce::uint32) size, nullptr));
}

PlavionCommunicatorBase::MessageInformation PlavionCommunicatorBase::remember (const MessageInformation& reply) noexcept
{
    // A negative member code leaves the stored sub id as it is; every accepted identity reply sets
    // one.
    if (reply.memberCode >= 0)
        subId.store (reply.memberCode);
    return reply;
}
