/*
 * Gives tests the registry's id of each model as a compile-time constant copied from the model
 * traits, so a test cannot hold an id that differs from the registry's.
 */
#pragma once

#include "core/registry/ModelTraits.h"

namespace test_support
{
    /** The registry's model ids, named by the models' codes. */
    inline constexpr int q2010Id = model_traits::q2010.modelId;
    inline constexpr int q2020Id = model_traits::q2020.modelId;
    inline constexpr int q2030Id = model_traits::q2030.modelId;
    inline constexpr int q2050Id = model_traits::q2050.modelId;
    inline constexpr int q2090Id = model_traits::q2090.modelId;
    inline constexpr int q2110Id = model_traits::q2110.modelId;
    inline constexpr int q2120Id = model_traits::q2120.modelId;
}
