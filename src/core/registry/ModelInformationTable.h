#pragma once

#include "core/registry/StaticModelInformation.h"

#include <memory>

/** The information class of one model: its traits record answers. */
template <const ModelTraits& modelTraits>
class ModelInformationOf : public StaticModelInformation
{
public:
    ModelInformationOf() noexcept : StaticModelInformation (modelTraits) {}
};

// The models' information classes by name; the registry holds one of each.
// clang-format off
class Q2010ModelInformation final : public ModelInformationOf<model_traits::q2010> {};
class Q2020ModelInformation final : public ModelInformationOf<model_traits::q2020> {};
class Q2030ModelInformation final : public ModelInformationOf<model_traits::q2030> {};
class Q2040ModelInformation final : public ModelInformationOf<model_traits::q2040> {};
class Q2050ModelInformation final : public ModelInformationOf<model_traits::q2050> {};
class Q2060ModelInformation final : public ModelInformationOf<model_traits::q2060> {};
class Q2070ModelInformation final : public ModelInformationOf<model_traits::q2070> {};
class Q2080ModelInformation final : public ModelInformationOf<model_traits::q2080> {};
class Q2090ModelInformation final : public ModelInformationOf<model_traits::q2090> {};
class Q2100ModelInformation final : public ModelInformationOf<model_traits::q2100> {};
class Q2110ModelInformation final : public ModelInformationOf<model_traits::q2110> {};
class Q2120ModelInformation final : public ModelInformationOf<model_traits::q2120> {};
class Q2130ModelInformation final : public ModelInformationOf<model_traits::q2130> {};
class Q2140ModelInformation final : public ModelInformationOf<model_traits::q2140> {};
class Q2150ModelInformation final : public ModelInformationOf<model_traits::q2150> {};
// clang-format on

/** A new information object of the model's own class; null for a record
    that is not one of the models above. */
std::unique_ptr<ModelInformation> createModelInformation (const ModelTraits& traits);
