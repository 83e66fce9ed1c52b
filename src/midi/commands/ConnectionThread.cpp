/*
 * Runs one command's execute on a JUCE thread, keeps the result for getResult and posts
 * commandFinished with that result and the command; the destructor stops the thread, waiting up to
 * 2000 ms.
 */
#include "midi/commands/ConnectionThread.h"

#include "core/MessageEngine.h"
#include "midi/commands/ConnectionCommandBase.h"

ConnectionThread::ConnectionThread (ConnectionDialog* dialogToUse, DeviceEnvironment* environmentToUse,
                                    DeviceId* deviceIdToUse, ConnectionCommandBase* commandToRun)
    : juce::Thread ("ConnectionThread"),
      dialog (dialogToUse),
      environment (environmentToUse),
      deviceId (deviceIdToUse),
      command (commandToRun)
{
    juce::ignoreUnused (dialog, environment, deviceId);
}

ConnectionThread::~ConnectionThread()
{
    stopThread (2000);
}

void ConnectionThread::run()
{
    result.store (0);
    // With no command, nothing is posted and the result stays 0.
    if (command == nullptr)
        return;

    result.store (command->execute());
    ::postMessage (new Message4Param (MessageType::commandFinished, result.load(), 0, command), command);
}
