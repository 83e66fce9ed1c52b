/*
 * Builds first-generation frames with the codec and hands them to sendBytes, and classifies
 * received messages with the codec's first-generation parsers. Every request uses the short
 * command frame with its 1F marker, which always carries the sub id and an argument byte, so
 * requests without a scene send 0. Dumps go through a StandardPlavionSysExGenerator built on the
 * stack with the sub id read at that moment. After remember has taken a member code from an
 * identity reply, later requests and dumps address that member.
 */
#include "midi/protocol/StandardPlavionMidiCommunicator.h"

#include "midi/CVWBMidiMessage.h"
#include "midi/protocol/StandardPlavionSysExGenerator.h"

namespace function = plavion::sysex::function;

bool StandardPlavionMidiCommunicator::sendGlobalDumpRequest (int channel)
{
    // Zero fills the argument byte that the 1F frame always has.
    return sendShortCommand (function::globalDumpRequest, 0, channel);
}

bool StandardPlavionMidiCommunicator::sendCurrentSceneDumpRequest (int channel)
{
    return sendShortCommand (function::currentSceneDumpRequest, 0, channel);
}

bool StandardPlavionMidiCommunicator::sendWriteSceneRequest (int scene, int channel)
{
    // The argument is sent AND 7F, so scene 130 goes out as 2.
    return sendShortCommand (function::writeSceneRequest, scene, channel);
}

bool StandardPlavionMidiCommunicator::sendModeRequest (int channel)
{
    return sendShortCommand (function::modeRequest, 0, channel);
}

bool StandardPlavionMidiCommunicator::sendSceneChange (int scene, int channel)
{
    return sendShortCommand (function::sceneChange, scene, channel);
}

bool StandardPlavionMidiCommunicator::sendSceneDataDump (const SceneData* data, int channel)
{
    juce::MemoryBlock dump;
    // False means there is no data or the block is too big for the length field. Nothing is sent
    // then.
    if (! StandardPlavionSysExGenerator (familyId, getSubId()).createSceneDataDump (dump, data, channel))
        return false;
    return sendBytes (static_cast<const std::uint8_t*> (dump.getData()), dump.getSize());
}

bool StandardPlavionMidiCommunicator::sendGlobalDataDump (const GlobalData* data, int channel)
{
    juce::MemoryBlock dump;
    if (! StandardPlavionSysExGenerator (familyId, getSubId()).createGlobalDataDump (dump, data, channel))
        return false;
    return sendBytes (static_cast<const std::uint8_t*> (dump.getData()), dump.getSize());
}

bool StandardPlavionMidiCommunicator::sendShortCommand (int functionCode, int argument, int channel)
{
    // getSubId is read on every call, so each frame carries the sub id current at that moment.
    return sendBytes (plavion::sysex::gen1::makeShortCommand (familyId, getSubId(), functionCode, argument, channel));
}

StandardPlavionMidiCommunicator::MessageInformation StandardPlavionMidiCommunicator::parseReply (const CVWBMidiMessage& message)
{
    if (message.length == 0)
        return {};
    // Only this path remembers the result, which lets an identity reply change the sub id used by
    // later requests.
    return remember (plavion::sysex::gen1::parseReply (message.GetData (0), message.length, familyId));
}

StandardPlavionMidiCommunicator::MessageInformation StandardPlavionMidiCommunicator::parseFrame (const CVWBMidiMessage& message) const
{
    if (message.length == 0)
        return {};
    // Unlike parseReply, this only checks the manufacturer frame and never touches the sub id.
    return plavion::sysex::gen1::parseFrame (message.GetData (0), message.length, familyId);
}
