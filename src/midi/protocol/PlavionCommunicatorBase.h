#pragma once

#include "midi/protocol/PlavionSysExCodec.h"

#include <atomic>

class CVWBMidi;
class CVWBMidiMessage;

/**
    What both generations' communicators share: the port they send on, the
    family they talk to, the member code (sub id) learned from the last
    identity reply, the identity request and sending ready messages.

    Thread-safety: a device command sends on its worker thread while its reply
    handler parses on the port thread; the sub id is atomic so either side may
    touch it. The port must outlive the communicator.
*/
class PlavionCommunicatorBase
{
public:
    /** The result of classifying one received message (the same for both generations). */
    using MessageInformation = plavion::sysex::Reply;

    virtual ~PlavionCommunicatorBase() = default;

    PlavionCommunicatorBase (const PlavionCommunicatorBase&) = delete;
    PlavionCommunicatorBase& operator= (const PlavionCommunicatorBase&) = delete;

    /** F0 7E 7F 06 01 F7. False without a port or an open output. */
    bool sendIdentityRequest();

    /** Sends a ready message as it is. False without a port or an open output. */
    bool sendMessage (const CVWBMidiMessage& message);

    CVWBMidi* getPort() const noexcept { return port; }
    int getFamilyId() const noexcept { return familyId; }
    int getSubId() const noexcept { return subId.load(); }

protected:
    PlavionCommunicatorBase (CVWBMidi* portToUse, int familyIdToUse, int subIdToUse) noexcept
        : port (portToUse), familyId (familyIdToUse), subId (subIdToUse) {}

    bool sendBytes (const plavion::sysex::Bytes& frame);
    bool sendBytes (const std::uint8_t* bytes, std::size_t size);

    /** Every identity reply, of whatever family, gives the device's member code. */
    MessageInformation remember (const MessageInformation& reply) noexcept;

    CVWBMidi* const port;
    const int familyId;
    std::atomic<int> subId;
};
