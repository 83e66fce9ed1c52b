#pragma once

#include "ProtocolHandler.h"

namespace emulator
{

    /** Answers the editor's device search: every model, whatever its protocol,
    replies to F0 42 50 00 echo F7 with its family, member code and firmware
    version, echoing the number the request carried. */
    class ScanResponder final : public ProtocolHandler
    {
    public:
        bool handle (const MidiMessage& request, DeviceContext& device,
                     std::vector<MidiMessage>& replies) override;

        static bool isSearchRequest (const MidiMessage& message) noexcept;

        /** The 15-byte search reply. Two-byte values go low part first, each part
        7 bits, the high part standing for bits 8-14. */
        static MidiMessage makeSearchReply (int channel, int echo, int familyId, int memberCode,
                                            int minorVersion, int majorVersion);
    };

} // namespace emulator
