#include "ControllerMemory.h"

namespace emulator
{

    namespace
    {

        DeviceMemory::Block makeQ2010SceneImage()
        {
            DeviceMemory::Block image (256, 0);

            image[2] = 2; // pitch-bend speed "3"
            image[8] = 64; // transpose 0
            image[9] = 1; // velocity curve "Normal"
            image[10] = 100; // constant velocity

            auto setKeyBlock = [&image] (std::size_t offset, std::uint8_t controlChange) {
                // control change, momentary, off 0, on 127
                image[offset] = 1;
                image[offset + 1] = controlChange;
                image[offset + 2] = 0;
                image[offset + 3] = 0;
                image[offset + 4] = 127;
            };

            setKeyBlock (16, 1); // the Mod key sends the modulation wheel's CC 1

            // Keys 0-17 send CC 14-31, keys 18-24 CC 80-87 without 84.
            const std::uint8_t upperKeys[] = { 80, 81, 82, 83, 85, 86, 87 };

            for (std::size_t key = 0; key < 25; ++key)
                setKeyBlock (24 + 8 * key, key < 18 ? static_cast<std::uint8_t> (14 + key) : upperKeys[key - 18]);

            return image;
        }

        DeviceMemory::Block makeQ2080SceneImage()
        {
            // Every byte the device does not use is erased (FF).
            DeviceMemory::Block image (256, 0xff);

            image[0] = 0; // MIDI channel 1
            image[8] = 64; // transpose 0
            image[9] = 3; // velocity curve "Curve 4"
            image[10] = 100; // constant velocity

            // The joystick up and down: control change 1 and 2, centre 0, end 127.
            const std::uint8_t up[] = { 1, 1, 0xff, 0, 127 };
            const std::uint8_t down[] = { 1, 2, 0xff, 0, 127 };

            // The joystick button (CC 67) and the sustain button (CC 64):
            // control change, momentary, off 0, on 127.
            const std::uint8_t joystickButton[] = { 1, 67, 0, 0, 127 };
            const std::uint8_t sustainButton[] = { 1, 64, 0, 0, 127 };

            for (std::size_t i = 0; i < 5; ++i)
            {
                image[16 + i] = up[i];
                image[24 + i] = down[i];
                image[32 + i] = joystickButton[i];
                image[40 + i] = sustainButton[i];
            }

            // The arpeggiator: 1/16, one octave, key sync on, no swing (64),
            // joystick type, MIDI clock auto, 120.0 BPM (1200 = 0x04B0, low
            // byte first).
            const std::uint8_t arpeggiator[] = { 2, 0, 1, 64, 0 };
            for (std::size_t i = 0; i < 5; ++i)
                image[128 + i] = arpeggiator[i];
            image[136] = 0;
            image[137] = 0xb0;
            image[138] = 0x04;

            return image;
        }

        DeviceMemory::Block makePattern (int size, int seed)
        {
            DeviceMemory::Block image (static_cast<std::size_t> (size > 0 ? size : 0));

            for (std::size_t i = 0; i < image.size(); ++i)
                image[i] = static_cast<std::uint8_t> ((static_cast<int> (i) * 37 + seed * 11) & 0xff);

            return image;
        }

    } // namespace

    namespace controllerBlocks
    {
        std::string scene (int index)
        {
            return "scene " + std::to_string (index);
        }
    }

    DeviceMemory::Block makeFactorySceneImage (const ModelInfo& model, int scene)
    {
        if (model.sceneSize <= 0)
            return {};

        if (model.code == "Q2010")
            return makeQ2010SceneImage();

        if (model.code == "Q2080")
            return makeQ2080SceneImage();

        return makePattern (model.sceneSize, model.familyId + scene);
    }

    DeviceMemory::Block makeFactoryGlobalImage (const ModelInfo& model)
    {
        if (model.code == "Q2020")
        {
            // Global channel 1, velocity curve 2, constant velocity 127.
            DeviceMemory::Block image (64, 0);
            image[1] = 1;
            image[2] = 127;
            return image;
        }

        return makePattern (model.globalSize, model.familyId + 0x55);
    }

    void resetControllerMemory (DeviceMemory& memory, const ModelInfo& model)
    {
        for (const auto& name : memory.getBlockNames())
            memory.removeBlock (name);

        for (int scene = 0; scene < model.sceneCount; ++scene)
            memory.setBlock (controllerBlocks::scene (scene), makeFactorySceneImage (model, scene));

        if (model.sceneCount > 0)
            memory.setBlock (controllerBlocks::editBuffer, makeFactorySceneImage (model, 0));

        if (model.globalSize > 0)
            memory.setBlock (controllerBlocks::global, makeFactoryGlobalImage (model));

        memory.setCurrentScene (0);
    }

} // namespace emulator
