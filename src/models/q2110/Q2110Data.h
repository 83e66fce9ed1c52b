#pragma once

#include "models/kit/StandardData.h"
#include "models/q2110/Q2110Layout.h"

#include <array>

namespace q2110
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2110.sceneSize>& getDefaultSceneImage() noexcept;

    /** The factory-default global image. */
    const std::array<juce::uint8, (size_t) model_traits::q2110.globalSize>& getDefaultGlobalImage() noexcept;
}

/** One Q2110 scene; a new one holds the factory-default image. */
class Q2110SceneData : public ImageSceneData
{
public:
    Q2110SceneData();
};

/** The Q2110's eight scenes, scene 1 first. */
class Q2110SceneSet : public StandardSceneSet
{
public:
    Q2110SceneSet();
};

/** The Q2110's global block; a new one holds the factory-default image. */
class Q2110GlobalData : public ImageGlobalData
{
public:
    Q2110GlobalData();
};
