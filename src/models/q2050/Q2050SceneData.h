#pragma once

#include "models/kit/StandardData.h"
#include "models/q2050/Q2050Layout.h"

#include <array>

namespace q2050
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2050.sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2050 scene; a new one holds the factory-default image. */
class Q2050SceneData : public ImageSceneData
{
public:
    Q2050SceneData();
};

/** The Q2050's scene set: its one scene. */
class Q2050SceneSet : public StandardSceneSet
{
public:
    Q2050SceneSet();
};
