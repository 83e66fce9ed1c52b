#pragma once

#include "models/kit/StandardData.h"

#include <array>

namespace q2100
{
    /** The factory-default scene: the Q2090's, but for the first numbers of
        pads 7, 8, 15 and 16 of bank A. */
    const std::array<juce::uint8, (size_t) model_traits::q2100.sceneSize>& getDefaultScene() noexcept;
}

/** One Q2100 scene; a new one holds the factory-default image. */
class Q2100SceneData : public ImageSceneData
{
public:
    Q2100SceneData();
};
