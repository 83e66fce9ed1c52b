/*
 * Maps each model's traits record to a function that builds that model's own information class. It
 * checks at compile time that the table covers every model of model_traits::all.
 * createModelInformation finds the line by the record's address, so it answers only for the
 * records themselves, not for copies of them.
 */
#include "core/registry/ModelInformationTable.h"

#include <algorithm>
#include <iterator>

namespace
{
    template <typename Information>
    std::unique_ptr<ModelInformation> make()
    {
        return std::make_unique<Information>();
    }

    // One line of the table: a record's address and the function that makes a new object of that
    // model's class.
    struct Entry
    {
        const ModelTraits* traits;
        std::unique_ptr<ModelInformation> (*create)();
    };

    // clang-format off
    constexpr Entry classes[] {
        { &model_traits::q2010, &make<Q2010ModelInformation> }, { &model_traits::q2020, &make<Q2020ModelInformation> },
        { &model_traits::q2030, &make<Q2030ModelInformation> }, { &model_traits::q2040, &make<Q2040ModelInformation> },
        { &model_traits::q2050, &make<Q2050ModelInformation> }, { &model_traits::q2060, &make<Q2060ModelInformation> },
        { &model_traits::q2070, &make<Q2070ModelInformation> }, { &model_traits::q2080, &make<Q2080ModelInformation> },
        { &model_traits::q2090, &make<Q2090ModelInformation> }, { &model_traits::q2100, &make<Q2100ModelInformation> },
        { &model_traits::q2110, &make<Q2110ModelInformation> }, { &model_traits::q2120, &make<Q2120ModelInformation> },
        { &model_traits::q2130, &make<Q2130ModelInformation> }, { &model_traits::q2140, &make<Q2140ModelInformation> },
        { &model_traits::q2150, &make<Q2150ModelInformation> },
    };
    // clang-format on

    constexpr bool everyModelHasItsLine()
    {
        // Compares model ids, which idsAndFamiliesAreUnique keeps distinct. With the size check,
        // this leaves exactly one line for each model.
        for (const auto* traits : model_traits::all)
            if (std::none_of (std::begin (classes), std::end (classes), [traits] (const Entry& entry) { return entry.traits->modelId == traits->modelId; }))
                return false;
        return true;
    }

    // A model of `all` without its line here would be left out of the
    // registry, whose iterator would then hand out null for its id: the
    // build stops instead.
    static_assert (std::size (classes) == model_traits::all.size(), "one line in `classes` for each model of model_traits::all");
    static_assert (everyModelHasItsLine(), "a model of model_traits::all has no line in `classes`");
}

std::unique_ptr<ModelInformation> createModelInformation (const ModelTraits& traits)
{
    // A linear search over the lines, comparing addresses; a record with no line gives null.
    for (const auto& entry : classes)
        if (entry.traits == &traits)
            return entry.create();
    return nullptr;
}
