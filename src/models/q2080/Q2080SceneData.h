#pragma once

#include "models/kit/StandardData.h"
#include "models/q2080/Q2080Layout.h"

#include <array>

namespace q2080
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2080.sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2080 scene; a new one holds the factory-default image. */
class Q2080SceneData : public ImageSceneData
{
public:
    Q2080SceneData();
};

/** The Q2080's scene set: its one scene. */
class Q2080SceneSet : public StandardSceneSet
{
public:
    Q2080SceneSet();
};
