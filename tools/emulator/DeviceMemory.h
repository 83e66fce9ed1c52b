#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace emulator
{

    /** What a device remembers between messages: named data blocks (scenes,
    global data, the edit buffer, sequencer projects...) and the few
    registers the protocols report. Each protocol decides which block names
    it uses; the memory itself knows none of them.

    Not thread-safe: it belongs to one DeviceEmulator and is used from the
    thread that drives that emulator. */
    class DeviceMemory
    {
    public:
        using Block = std::vector<std::uint8_t>;

        void setBlock (const std::string& name, Block bytes);

        /** The block of that name, or null when the device has none. The pointer
        stays valid until that block is set or removed again. */
        const Block* findBlock (const std::string& name) const;

        void removeBlock (const std::string& name);

        std::vector<std::string> getBlockNames() const;

        int getCurrentScene() const noexcept { return currentScene; }
        void setCurrentScene (int scene) noexcept { currentScene = scene; }

        int getMode() const noexcept { return mode; }
        void setMode (int newMode) noexcept { mode = newMode; }

    private:
        std::map<std::string, Block> blocks;
        int currentScene = 0;
        int mode = 0;
    };

} // namespace emulator
