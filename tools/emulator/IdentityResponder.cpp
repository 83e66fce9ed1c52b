/*
 * Answers the universal identity inquiry with the 15-byte identity reply, which makeIdentityReply
 * builds from the device's settings and its reported family id; handle returns false for any other
 * message and leaves replies untouched.
 */
#include "IdentityResponder.h"

#include "MidiBytes.h"

namespace emulator
{

    namespace
    {

        constexpr std::uint8_t universalNonRealTime = 0x7e;
        constexpr std::uint8_t everyDevice = 0x7f;

    } // namespace

    MidiMessage IdentityResponder::makeIdentityReply (int channel, int familyId, int memberCode,
                                                      int minorVersion, int majorVersion)
    {
        // Six header bytes, eight identity bytes and F7 make 15. The channel is masked to its low
        // four bits, so 0-15 pass unchanged.
        MidiMessage reply { sysExStart, universalNonRealTime, static_cast<std::uint8_t> (channel & 0x0f),
                            0x06, 0x02, 0x42 };
        appendDeviceIdentity (reply, familyId, memberCode, minorVersion, majorVersion);
        reply.push_back (sysExEnd);
        return reply;
    }

    bool IdentityResponder::handle (const MidiMessage& request, DeviceContext& device,
                                    std::vector<MidiMessage>& replies)
    {
        const auto& settings = device.getSettings();

        const bool isInquiry = request.size() == 6 && request[0] == sysExStart && request[1] == universalNonRealTime
            && request[3] == 0x06 && request[4] == 0x01 && request[5] == sysExEnd;

        // request[2] is read only after isInquiry has shown the request has six bytes. The device
        // answers 7F or its own channel, 0-15.
        if (! isInquiry || (request[2] != everyDevice && request[2] != settings.channel))
            return false;

        replies.push_back (makeIdentityReply (settings.channel, device.getReportedFamilyId(), settings.memberCode,
                                              settings.minorVersion, settings.majorVersion));
        return true;
    }

} // namespace emulator
