#pragma once

#include "core/data/Data.h"

#include <array>

namespace Q2010
{
    /** The model's registry id, also its id in parameter blocks. */
    inline constexpr int modelId = 12;

    /** One scene is the device's 256-byte image; the device keeps one scene. */
    inline constexpr int sceneSize = 256;
    inline constexpr int numScenes = 1;

    /** Controller types of the scene. */
    enum ControllerType {
        common = 0, ///< bytes 0-2: MIDI channels, pitch-bend speed
        keyboard = 1, ///< bytes 8-10: transpose, velocity curve, constant velocity
        modKey = 2, ///< bytes 16-20, laid out as a key
        key = 3 ///< 25 keys, key k at 24 + 8k
    };

    inline constexpr int numKeys = 25;
    inline constexpr int modKeyBase = 16;
    inline constexpr int keyBase = 24;
    inline constexpr int keyStride = 8;

    /** The factory-default scene image. */
    const std::array<juce::uint8, (size_t) sceneSize>& getDefaultSceneImage() noexcept;
}

/** One Q2010 scene; a new one holds the factory-default image. */
class Q2010SceneData : public DefaultImageData<SceneData>
{
public:
    Q2010SceneData();
};

/** The Q2010's scene set: its one scene. */
class Q2010SceneSet : public SceneSet
{
public:
    Q2010SceneSet();
};
