/*
 * Recognises the six-byte device search and answers it with one search reply. That reply is built
 * from the context's settings and reported family id. While the context refuses requests, it
 * answers instead with the protocol's negative acknowledge, or with nothing. Any other message
 * gets false, which leaves it for the next handler.
 */
#include "ScanResponder.h"

#include "MidiBytes.h"

namespace emulator
{

    namespace
    {
        constexpr std::size_t searchRequestSize = 6;
    } // namespace

    bool ScanResponder::isSearchRequest (const MidiMessage& message) noexcept
    {
        // Byte 4, the echo number, is the one byte not checked, so any value is accepted there.
        return message.size() == searchRequestSize
            && message[0] == sysExStart && message[1] == 0x42 && message[2] == 0x50
            && message[3] == 0x00 && message[5] == sysExEnd;
    }

    MidiMessage ScanResponder::makeSearchReply (int channel, int echo, int familyId, int memberCode,
                                                int minorVersion, int majorVersion)
    {
        // Channel keeps its low 4 bits and echo its low 7, so each stays a valid data byte.
        MidiMessage reply { sysExStart, 0x42, 0x50, 0x01,
                            static_cast<std::uint8_t> (channel & 0x0f),
                            static_cast<std::uint8_t> (echo & 0x7f) };

        appendDeviceIdentity (reply, familyId, memberCode, minorVersion, majorVersion);
        reply.push_back (sysExEnd);
        return reply;
    }

    bool ScanResponder::handle (const MidiMessage& request, DeviceContext& device,
                                std::vector<MidiMessage>& replies)
    {
        if (! isSearchRequest (request))
            return false;

        if (device.shouldRefuseRequests())
        {
            if (auto refusal = device.makeNegativeAcknowledge())
                replies.push_back (std::move (*refusal));

            // This still returns true, because the request was this protocol's and no later
            // handler should answer it as well.
            return true;
        }

        const auto& settings = device.getSettings();
        replies.push_back (makeSearchReply (settings.channel, request[4], device.getReportedFamilyId(),
                                            settings.memberCode, settings.minorVersion,
                                            settings.majorVersion));
        return true;
    }

} // namespace emulator
