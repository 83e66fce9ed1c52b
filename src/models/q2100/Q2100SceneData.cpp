#include "models/q2100/Q2100SceneData.h"

#include "models/families/wexlo/Q2090SceneData.h"
#include "models/families/wexlo/WexloLayout.h"

namespace
{
    // The Q2090's scene accessor reads and writes this model's scenes.
    static_assert (model_traits::q2100.sceneSize == model_traits::q2090.sceneSize);

    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2100.sceneSize>;

    SceneImage makeDefaultScene()
    {
        // Bank A's lower row plays C2 to D3 in whole tones on the Q2090; here
        // pads 7 and 8 take the upper row's last notes and pads 15 and 16
        // the lower row's.
        auto image = wexlo::getQ2090DefaultScene();
        image[74] = 48; // pad 7
        image[82] = 50; // pad 8
        image[138] = 49; // pad 15
        image[146] = 51; // pad 16
        return image;
    }
}

const std::array<juce::uint8, (size_t) model_traits::q2100.sceneSize>& q2100::getDefaultScene() noexcept
{
    static const SceneImage image = makeDefaultScene();
    return image;
}

Q2100SceneData::Q2100SceneData() : ImageSceneData (q2100::getDefaultScene()) {}
