#pragma once

#include "MidiBytes.h"
#include "ModelCatalogue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace emulator
{

    /** Function codes of the controllers' SysEx protocol (both generations). */
    namespace controllerFunction
    {
        constexpr std::uint8_t globalDumpRequest = 0x0e;
        constexpr std::uint8_t sceneDumpRequest = 0x10;
        constexpr std::uint8_t writeRequest = 0x11;
        constexpr std::uint8_t modeRequest = 0x12;
        constexpr std::uint8_t sceneChange = 0x14;
        constexpr std::uint8_t calibrationStep = 0x1d; // the Q2110's touch pad, second generation
        constexpr std::uint8_t writeComplete = 0x21;
        constexpr std::uint8_t writeError = 0x22;
        constexpr std::uint8_t acknowledge = 0x23;
        constexpr std::uint8_t negativeAcknowledge = 0x24;
        constexpr std::uint8_t sceneDump = 0x40;
        constexpr std::uint8_t modeReply = 0x42;
        constexpr std::uint8_t globalDump = 0x51;
    }

    /** What follows the sub byte in a first-generation frame. */
    enum class FrameMarker : std::uint8_t {
        request = 0x1f, // F0 42 4ch FAM sub 1F fn arg F7
        shortReply = 0x5f, // F0 42 4ch FAM sub 5F fn [value] F7
        other = 0x7e, // F0 42 4ch FAM sub 7E ... F7 (no meaning to the editor)
        dump = 0x7f // F0 42 4ch FAM sub 7F LEN fn DATA F7
    };

    /** One manufacturer frame of the controllers' protocol, taken apart. */
    struct ControllerFrame
    {
        int channel = 0;
        int familyId = 0;
        int subId = -1; // first generation only
        FrameMarker marker = FrameMarker::request; // first generation only
        std::uint8_t function = 0;
        std::vector<std::uint8_t> body; // the bytes between the function byte and F7
        bool lengthMatches = true; // the length field counts exactly function + body
    };

    /** Takes a frame of that generation apart; nothing when the message is not a
    complete manufacturer frame of the controllers (F0 42 4ch ... F7) or too
    short to hold the parts its own fields announce. A frame whose length
    field disagrees with its real length is returned with lengthMatches
    false. */
    std::optional<ControllerFrame> parseControllerFrame (const MidiMessage& message, ProtocolGeneration generation);

    /** F0 42 4ch FAM sub marker [LEN] fn body F7. Dumps carry LEN: one byte when
    function + body are at most 126 bytes, else 7F 02 hi lo (14 bits). */
    MidiMessage makeFirstGenerationFrame (int channel, int familyId, int subId, FrameMarker marker,
                                          std::uint8_t function, const std::vector<std::uint8_t>& body);

    /** F0 42 4ch FAM LEN21 fn body F7, LEN21 counting function + body in three
    7-bit bytes, low part first. */
    MidiMessage makeSecondGenerationFrame (int channel, int familyId, std::uint8_t function,
                                           const std::vector<std::uint8_t>& body);

} // namespace emulator
