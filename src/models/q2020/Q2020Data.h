#pragma once

#include "models/kit/StandardData.h"
#include "models/q2020/Q2020Layout.h"

#include <array>

namespace q2020
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2020.sceneSize>& getDefaultSceneImage() noexcept;

    /** The factory-default global image. */
    const std::array<juce::uint8, (size_t) model_traits::q2020.globalSize>& getDefaultGlobalImage() noexcept;
}

/** One Q2020 scene; a new one holds the factory-default image. */
class Q2020SceneData : public ImageSceneData
{
public:
    Q2020SceneData();
};

/** The Q2020's four scenes, scene 0 first. */
class Q2020SceneSet : public StandardSceneSet
{
public:
    Q2020SceneSet();
};

/** The Q2020's global block; a new one holds the factory-default image. */
class Q2020GlobalData : public ImageGlobalData
{
public:
    Q2020GlobalData();
};
