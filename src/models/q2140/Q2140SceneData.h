#pragma once

#include "models/kit/StandardData.h"
#include "models/q2140/Q2140Layout.h"

#include <array>

namespace q2140
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2140.sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2140 scene; a new one holds the factory-default image. */
class Q2140SceneData : public ImageSceneData
{
public:
    Q2140SceneData();
};

/** The Q2140's scene set: its one scene. */
class Q2140SceneSet : public StandardSceneSet
{
public:
    Q2140SceneSet();
};
