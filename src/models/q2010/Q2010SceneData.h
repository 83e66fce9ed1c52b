#pragma once

#include "models/kit/StandardData.h"
#include "models/q2010/Q2010Layout.h"

#include <array>

namespace q2010
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2010.sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2010 scene; a new one holds the factory-default image. */
class Q2010SceneData : public ImageSceneData
{
public:
    Q2010SceneData();
};

/** The Q2010's scene set: its one scene. */
class Q2010SceneSet : public StandardSceneSet
{
public:
    Q2010SceneSet();
};
