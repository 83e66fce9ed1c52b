#pragma once

#include "models/kit/StandardData.h"
#include "models/q2130/Q2130Layout.h"

#include <array>

namespace q2130
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2130.sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2130 scene; a new one holds the factory-default image. */
class Q2130SceneData : public ImageSceneData
{
public:
    Q2130SceneData();
};

/** The Q2130's scene set: its one scene. */
class Q2130SceneSet : public StandardSceneSet
{
public:
    Q2130SceneSet();
};
