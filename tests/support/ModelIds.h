#pragma once

#include "core/registry/ModelTraits.h"

namespace test_support
{
    /** The registry's model ids, named by the models' codes. */
    inline constexpr int q2010 = model_traits::q2010.modelId;
    inline constexpr int q2020 = model_traits::q2020.modelId;
    inline constexpr int q2030 = model_traits::q2030.modelId;
    inline constexpr int q2050 = model_traits::q2050.modelId;
    inline constexpr int q2090 = model_traits::q2090.modelId;
    inline constexpr int q2110 = model_traits::q2110.modelId;
    inline constexpr int q2120 = model_traits::q2120.modelId;
}
