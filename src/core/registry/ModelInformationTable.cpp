#include "core/registry/ModelInformationTable.h"

namespace
{
    template <typename Information>
    std::unique_ptr<ModelInformation> make()
    {
        return std::make_unique<Information>();
    }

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
}

std::unique_ptr<ModelInformation> createModelInformation (const ModelTraits& traits)
{
    for (const auto& entry : classes)
        if (entry.traits == &traits)
            return entry.create();
    return nullptr;
}
