#include "FactoryImages.h"

#include "core/data/Data.h"
#include "models/q2010/Q2010SceneData.h"
#include "models/q2010/Q2010Support.h"

#include <gtest/gtest.h>

#include <vector>

namespace q2010_sys_ex_generator_test
{
    using Bytes = std::vector<juce::uint8>;

    TEST (Q2010SysExGeneratorTest, FactorySceneDumpIsTheFirstGenerationFrame)
    {
        // Frame: F0, maker 42, channel 0 as 40, family 0x102 as 00 01 02, sub 00,
        // dump marker 7F, long length 7F 02 hi lo (function byte + 293 packed
        // bytes = 294 = 0x126), function 40. Every byte of the factory scene is
        // below 0x80, so each packed group is a zero high-bit byte and its bytes.
        Bytes expected { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x7f, 0x7f, 0x02, 0x02, 0x26, 0x40 };
        const auto& image = model_fixture::factoryScene ("Q2010");
        for (size_t group = 0; group < image.size(); group += 7)
        {
            expected.push_back (0x00);
            for (size_t i = group; i < std::min (group + 7, image.size()); ++i)
                expected.push_back (image[i]);
        }
        expected.push_back (0xf7);
        ASSERT_EQ (expected.size(), 307u);

        Q2010SceneData scene;
        Q2010SysExGenerator generator;
        juce::MemoryBlock dump ("stale", 5);
        generator.createSceneDump (dump, scene, 0);

        const auto* bytes = static_cast<const juce::uint8*> (dump.getData());
        EXPECT_EQ (Bytes (bytes, bytes + dump.getSize()), expected);
    }

    TEST (Q2010SysExGeneratorTest, HighBitsGoToEachGroupsFirstByte)
    {
        // Bytes 0..6 = 81 02 FF 7F 80 00 01 pack to 15 01 02 7F 7F 00 00 01.
        Q2010SceneData scene;
        const juce::uint8 firstGroup[] { 0x81, 0x02, 0xff, 0x7f, 0x80, 0x00, 0x01 };
        std::copy (std::begin (firstGroup), std::end (firstGroup), scene.getData());

        juce::MemoryBlock dump;
        Q2010SysExGenerator().createSceneDump (dump, scene, 0);
        ASSERT_EQ (dump.getSize(), 307u);

        const auto* bytes = static_cast<const juce::uint8*> (dump.getData());
        EXPECT_EQ (Bytes (bytes + 13, bytes + 21), (Bytes { 0x15, 0x01, 0x02, 0x7f, 0x7f, 0x00, 0x00, 0x01 }));
    }
}
