/*
 * Lets a global-data page read and write single global values through the open environment's
 * GlobalDataAccessor, and routes the engine's messages to the page. The environment, data centre,
 * accessor and global data are looked up again on every call, so a page always works on whatever
 * environment is current. A write marks the global data modified and posts message 1, which comes
 * back through handleMessage and refreshFromData to every page.
 */
#include "gui/edit/GlobalEditComponent.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GlobalDataAccessor.h"
#include "gui/edit/EditPageMessages.h"

GlobalEditComponent::GlobalEditComponent() : juce::Component ("GlobalEdit")
{
    // Registration happens only when an engine exists; the destructor removes the page the same
    // way, so construction and destruction never need one.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

GlobalEditComponent::~GlobalEditComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

// The default ignores every message other than 1.
bool GlobalEditComponent::handleOtherMessage (const Message4Param&) { return false; }

void GlobalEditComponent::handleMessage (const juce::Message& message)
{
    routeMessageToEditPage (*this, message);
}

namespace
{
    struct GlobalTarget
    {
        DataCenter* dataCenter = nullptr;
        GlobalDataAccessor* accessor = nullptr;
        GlobalData* data = nullptr;

        // Each pointer after the first depends on the one before it, so any missing link leaves
        // the rest null and isValid false.
        GlobalTarget()
        {
            if (auto* environment = getCurrentDeviceEnvironment())
            {
                dataCenter = environment->getDataCenter();
                accessor = environment->getGlobalDataAccessor();
                data = dataCenter != nullptr ? dataCenter->getGlobalData() : nullptr;
            }
        }

        bool isValid() const noexcept { return dataCenter != nullptr && accessor != nullptr && data != nullptr; }
    };
}

void GlobalEditComponent::setGlobalValue (int parameterId, int value)
{
    const GlobalTarget target;

    if (! target.isValid())
        return;

    // The value goes straight into the global data with no undo step.
    target.accessor->setValue (target.data, parameterId, value);
    // The modified flag is only set here, never cleared.
    target.dataCenter->globalModified = true;
    ::postMessage (new Message4Param (MessageType::documentChanged), this);
}

int GlobalEditComponent::getGlobalValue (int parameterId) const
{
    const GlobalTarget target;
    return target.isValid() ? target.accessor->getValue (target.data, parameterId) : 0;
}
