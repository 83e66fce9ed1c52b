/*
 * Builds the Q2140's factory scene image at compile time. It starts from an erased keyboard scene,
 * then the family's helpers write the joystick and button, arpeggiator and wireless defaults. The
 * one constant feeds the scene data, the scene set and getDefaultSceneImage alike.
 */
#include "models/q2140/Q2140SceneData.h"

#include "models/families/dunmar/DunmarScene.h"

namespace
{
    // The device leaves every byte it does not use erased.
    constexpr auto makeDefaultImage()
    {
        auto image = dunmar::erasedKeyboardScene();
        dunmar::putJoystickAndButtons (image);
        dunmar::putArpeggiator (image);
        dunmar::putWireless (image);
        return image;
    }

    constexpr auto factoryImage = makeDefaultImage();
    // The image must be exactly the traits' scene size.
    static_assert (factoryImage.size() == (size_t) model_traits::q2140.sceneSize);
}

const std::array<juce::uint8, (size_t) model_traits::q2140.sceneSize>& q2140::getDefaultSceneImage() noexcept
{
    // Returns a reference to the single constant image; no copy is made here.
    return factoryImage;
}

Q2140SceneData::Q2140SceneData() : ImageSceneData (factoryImage) {}

Q2140SceneSet::Q2140SceneSet() : StandardSceneSet (model_traits::q2140, factoryImage) {}
