#pragma once

#include <juce_events/juce_events.h>

/** Program-wide message types. 10, 13 and 24 are not used. */
namespace MessageType
{
    enum : int {
        documentChanged = 1,
        environmentReplaced = 2,
        openDocumentRequest = 3,
        scanFinished = 4,
        bootWithManualPorts = 5,
        commandFinished = 6,
        commandProgress = 7,
        portOpenFailed = 8,
        deviceListChanged = 9,
        closeAboutPage = 11,
        chosenDeviceIsOpen = 12,
        deviceChosen = 14,
        selectionChanged = 15,
        environmentReady = 16,
        closeGlobalEditor = 17,
        fileSaved = 18,
        clearSelection = 19,
        debugWindowClosed = 20,
        fileDropped = 21,
        sceneFileDropped = 22,
        globalFileDropped = 23,
        webPageClosed = 25,
        calibrationChanged = 26,
        openSequencerFile = 27
    };
}

/**
    The one program-wide message. The data pointer is never deleted by the
    message: for types 14, 21, 22 and 23 the one handler that consumes it owns
    it; for 15 it points at the sending component.
*/
class Message4Param : public juce::Message
{
public:
    Message4Param (int typeIn, int param1In = 0, int param2In = 0, void* dataIn = nullptr) noexcept
        : type (typeIn), param1 (param1In), param2 (param2In), data (dataIn)
    {
    }

    const int type;
    const int param1;
    const int param2;
    void* const data;
};
