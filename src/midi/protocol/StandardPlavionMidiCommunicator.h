#pragma once

#include "midi/protocol/PlavionCommunicatorBase.h"

class SceneData;
class GlobalData;

/**
    Talks the first generation of the controllers' SysEx protocol on a port:
    builds and sends requests and dumps, and classifies what arrives.

    Requests carry the sub id, which every parsed identity reply replaces with
    the device's member code. Each send returns what CVWBMidi::Send returned:
    false when there is no port or no open output.

    One device command owns one communicator; see PlavionCommunicatorBase for
    the threads.
*/
class StandardPlavionMidiCommunicator : public PlavionCommunicatorBase
{
public:
    /** The port is not owned and must outlive the communicator. */
    StandardPlavionMidiCommunicator (CVWBMidi* portToUse, int familyIdToUse, int subIdToUse) noexcept
        : PlavionCommunicatorBase (portToUse, familyIdToUse, subIdToUse) {}

    bool sendGlobalDumpRequest (int channel);
    bool sendCurrentSceneDumpRequest (int channel);
    bool sendWriteSceneRequest (int scene, int channel);
    bool sendModeRequest (int channel);
    bool sendSceneChange (int scene, int channel);

    /** Builds the dump with this communicator's family and current sub id and
        sends it; false (nothing sent) without data. */
    bool sendSceneDataDump (const SceneData* data, int channel);
    bool sendGlobalDataDump (const GlobalData* data, int channel);

    /** F0 42 4ch FAM sub 1F fn arg F7: the argument is sent AND 7F. */
    bool sendShortCommand (int functionCode, int argument, int channel);

    /** Classifies a received message; an identity reply also replaces the sub id. */
    MessageInformation parseReply (const CVWBMidiMessage& message);

    /** The manufacturer-frame rule alone (message byte 1 = 42). */
    MessageInformation parseFrame (const CVWBMidiMessage& message) const;
};
