#pragma once

#include "DeviceSettings.h"
#include "MidiBytes.h"

#include <cstdint>
#include <vector>

namespace emulator
{

    /** Spoils the replies a device has built, as the transport-level faults ask:
    silence, wrong length, garbage, duplicates. Faults that change what a
    device says (NAK, wrong family) are the protocol handlers' business.

    Keeps the garbage generator's state, so repeated garbage differs from
    reply to reply but the sequence is the same for the same seed. */
    class ReplyFaults
    {
    public:
        explicit ReplyFaults (const FaultSettings& faults);

        std::vector<MidiMessage> apply (std::vector<MidiMessage> replies);

    private:
        MidiMessage makeGarbage (std::size_t size);
        void changeLength (MidiMessage& reply) const;

        FaultSettings settings;
        std::uint32_t randomState;
    };

} // namespace emulator
