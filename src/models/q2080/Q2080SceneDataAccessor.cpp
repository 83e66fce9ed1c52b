#include "models/q2080/Q2080SceneDataAccessor.h"

#include "models/families/dunmar/DunmarScene.h"
#include "models/q2080/Q2080SceneData.h"
#include "models/q2080/Q2080SceneParameterTable.h"

namespace
{
    using namespace q2080;

    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { keyboardPage, keyboardOrder },
        { joystickUpperPage, directionOrder },
        { joystickLowerPage, directionOrder },
        { joystickButtonPage, buttonOrder },
        { sustainButtonPage, buttonOrder },
        { arpeggiatorPage, arpeggiatorOrder },
    };

    constexpr WheelMap wheelMaps[] {
        { joystickUpper, directionOfType },
        { joystickLower, directionOfType },
        { joystickButton, buttonOfType },
        { sustainButton, buttonOfType },
    };

    constexpr EnableRule enableRules[] {
        constVelocityRule (keyboard),
        directionRule (joystickUpper),
        directionRule (joystickLower),
        buttonRule (joystickButton),
        buttonRule (sustainButton),
    };
}

Q2080SceneDataAccessor::Q2080SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2080, std::make_unique<Q2080SceneParameterTable>(), std::make_unique<Q2080SceneData>(),
                              strings, { blockOrders, wheelMaps, {}, enableRules })
{
}
