#pragma once

#include "models/kit/StandardData.h"
#include "models/q2060/Q2060Layout.h"

#include <array>

namespace q2060
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2060.sceneSize>& getDefaultSceneImage() noexcept;

    /** The factory-default global image. */
    const std::array<juce::uint8, (size_t) model_traits::q2060.globalSize>& getDefaultGlobalImage() noexcept;
}

/** One Q2060 scene; a new one holds the factory-default image. */
class Q2060SceneData : public ImageSceneData
{
public:
    Q2060SceneData();
};

/** The Q2060's four scenes, scene 0 first. */
class Q2060SceneSet : public StandardSceneSet
{
public:
    Q2060SceneSet();
};

/** The Q2060's global block; a new one holds the factory-default image. */
class Q2060GlobalData : public ImageGlobalData
{
public:
    Q2060GlobalData();
};
