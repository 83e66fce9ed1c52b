#pragma once

#include "models/kit/StandardData.h"
#include "models/q2030/Q2030Layout.h"

#include <array>

namespace q2030
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2030.sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2030 scene; a new one holds the factory-default image. */
class Q2030SceneData : public ImageSceneData
{
public:
    Q2030SceneData();
};

/** The Q2030's four scenes, scene 0 first. */
class Q2030SceneSet : public StandardSceneSet
{
public:
    Q2030SceneSet();
};
