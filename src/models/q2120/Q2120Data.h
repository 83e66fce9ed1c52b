#pragma once

#include "models/kit/StandardData.h"
#include "models/q2120/Q2120Layout.h"

#include <array>

namespace q2120
{
    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) model_traits::q2120.sceneSize>& getDefaultSceneImage() noexcept;

    /** The factory-default global image. */
    const std::array<juce::uint8, (size_t) model_traits::q2120.globalSize>& getDefaultGlobalImage() noexcept;
}

/** One Q2120 scene; a new one holds the factory-default image. */
class Q2120SceneData : public ImageSceneData
{
public:
    Q2120SceneData();
};

/** The Q2120's global block; a new one holds the factory-default image. */
class Q2120GlobalData : public ImageGlobalData
{
public:
    Q2120GlobalData();
};
