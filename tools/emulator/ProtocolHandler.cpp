/*
 * Gives a DeviceContext the identity and refusal behaviour its fault settings ask for, and writes
 * the family field of manufacturer frames. The reported family id and the refusal flag are read
 * from the fault settings on each call, so a handler that asks the context gets the faulted
 * values. The negative acknowledge is built in the frame form of the model's protocol generation.
 */
#include "ProtocolHandler.h"

#include "ControllerFrames.h"

namespace emulator
{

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
        switch (settings.model.generation)
        {
            case ProtocolGeneration::first:
                return makeFirstGenerationFrame (settings.channel, getReportedFamilyId(), settings.memberCode,
                                                 FrameMarker::shortReply, controllerFunction::negativeAcknowledge, {});

            case ProtocolGeneration::second:
                return makeSecondGenerationFrame (settings.channel, getReportedFamilyId(),
                                                  controllerFunction::negativeAcknowledge, {});

            // The step sequencer generation has no negative acknowledge, so a refusing step
            // sequencer sends no reply.
            case ProtocolGeneration::stepSequencer:
                break;
        }

        return std::nullopt;
    }

    void appendFamilyField (MidiMessage& frame, int familyId)
    {
        if (familyId < 0x80)
        {
            frame.push_back (static_cast<std::uint8_t> (familyId & 0x7f));
            return;
        }

        // Ids of 0x80 and above take three bytes: a zero marker, then bits 8-14, then bits 0-6.
        // For example, 0x0123 gives 00 01 23.
        frame.push_back (0x00);
        frame.push_back (static_cast<std::uint8_t> ((familyId >> 8) & 0x7f));
        frame.push_back (static_cast<std::uint8_t> (familyId & 0x7f));
    }

} // namespace emulator
