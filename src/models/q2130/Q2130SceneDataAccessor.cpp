/*
 * Builds the Q2130 scene accessor from constant tables and hands them to TableSceneDataAccessor
 * with a new parameter table and new factory-default scene data. Block orders pair each edit page
 * with the parameter ids its block holds, in order. Wheel maps give, for each controller the panel
 * wheel steps, the parameter id for each box parameter type, or -1 for none. Enable rules come
 * from the family's helpers.
 */
#include "models/q2130/Q2130SceneDataAccessor.h"

#include "models/families/dunmar/DunmarScene.h"
#include "models/q2130/Q2130SceneData.h"
#include "models/q2130/Q2130SceneParameterTable.h"

namespace
{
    using namespace q2130;

    // The switch's block: CC number first, then polarity.
    constexpr int pedalOrder[] { pedalCcNumber, pedalPolarity };

    // One entry per edit page. The wireless block belongs to the Battery page.
    constexpr BlockOrder blockOrders[] {
        { commonPage, commonOrder },
        { keyboardPage, keyboardOrder },
        { modWheelPage, modWheelOrder },
        { pedalPage, pedalOrder },
        { batteryPage, wirelessOrder },
    };

    // The switch shows only its CC number, with the wheel's.
    constexpr int pedalOfType[] { -1, pedalCcNumber, -1, -1 };
    // Each wheel map needs one slot per parameter type. Adding a type without extending both
    // arrays stops the build here.
    static_assert (std::size (modWheelOfType) == numParameterTypes && std::size (pedalOfType) == numParameterTypes);

    // Only these two controllers are stepped by the panel wheel. Each pairs a controller type with
    // its per-type map.
    constexpr WheelMap wheelMaps[] {
        { modWheel, modWheelOfType },
        { assignableSwitch, pedalOfType },
    };

    // Only the Keyboard and Mod Wheel controllers get a rule. The other three controllers have
    // none.
    constexpr EnableRule enableRules[] { constVelocityRule (keyboard), modWheelRule (modWheel) };
}

// The accessor owns the table and scene data through the unique_ptrs. The config's third member is
// left empty.
Q2130SceneDataAccessor::Q2130SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2130, std::make_unique<Q2130SceneParameterTable>(), std::make_unique<Q2130SceneData>(),
                              strings, { blockOrders, wheelMaps, {}, enableRules })
{
}
