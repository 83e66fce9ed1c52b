/*
 * Keeps one table entry per model whose support is built, pairing the model's traits with the
 * function that assembles its environment. The lookup walks the table and returns the first entry
 * whose traits carry the id, so the table's order shows only through getBuiltModelSupports().
 */
#include "models/ModelSupports.h"

#include "models/q2010/Q2010Support.h"
#include "models/q2020/Q2020Support.h"
#include "models/q2030/Q2030Support.h"
#include "models/q2040/Q2040Support.h"
#include "models/q2050/Q2050Support.h"
#include "models/q2060/Q2060Support.h"
#include "models/q2070/Q2070Support.h"
#include "models/q2080/Q2080Support.h"
#include "models/q2090/Q2090Support.h"
#include "models/q2100/Q2100Support.h"
#include "models/q2110/Q2110Support.h"
#include "models/q2120/Q2120Support.h"
#include "models/q2130/Q2130Support.h"
#include "models/q2140/Q2140Support.h"

namespace
{
    // One line per model whose support is built.
    constexpr ModelSupport supports[] {
        { &model_traits::q2010, &assembleQ2010Environment },
        { &model_traits::q2020, &assembleQ2020Environment },
        { &model_traits::q2040, &assembleQ2040Environment },
        { &model_traits::q2050, &assembleQ2050Environment },
        { &model_traits::q2080, &assembleQ2080Environment },
        { &model_traits::q2070, &assembleQ2070Environment },
        { &model_traits::q2060, &assembleQ2060Environment },
        { &model_traits::q2030, &assembleQ2030Environment },
        { &model_traits::q2090, &assembleQ2090Environment },
        { &model_traits::q2100, &assembleQ2100Environment },
        { &model_traits::q2110, &assembleQ2110Environment },
        { &model_traits::q2120, &assembleQ2120Environment },
        { &model_traits::q2130, &assembleQ2130Environment },
        { &model_traits::q2140, &assembleQ2140Environment },
    };
}

std::span<const ModelSupport> getBuiltModelSupports() noexcept
{
    return supports;
}

const ModelSupport* findBuiltModelSupport (int modelId) noexcept
{
    // A linear search. The pointer returned stays valid for the whole program, because the table
    // has static storage.
    for (const auto& support : supports)
        if (support.traits->modelId == modelId)
            return &support;
    return nullptr;
}

juce::StringArray getBuiltModelFolders()
{
    // Splits the folder list fixed at build time at each comma, with no quote characters, so that
    // a check can compare it with the table's entries.
    return juce::StringArray::fromTokens (PLAVION_MODEL_FOLDERS, ",", {});
}
