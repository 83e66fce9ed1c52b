#pragma once

#include "ProtocolHandler.h"

namespace emulator
{

    /** Answers the universal device inquiry F0 7E dd 06 01 F7 (dd = 7F for every
    device, or the device's own channel) with the 15-byte identity reply:
    F0 7E ch 06 02 42, family, member code, minor and major version (each two
    bytes, 7-bit low part first, high part standing for bits 8-14), F7.

    The universal messages have no refusal, so the NAK fault leaves the
    identity answered; the wrong-family fault changes the family it names. */
    class IdentityResponder final : public ProtocolHandler
    {
    public:
        bool handle (const MidiMessage& request, DeviceContext& device,
                     std::vector<MidiMessage>& replies) override;

        static MidiMessage makeIdentityReply (int channel, int familyId, int memberCode,
                                              int minorVersion, int majorVersion);
    };

} // namespace emulator
