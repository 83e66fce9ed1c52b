#pragma once

#include "midi/protocol/PlavionCommunicatorBase.h"

class SceneData;
class GlobalData;

/**
    The second generation's twin of StandardPlavionMidiCommunicator: the same
    operations and identity handling, with frames that carry a three-byte
    length instead of the sub byte and the markers. The sub id is still taken
    from every identity reply, though no frame of this generation carries it.
*/
class StandardPlavion2GMidiCommunicator : public PlavionCommunicatorBase
{
public:
    /** The port is not owned and must outlive the communicator. */
    StandardPlavion2GMidiCommunicator (CVWBMidi* portToUse, int familyIdToUse, int subIdToUse) noexcept
        : PlavionCommunicatorBase (portToUse, familyIdToUse, subIdToUse) {}

    bool sendGlobalDumpRequest (int channel);
    bool sendCurrentSceneDumpRequest (int channel);
    bool sendWriteSceneRequest (int scene, int channel);
    bool sendModeRequest (int channel);
    bool sendSceneChange (int scene, int channel);

    /** Builds the dump with this communicator's family and sends it; false
        (nothing sent) without data. */
    bool sendSceneDataDump (const SceneData* data, int channel);
    bool sendGlobalDataDump (const GlobalData* data, int channel);

    /** F0 42 4ch FAM 01 00 00 fn F7. */
    bool sendShortCommand (int functionCode, int channel);

    /** F0 42 4ch FAM 02 00 00 fn arg F7: the argument is sent AND 7F. */
    bool sendShortCommand (int functionCode, int argument, int channel);

    /** Classifies a received message; an identity reply also replaces the sub id. */
    MessageInformation parseReply (const CVWBMidiMessage& message);

    /** The manufacturer-frame rule alone (message byte 1 = 42). */
    MessageInformation parseFrame (const CVWBMidiMessage& message) const;
};
