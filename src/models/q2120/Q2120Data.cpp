#include "models/q2120/Q2120Data.h"

#include "models/families/studio/StudioGlobalData.h"

namespace
{
    using namespace q2120;

    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2120.sceneSize>;
    using GlobalImage = std::array<juce::uint8, (size_t) model_traits::q2120.globalSize>;

    constexpr std::array<int, numStrips> knobNumbers { 13, 14, 15, 16, 17, 18, 19, 20 };
    constexpr std::array<int, numStrips> sliderNumbers { 2, 3, 4, 5, 6, 8, 9, 12 };
    constexpr std::array<int, numStrips> soloNumbers { 29, 30, 31, 33, 34, 35, 36, 37 };
    constexpr std::array<int, numStrips> muteNumbers { 21, 22, 23, 24, 25, 26, 27, 28 };
    constexpr std::array<int, numStrips> recNumbers { 38, 39, 40, 41, 42, 43, 44, 45 };
    constexpr std::array<int, numStrips> selectNumbers { 46, 47, 48, 49, 50, 51, 52, 53 };
    constexpr std::array<int, numTransportButtons> transportNumbers { 80, 63, 81, 58, 59, 54, 62, 55, 56, 57, 60, 61 };

    constexpr SceneImage makeDefaultScene()
    {
        // Bytes no parameter holds stay erased (FF).
        SceneImage image {};
        for (auto& byte : image)
            byte = 0xff;

        // An empty name (eleven blanks and a zero byte), internal LEDs.
        for (int i = 0; i < nameLength - 1; ++i)
            image[(size_t) i] = 0x20;
        image[nameLength - 1] = 0;
        image[ledMode] = 0;

        // Knobs and sliders send their CC on the global channel from 0 to
        // 127; every button is a momentary CC button there, off 0, on 127.
        const auto knobOrSlider = [&image] (int base, int cc) {
            const juce::uint8 block[] { globalChannel, 0, (juce::uint8) cc, 0, 127 };
            for (size_t k = 0; k < std::size (block); ++k)
                image[(size_t) base + k] = block[k];
        };
        const auto button = [&image] (int base, int cc) {
            const juce::uint8 block[] { globalChannel, assignControlChange, (juce::uint8) cc, 0, 127, 0 };
            for (size_t k = 0; k < std::size (block); ++k)
                image[(size_t) base + k] = block[k];
        };

        for (int i = 0; i < numStrips; ++i)
        {
            const int at = controllerStride * i;
            knobOrSlider (knobBase + at, knobNumbers[(size_t) i]);
            knobOrSlider (sliderBase + at, sliderNumbers[(size_t) i]);
            button (soloBase + at, soloNumbers[(size_t) i]);
            button (muteBase + at, muteNumbers[(size_t) i]);
            button (recBase + at, recNumbers[(size_t) i]);
            button (selectBase + at, selectNumbers[(size_t) i]);
        }
        for (int i = 0; i < numTransportButtons; ++i)
            button (transportBase + controllerStride * i, transportNumbers[(size_t) i]);

        // The jog wheel: global channel, continuous, acceleration 1 ("2"),
        // CC 82 in sign-magnitude mode, 83 and 85 for the two directions in
        // inc/dec mode, 86 from 0 to 127 in continuous mode.
        const juce::uint8 jog[] { globalChannel, 2, 1, 82, 83, 85, 86, 0, 127 };
        for (size_t k = 0; k < std::size (jog); ++k)
            image[jogWheelBase + k] = jog[k];

        return image;
    }

    constexpr GlobalImage makeDefaultGlobal()
    {
        GlobalImage image {};
        for (auto& byte : image)
            byte = 0xff;

        // Channel 1, mode "Assignable", alkaline batteries, no scrub.
        for (int i = 0; i < 4; ++i)
            image[(size_t) i] = 0;

        // "Sarnek Studio", then zero bytes to the field's end.
        constexpr char name[] = "Sarnek Studio";
        const auto& field = studio::wirelessDeviceName;
        for (int i = 0; i < field.length; ++i)
            image[(size_t) (field.offset + i)] = i < (int) std::size (name) - 1 ? (juce::uint8) name[i] : 0;

        // USB: no auto power off, no auto LED off, brightness 3, LEDs lit;
        // batteries: power save after 2 hours, auto LED off, brightness 2,
        // LEDs lit.
        const juce::uint8 usb[] { 0, 0, 2, 1 };
        const juce::uint8 battery[] { 3, 1, 1, 1 };
        for (size_t k = 0; k < 4; ++k)
        {
            image[powerManagementBase + k] = usb[k];
            image[powerManagementBase + 8 + k] = battery[k];
        }

        // Byte 79 stays erased; 80 and 81 hold 0.
        image[80] = 0;
        image[81] = 0;
        return image;
    }

    constexpr SceneImage factoryScene = makeDefaultScene();
    constexpr GlobalImage factoryGlobal = makeDefaultGlobal();
}

const std::array<juce::uint8, (size_t) model_traits::q2120.sceneSize>& q2120::getDefaultSceneImage() noexcept
{
    return factoryScene;
}

const std::array<juce::uint8, (size_t) model_traits::q2120.globalSize>& q2120::getDefaultGlobalImage() noexcept
{
    return factoryGlobal;
}

Q2120SceneData::Q2120SceneData() : ImageSceneData (factoryScene) {}

Q2120GlobalData::Q2120GlobalData() : ImageGlobalData (factoryGlobal) {}
