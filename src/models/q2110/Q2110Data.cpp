#include "models/q2110/Q2110Data.h"

namespace
{
    using namespace q2110;

    using SceneImage = std::array<juce::uint8, (size_t) model_traits::q2110.sceneSize>;
    using GlobalImage = std::array<juce::uint8, (size_t) model_traits::q2110.globalSize>;

    template <size_t size>
    constexpr void put (std::array<juce::uint8, size>& image, size_t offset, std::initializer_list<juce::uint8> bytes)
    {
        for (auto byte : bytes)
            image[offset++] = byte;
    }

    constexpr SceneImage makeDefaultScene()
    {
        SceneImage image {};
        for (auto& byte : image)
            byte = 0xff; // what no parameter holds is erased

        // An empty name: eleven blanks and the terminating zero.
        for (size_t i = 0; i < 11; ++i)
            image[i] = 0x20;
        image[11] = 0x00;

        image[16] = globalChannel; // the keyboard

        // The pads play notes on the global channel, momentary, without a chord.
        constexpr juce::uint8 padNotes[numPads] { 43, 48, 50, 49, 36, 38, 42, 46 };
        for (size_t p = 0; p < numPads; ++p)
            put (image, 32 + 8 * p, { globalChannel, padNote, padNotes[p], 0xff, 0xff, 0xff, 0 });

        image[96] = globalChannel; // the chord pad

        // The knobs send CC 20-27 from 0 to 127.
        for (size_t k = 0; k < numKnobs; ++k)
            put (image, 104 + 8 * k, { globalChannel, enabled, (juce::uint8) (20 + k), 0, 127 });

        // The X-Y pad: touch not assigned (CC 18), X on CC 16, Y on CC 17.
        put (image, 168, { globalChannel, disabled, 18, 0, 127, enabled, 16, 0, 127, enabled, 17, 0, 127 });
        put (image, 184, { enabled, 1, 0, 127 }); // modulation on CC 1
        put (image, 192, { globalChannel, enabled, 19, 0, 127 }); // the touch scale's Y axis on CC 19
        put (image, 200, { globalChannel, sustainControlChange, 64, 0, 127, 0 }); // the sustain button, CC 64

        return image;
    }

    constexpr GlobalImage makeDefaultGlobal()
    {
        GlobalImage image {};
        for (auto& byte : image)
            byte = 0xff;

        image[0] = 0; // global channel 1
        image[1] = 0; // alkaline batteries

        // "Brasko Studio", zero bytes after it.
        constexpr char name[] = "Brasko Studio";
        for (size_t i = 0; i < deviceNameLength; ++i)
            image[deviceNameOffset + i] = i < sizeof (name) - 1 ? (juce::uint8) name[i] : 0;

        put (image, 40, { 0x40, 0x40 }); // both octave offsets 0
        put (image, 48, { 2, 127, 2, 127, 0, 127, 2 }); // curves "Normal", constant 127, sensitivity 1, velocity 127, speed "Normal"
        put (image, 56, { 0, 0xb0, 0x04 }); // clock "Auto", 120.0 BPM (1200, low byte first)
        put (image, 72, { 0, 0, 2, 1, 0 }); // on USB: no power off, LEDs stay on, brightness 3, illumination, no eco mode
        put (image, 80, { 3, 1, 1, 0, 0 }); // on batteries: off after 2 hours, LEDs go off, brightness 2
        image[88] = 0;

        return image;
    }

    constexpr SceneImage factoryScene = makeDefaultScene();
    constexpr GlobalImage factoryGlobal = makeDefaultGlobal();
}

const std::array<juce::uint8, (size_t) model_traits::q2110.sceneSize>& q2110::getDefaultSceneImage() noexcept
{
    return factoryScene;
}

const std::array<juce::uint8, (size_t) model_traits::q2110.globalSize>& q2110::getDefaultGlobalImage() noexcept
{
    return factoryGlobal;
}

Q2110SceneData::Q2110SceneData() : ImageSceneData (factoryScene) {}

Q2110SceneSet::Q2110SceneSet() : StandardSceneSet (model_traits::q2110, factoryScene) {}

Q2110GlobalData::Q2110GlobalData() : ImageGlobalData (factoryGlobal) {}
