#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace test_support
{
    /** Every byte of the file; empty when it cannot be read. */
    inline std::vector<std::uint8_t> bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        if (! file.loadFileAsData (block))
            return {};
        const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
        return { bytes, bytes + block.getSize() };
    }
}
