/*
 * Lets a page edit one controller-like group of global parameters through the current
 * environment's GlobalParameterDataAccessor, and routes the engine's messages to the page. The
 * group is the page's target, given as a controller type and index. setParameter and getParameter
 * use the target, and the ...Of forms take any type and index. Every call looks up the
 * environment, data centre, accessor and global data again. A write marks the global data modified
 * and posts message 1, which comes back through handleMessage so that each page re-reads its
 * values.
 */
#include "gui/edit/GlobalParameterEditComponent.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "gui/edit/EditPageMessages.h"

GlobalParameterEditComponent::GlobalParameterEditComponent (ParameterInformation* targetToEdit)
    : target (targetToEdit)
{
    // The page can take the keyboard focus.
    setWantsKeyboardFocus (true);

    // Registration only happens when an engine exists; the destructor removes the page the same
    // way.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

GlobalParameterEditComponent::~GlobalParameterEditComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

// The default ignores every message other than 1.
bool GlobalParameterEditComponent::handleOtherMessage (const Message4Param&) { return false; }

void GlobalParameterEditComponent::handleMessage (const juce::Message& message)
{
    routeMessageToEditPage (*this, message);
}

namespace
{
    struct GlobalParameterTarget
    {
        DataCenter* dataCenter = nullptr;
        GlobalParameterDataAccessor* accessor = nullptr;
        GlobalData* data = nullptr;

        // A missing environment or data centre leaves the later pointers null, so isValid fails.
        GlobalParameterTarget()
        {
            if (auto* environment = getCurrentDeviceEnvironment())
            {
                dataCenter = environment->getDataCenter();
                accessor = environment->getGlobalParameterDataAccessor();
                data = dataCenter != nullptr ? dataCenter->getGlobalData() : nullptr;
            }
        }

        bool isValid() const noexcept { return dataCenter != nullptr && accessor != nullptr && data != nullptr; }
    };
}

// A page without a target changes nothing.
void GlobalParameterEditComponent::setParameter (int parameterId, int value)
{
    if (target != nullptr)
        setParameterOf (target->controllerType, target->controllerIndex, parameterId, value);
}

void GlobalParameterEditComponent::setParameterOf (int controllerType, int controllerIndex, int parameterId, int value)
{
    const GlobalParameterTarget global;

    if (! global.isValid())
        return;

    // The value is written straight into the global data, with no undo step.
    global.accessor->setValue (global.data, controllerType, controllerIndex, parameterId, value);
    global.dataCenter->globalModified = true;
    ::postMessage (new Message4Param (MessageType::documentChanged), this);
}

int GlobalParameterEditComponent::getParameter (int parameterId) const
{
    // A page without a target reads 0, the same as when the environment is missing.
    return target != nullptr ? getParameterOf (target->controllerType, target->controllerIndex, parameterId) : 0;
}

int GlobalParameterEditComponent::getParameterOf (int controllerType, int controllerIndex, int parameterId) const
{
    const GlobalParameterTarget global;
    return global.isValid() ? global.accessor->getValue (global.data, controllerType, controllerIndex, parameterId) : 0;
}

// Scene pages can edit several targets at once; this page has one, so callers that show a value
// only when all targets agree always show it here.
bool GlobalParameterEditComponent::isParameterSame (int) const
{
    return true;
}
