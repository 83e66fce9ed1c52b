// Feeds arbitrary bytes to the paste's reader as the clipboard block. The
// blocks it finds, copied again, must make a block of the clipboard form
// that reads back as the same blocks (those with pairs: a block without any
// is never written). The same bytes pasted as a scene, and pasted as text
// into a field, give names read as the program shows them.

#include "../FuzzSupport.h"
#include "../ShownNames.h"
#include "core/data/ParameterBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
    using Pairs = std::vector<std::pair<int, int>>;

    struct Block
    {
        int modelId, editType, type, index;
        Pairs pairs;

        bool operator== (const Block&) const = default;
    };

    // The blocks with pairs: a block without any is never written.
    std::vector<Block> blocksOf (const ParameterBlockSet& set)
    {
        std::vector<Block> result;
        for (int b = 0; b < set.size(); ++b)
        {
            ParameterBlockData data;
            set.get (data, b);
            Block block { data.modelId, data.editType, data.sourceControllerType, data.sourceControllerIndex, {} };

            ParameterPair pair;
            for (int p = 0; p < data.size(); ++p)
            {
                data.getPair (pair, p);
                block.pairs.emplace_back (pair.parameterId, pair.value);
            }

            if (! block.pairs.empty())
                result.push_back (std::move (block));
        }
        return result;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // A copied scene's bytes, pasted: the scene starts with them.
    requireNamesOfBlock (data, size);

    // Text pasted into a field: the framework reads the selection's bytes
    // into a string as they stand, up to a zero byte; the field reads that
    // again as outside text.
    if (size > 0)
    {
        const auto* begin = reinterpret_cast<const char*> (data);
        const juce::String framework (juce::CharPointer_UTF8 (begin), juce::CharPointer_UTF8 (begin + size));
        const auto toZero = (size_t) (std::find (data, data + size, 0) - data);
        requireShownText (platform::textFromOutsideString (framework.toRawUTF8()), data, toZero);
    }

    const auto set = ParameterBlockSet::fromClipboardData (juce::MemoryBlock (data, size));
    const auto blocks = blocksOf (set);

    // A set of blocks without pairs still makes an (empty) document.
    const auto copied = set.toClipboardData();
    require ((copied.getSize() == 0) == (set.size() == 0), "a set is copied unless it is empty");
    if (copied.getSize() == 0)
        return 0;

    const auto* text = static_cast<const char*> (copied.getData());
    const auto length = copied.getSize() - 1;
    require (text[length] == 0 && std::memchr (text, 0, length) == nullptr, "the text ends at its only zero byte");
    require (length > 0 && text[length - 1] == '\r', "after the carriage return of its last line");

    require (blocksOf (ParameterBlockSet::fromClipboardData (copied)) == blocks, "and reads back as the same blocks");
    return 0;
}
