/*
 * Builds the Q2140 scene accessor. It reuses the joystick keyboards' block orders, wheel maps and
 * enable rules, and appends a block for the wireless page at compile time.
 */
#include "models/q2140/Q2140SceneDataAccessor.h"

#include "models/families/dunmar/DunmarScene.h"
#include "models/q2140/Q2140SceneData.h"
#include "models/q2140/Q2140SceneParameterTable.h"

namespace
{
    using namespace q2140;

    /** The joystick keyboards' blocks, then the wireless settings' page. */
    constexpr std::array<BlockOrder, std::size (blockOrders) + 1> makeBlockOrders()
    {
        // Value-initialised, so every slot is set before the copy.
        std::array<BlockOrder, std::size (blockOrders) + 1> orders {};
        for (size_t i = 0; i < std::size (blockOrders); ++i)
            orders[i] = blockOrders[i];
        // The wireless block always goes last, after every family block.
        orders.back() = { wirelessPage, wirelessOrder };
        return orders;
    }

    constexpr auto q2140BlockOrders = makeBlockOrders();
}

// The accessor owns the new table and scene data. The config's third member is left empty, as for
// the Q2130.
Q2140SceneDataAccessor::Q2140SceneDataAccessor (const StringTable* strings)
    : TableSceneDataAccessor (model_traits::q2140, std::make_unique<Q2140SceneParameterTable>(), std::make_unique<Q2140SceneData>(),
                              strings, { q2140BlockOrders, wheelMaps, {}, enableRules })
{
}
