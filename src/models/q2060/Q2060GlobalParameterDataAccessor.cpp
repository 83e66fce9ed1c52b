/*
 * Sets up the Q2060's global accessor from its global table, a factory-default global block and
 * the block orders below. It passes no wheel maps, since no global parameter is shown on the
 * panel.
 */
#include "models/q2060/Q2060GlobalParameterDataAccessor.h"

#include "models/q2060/Q2060Data.h"
#include "models/q2060/Q2060ParameterTables.h"

namespace
{
    using namespace q2060;

    // firstIds<6>() yields {0, 1, 2, 3, 4, 5}, and a count of 0 gives an empty array.
    template <int count>
    constexpr std::array<int, (size_t) count> firstIds()
    {
        std::array<int, (size_t) count> ids {};
        for (int i = 0; i < count; ++i)
            ids[(size_t) i] = i;
        return ids;
    }

    constexpr auto commonOrder = firstIds<numCommonParameters>();
    constexpr auto xyPadOrder = firstIds<numXyPadParameters>();
    constexpr auto touchScaleOrder = firstIds<numTouchScaleParameters>();

    // The user scale has no block.
    constexpr BlockOrder globalBlockOrders[] {
        { commonPage, commonOrder },
        { xyPadPage, xyPadOrder },
        { touchScalePage, touchScaleOrder },
    };
}

Q2060GlobalParameterDataAccessor::Q2060GlobalParameterDataAccessor (const StringTable* strings)
    : TableGlobalParameterDataAccessor (model_traits::q2060, std::make_unique<Q2060GlobalDataParameterTable>(),
                                        std::make_unique<Q2060GlobalData>(), strings, { globalBlockOrders, {}, {} })
{
}
