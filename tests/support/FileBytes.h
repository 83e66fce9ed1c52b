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

    /** Every byte written to the stream so far. */
    inline std::vector<std::uint8_t> bytesOf (const juce::MemoryOutputStream& out)
    {
        const auto* bytes = static_cast<const std::uint8_t*> (out.getData());
        return { bytes, bytes + out.getDataSize() };
    }

    /** `size` bytes from `from`, to compare a record with a list of bytes. */
    inline std::vector<std::uint8_t> bytesOf (const std::uint8_t* from, int size)
    {
        return { from, from + size };
    }

    /** Every byte of the block. */
    inline std::vector<std::uint8_t> bytesOf (const juce::MemoryBlock& block)
    {
        const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
        return { bytes, bytes + block.getSize() };
    }
}
