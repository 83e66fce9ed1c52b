#pragma once

#include "ModelCatalogue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace emulator
{

    /** How the device disappears once its disconnect fault triggers. */
    enum class DisconnectKind {
        stopAnswering, // the ports stay, the device is mute (a hung device)
        portGone // the ports vanish too (the cable was pulled)
    };

    /** Misbehaviour to inject. Several may be combined; all default to off. */
    struct FaultSettings
    {
        bool silence = false; // never answer anything
        bool negativeAcknowledge = false; // refuse every request with the protocol's NAK
        bool writeError = false; // answer every scene write with a write error
        int lengthDelta = 0; // SysEx replies lose (<0) or gain (>0) bytes before F7
        int dumpBytesDropped = 0; // the dumps the device sends lose this many bytes before F7 (a cut transfer)
        bool garbage = false; // replies replaced by nonsense of the same length
        std::uint32_t garbageSeed = 1; // makes the nonsense repeatable
        bool duplicateReplies = false; // every reply goes out twice
        std::optional<int> wrongFamilyId; // family id reported instead of the model's own
        int disconnectAfter = -1; // requests answered before the device vanishes; -1 = never
        DisconnectKind disconnectKind = DisconnectKind::stopAnswering;

        // What a transport that loses messages does, once each: the message
        // is the Nth the device is given since its settings were made (1 is
        // the first); 0 = never.
        int loseRequestAt = 0; // that message never reaches the device: no effect, no reply
        int dropReplyAt = 0; // the device acts on it, but its reply is lost
        int lateReplyAt = 0; // its reply waits for the next message, then goes out before that one's
        int cutReplyAt = 0; // its reply loses its middle half, as a long SysEx that lost a piece on the way

        // A slow device: the program's ports send each reply this many
        // milliseconds after the device took up the message it answers; 0 = at once.
        int replyDelayMilliseconds = 0;

        // The Q2110's touch-pad calibration (ControllerProtocol.h): the step of
        // that number (1-4, 16) is refused with NAK, or taken without a word
        // and without effect; 0 = none.
        int calibrationRefusedStep = 0;
        int calibrationUnansweredStep = 0;

        // The step sequencer's own (StepSequencerProtocol.h).
        bool noData = false; // answer every request with "no data"
        bool wrongHead = false; // replies begin with another family's head
        bool foreignSysEx = false; // a SysEx of another maker before every reply
    };

    /** Everything that makes one emulated device. */
    struct DeviceSettings
    {
        ModelInfo model;
        int memberCode = 0;
        int majorVersion = 1;
        int minorVersion = 0;
        int channel = 0; // global MIDI channel, 0-15
        int mode = 0; // what the mode reply reports; not 0 = the native mode of other software
        bool loopback = false; // echo every message no protocol answers
        std::string memoryFile; // step sequencer: a whole-device file (".ostr") to start from
        FaultSettings faults;
    };

    /** Values of the scan's two-byte fields are 7 bits low part + 7 bits shifted
    by 8: 0x0000-0x007F, 0x0100-0x017F, ... 0x7F00-0x7F7F. */
    bool isEncodableScanValue (int value) noexcept;

    /** An empty string when the settings can be played, else why not. */
    std::string validateDeviceSettings (const DeviceSettings& settings);

} // namespace emulator
