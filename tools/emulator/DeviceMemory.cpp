/*
 * Keeps named byte blocks in a std::map, so setBlock adds or replaces a whole block and
 * getBlockNames lists the names in sorted order.
 */
#include "DeviceMemory.h"

namespace emulator
{

    void DeviceMemory::setBlock (const std::string& name, Block bytes)
    {
        blocks[name] = std::move (bytes);
    }

    const DeviceMemory::Block* DeviceMemory::findBlock (const std::string& name) const
    {
        auto found = blocks.find (name);
        // The pointer refers into the map entry; an unknown name gives null.
        return found != blocks.end() ? &found->second : nullptr;
    }

    void DeviceMemory::removeBlock (const std::string& name)
    {
        blocks.erase (name);
    }

    std::vector<std::string> DeviceMemory::getBlockNames() const
    {
        std::vector<std::string> names;
        names.reserve (blocks.size());

        for (const auto& entry : blocks)
            names.push_back (entry.first);

        return names;
    }

} // namespace emulator
