/*
 * Builds second-generation frames with the codec and hands them to sendBytes, and classifies
 * received messages with the codec's second-generation parsers. Requests with no scene use the
 * frame with no argument byte, and scene requests send the scene as that byte. Dumps go through a
 * StandardPlavion2GSysExGenerator built on the stack for each call. Only parseReply passes its
 * result through remember; parseFrame is const and leaves the communicator's state alone.
 */
#include "midi/protocol/StandardPlavion2GMidiCommunicator.h"

#include "midi/CVWBMidiMessage.h"
#include "midi/protocol/StandardPlavion2GSysExGenerator.h"

namespace function = plavion::sysex::function;

bool StandardPlavion2GMidiCommunicator::sendGlobalDumpRequest (int channel)
{
    // No argument byte at all: the 01 00 00 fn frame. The first generation instead sends a 0
    // argument.
    return sendShortCommand (function::globalDumpRequest, channel);
}

bool StandardPlavion2GMidiCommunicator::sendCurrentSceneDumpRequest (int channel)
{
    return sendShortCommand (function::currentSceneDumpRequest, channel);
}

bool StandardPlavion2GMidiCommunicator::sendWriteSceneRequest (int scene, int channel)
{
    // The scene is the one argument byte, so a scene above 127 is sent as scene AND 7F, for
    // example 130 as 2.
    return sendShortCommand (function::writeSceneRequest, scene, channel);
}

bool StandardPlavion2GMidiCommunicator::sendModeRequest (int channel)
{
    return sendShortCommand (function::modeRequest, channel);
}

bool StandardPlavion2GMidiCommunicator::sendSceneChange (int scene, int channel)
{
    return sendShortCommand (function::sceneChange, scene, channel);
}

bool StandardPlavion2GMidiCommunicator::sendSceneDataDump (const SceneData* data, int channel)
{
    juce::MemoryBlock dump;
    // False when there is no data or the packed block overflows the three-byte length field. In
    // either case nothing reaches the port.
    if (! StandardPlavion2GSysExGenerator (familyId, getSubId()).createSceneDataDump (dump, data, channel))
        return false;
    return sendBytes (static_cast<const std::uint8_t*> (dump.getData()), dump.getSize());
}

bool StandardPlavion2GMidiCommunicator::sendGlobalDataDump (const GlobalData* data, int channel)
{
    juce::MemoryBlock dump;
    if (! StandardPlavion2GSysExGenerator (familyId, getSubId()).createGlobalDataDump (dump, data, channel))
        return false;
    return sendBytes (static_cast<const std::uint8_t*> (dump.getData()), dump.getSize());
}

bool StandardPlavion2GMidiCommunicator::sendShortCommand (int functionCode, int channel)
{
    // The codec builds the bytes here; sendBytes only passes them on, and its result becomes the
    // caller's result.
    return sendBytes (plavion::sysex::gen2::makeShortCommand (familyId, functionCode, channel));
}

bool StandardPlavion2GMidiCommunicator::sendShortCommand (int functionCode, int argument, int channel)
{
    return sendBytes (plavion::sysex::gen2::makeShortCommand (familyId, functionCode, argument, channel));
}

StandardPlavion2GMidiCommunicator::MessageInformation StandardPlavion2GMidiCommunicator::parseReply (const CVWBMidiMessage& message)
{
    // An empty message has no byte 0 to point at, so it returns a default result before GetData
    // (0) is called.
    if (message.length == 0)
        return {};
    // Going through remember is what lets an identity reply update the sub id.
    return remember (plavion::sysex::gen2::parseReply (message.GetData (0), message.length, familyId));
}

StandardPlavion2GMidiCommunicator::MessageInformation StandardPlavion2GMidiCommunicator::parseFrame (const CVWBMidiMessage& message) const
{
    if (message.length == 0)
        return {};
    // Same guard as parseReply, but nothing is remembered, so a frame check never changes the sub
    // id.
    return plavion::sysex::gen2::parseFrame (message.GetData (0), message.length, familyId);
}
