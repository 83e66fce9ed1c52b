#include "ProtocolHandler.h"

namespace emulator
{

namespace
{
constexpr std::uint8_t manufacturerId = 0x42;
constexpr std::uint8_t negativeAcknowledgeFunction = 0x24;
constexpr std::uint8_t firstGenerationShortReplyMarker = 0x5f;
} // namespace

DeviceContext::DeviceContext (DeviceSettings deviceSettings)
    : settings (std::move (deviceSettings))
{
}

int DeviceContext::getReportedFamilyId() const noexcept
{
    return settings.faults.wrongFamilyId.value_or (settings.model.familyId);
}

bool DeviceContext::shouldRefuseRequests() const noexcept
{
    return settings.faults.negativeAcknowledge;
}

std::optional<MidiMessage> DeviceContext::makeNegativeAcknowledge() const
{
    const auto channelByte = static_cast<std::uint8_t> (0x40 | (settings.channel & 0x0f));

    MidiMessage frame { sysExStart, manufacturerId, channelByte };
    appendFamilyField (frame, getReportedFamilyId());

    switch (settings.model.generation)
    {
        case ProtocolGeneration::first:
            // ... sub 5F 24 F7
            frame.push_back (static_cast<std::uint8_t> (settings.memberCode & 0x7f));
            frame.push_back (firstGenerationShortReplyMarker);
            frame.push_back (negativeAcknowledgeFunction);
            break;

        case ProtocolGeneration::second:
            // ... length 1 (three bytes, low 7 bits first) 24 F7
            frame.insert (frame.end(), { 0x01, 0x00, 0x00, negativeAcknowledgeFunction });
            break;

        case ProtocolGeneration::stepSequencer:
            return std::nullopt;
    }

    frame.push_back (sysExEnd);
    return frame;
}

void appendFamilyField (MidiMessage& frame, int familyId)
{
    if (familyId < 0x80)
    {
        frame.push_back (static_cast<std::uint8_t> (familyId & 0x7f));
        return;
    }

    frame.push_back (0x00);
    frame.push_back (static_cast<std::uint8_t> ((familyId >> 8) & 0x7f));
    frame.push_back (static_cast<std::uint8_t> (familyId & 0x7f));
}

} // namespace emulator
