#pragma once

#include "models/kit/StandardData.h"
#include "models/q2070/Q2070Layout.h"

#include <array>

namespace q2070
{
    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2070.sceneSize>;

    /** The factory-default scene image. */
    const SceneImage& getDefaultSceneImage() noexcept;

    /** Writes each DAW-function button's code byte from its item byte. An
        item past the function table (from a file or a device) leaves its
        code byte as it is. No undo step: the bytes are the scene's own. */
    void reapplyDawFunctions (Data& scene);
}

/** One Q2070 scene; a new one holds the factory-default image. */
class Q2070SceneData : public ImageSceneData
{
public:
    Q2070SceneData();
};

/** The Q2070's scene set: its one scene. */
class Q2070SceneSet : public StandardSceneSet
{
public:
    Q2070SceneSet();
};
