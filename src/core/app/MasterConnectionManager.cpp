/*
 * Registers this manager on the message bus for its lifetime; its device scan ends at once by
 * posting scanFinished, which Host uses to finish booting.
 */
#include "core/app/MasterConnectionManager.h"

#include "core/MessageEngine.h"

MasterConnectionManager::MasterConnectionManager()
{
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

MasterConnectionManager::~MasterConnectionManager()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

void MasterConnectionManager::scanDevices()
{
    ::postMessage (new Message4Param (MessageType::scanFinished), this);
}
