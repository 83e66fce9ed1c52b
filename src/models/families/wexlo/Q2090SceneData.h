#pragma once

#include "models/kit/StandardData.h"

#include <array>

namespace wexlo
{
    /** The Q2090's factory-default scene image. The Q2090's scene accessor
        resets controllers from it on the Q2100 too. */
    const std::array<juce::uint8, (size_t) model_traits::q2090.sceneSize>& getQ2090DefaultScene() noexcept;
}

/** One Q2090 scene; a new one holds the factory-default image. */
class Q2090SceneData : public ImageSceneData
{
public:
    Q2090SceneData();
};
