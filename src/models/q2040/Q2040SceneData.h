#pragma once

#include "models/kit/StandardData.h"
#include "models/q2040/Q2040Layout.h"

#include <array>

namespace q2040
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2040.sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2040 scene; a new one holds the factory-default image. */
class Q2040SceneData : public ImageSceneData
{
public:
    Q2040SceneData();
};

/** The Q2040's scene set: its one scene. */
class Q2040SceneSet : public StandardSceneSet
{
public:
    Q2040SceneSet();
};
