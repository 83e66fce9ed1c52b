// Feeds arbitrary bytes to the data-file reader as a scene-data, scene-set
// and global-data file, once from memory and once from a file as the editor
// opens them. A read either throws a FileException and leaves every block as
// it was, or fills the blocks with the bytes the chunks hold; both streams
// must end the same way, and what was read must be written and read back
// unchanged. The names the blocks read hold are read as the program shows
// them.

#include "../FuzzSupport.h"
#include "../ShownNames.h"
#include "core/data/Data.h"
#include "core/files/FileException.h"
#include "core/files/StandardPlavionFileAccessor.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace
{
    // A scene size that is not a multiple of 16 (the set's data size then
    // counts padding that is not written), three scenes, a global block that
    // needs padding.
    constexpr int sceneSize = 97;
    constexpr int numScenes = 3;
    constexpr int globalSize = 37;
    const char* const sceneId = "2010ScnD";
    const char* const setId = "2010ScnS";
    const char* const globalId = "2020GlbD";

    template <int size>
    const juce::uint8* factoryImage()
    {
        static const auto image = [] {
            std::array<juce::uint8, (size_t) size> bytes {};
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = (juce::uint8) (0xa0 + i);
            return bytes;
        }();
        return image.data();
    }

    struct Scene : DefaultImageData<SceneData>
    {
        Scene() : DefaultImageData (factoryImage<sceneSize>(), sceneSize) {}
    };

    struct Global : DefaultImageData<GlobalData>
    {
        Global() : DefaultImageData (factoryImage<globalSize>(), globalSize) {}
    };

    struct Set : SceneSet
    {
        Set()
        {
            for (int i = 0; i < numScenes; ++i)
                addScene (std::make_unique<Scene>());
        }
    };

    using Bytes = std::vector<juce::uint8>;

    Bytes bytesOf (const Data& data)
    {
        return Bytes (data.getData(), data.getData() + data.getSize());
    }

    std::vector<Bytes> bytesOf (const Set& set)
    {
        std::vector<Bytes> scenes;
        for (int i = 0; i < set.size(); ++i)
            scenes.push_back (bytesOf (*set.getSceneData (i)));
        return scenes;
    }

    // What a read left: the blocks' bytes, and the key of the error if any.
    struct Outcome
    {
        std::vector<Bytes> blocks;
        std::optional<juce::String> error;

        bool operator== (const Outcome&) const = default;
    };

    enum class Kind {
        sceneData,
        sceneSet,
        globalData
    };

    Outcome read (Kind kind, juce::InputStream& input)
    {
        const StandardPlavionFileAccessor accessor;
        Set set;
        Scene scene;
        Global global;
        const auto before = bytesOf (set);
        const auto sceneBefore = bytesOf (scene);
        const auto globalBefore = bytesOf (global);

        Outcome outcome;
        try
        {
            switch (kind)
            {
                case Kind::sceneData: accessor.readData (scene, input, sceneId); break;
                case Kind::sceneSet: accessor.readSceneSet (set, input, sceneId, setId); break;
                case Kind::globalData: accessor.readGlobalData (global, input, globalId); break;
            }
        }
        catch (const FileException& e)
        {
            outcome.error = e.getMessageKey();
            require (bytesOf (set) == before && bytesOf (scene) == sceneBefore && bytesOf (global) == globalBefore,
                     "a failed read changes nothing");
        }

        switch (kind)
        {
            case Kind::sceneData: outcome.blocks = { bytesOf (scene) }; break;
            case Kind::sceneSet: outcome.blocks = bytesOf (set); break;
            case Kind::globalData: outcome.blocks = { bytesOf (global) }; break;
        }
        return outcome;
    }

    juce::uint32 littleEndian32 (const std::uint8_t* p)
    {
        return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
    }

    bool chunkAt (const std::uint8_t* data, std::size_t size, std::uint64_t offset, const char* id, int itemSize)
    {
        return offset + 32 + (std::uint64_t) itemSize <= size
            && std::memcmp (data + offset, id, 8) == 0
            && littleEndian32 (data + offset + 24) == (juce::uint32) itemSize;
    }

    bool itemAt (const std::uint8_t* data, std::uint64_t offset, const Bytes& item)
    {
        return std::memcmp (data + offset + 32, item.data(), item.size()) == 0;
    }

    // A successful read took each block from its chunk: the single chunk at
    // the start, or the set's inner chunks one after the other, each where
    // the previous one's data size ends it.
    void checkSuccess (Kind kind, const Outcome& outcome, const std::uint8_t* data, std::size_t size)
    {
        if (kind != Kind::sceneSet)
        {
            const auto itemSize = kind == Kind::sceneData ? sceneSize : globalSize;
            require (chunkAt (data, size, 0, kind == Kind::sceneData ? sceneId : globalId, itemSize)
                         && itemAt (data, 0, outcome.blocks[0]),
                     "a block is read from its chunk");
            return;
        }

        require (size >= 32 && std::memcmp (data, setId, 8) == 0, "a set starts with its header");
        const auto numRead = (int) juce::jmin ((juce::uint32) numScenes, littleEndian32 (data + 20));

        std::uint64_t offset = 32;
        for (int i = 0; i < numRead; ++i)
        {
            require (chunkAt (data, size, offset, sceneId, sceneSize) && itemAt (data, offset, outcome.blocks[(size_t) i]),
                     "each scene is read from its inner chunk");
            offset += 32 + (std::uint64_t) littleEndian32 (data + offset + 10);
        }

        const auto untouched = bytesOf (Set());
        for (int i = numRead; i < numScenes; ++i)
            require (outcome.blocks[(size_t) i] == untouched[(size_t) i], "scenes beyond the file's count keep their content");
    }

    void checkRoundTrip (Kind kind, const Outcome& outcome)
    {
        const StandardPlavionFileAccessor accessor;
        juce::MemoryOutputStream written;
        Set set;
        Scene scene;
        Global global;

        switch (kind)
        {
            case Kind::sceneData:
                std::memcpy (scene.getData(), outcome.blocks[0].data(), sceneSize);
                accessor.writeData (scene, written, sceneId, 0);
                break;
            case Kind::sceneSet:
                for (int i = 0; i < numScenes; ++i)
                    std::memcpy (set.getSceneData (i)->getData(), outcome.blocks[(size_t) i].data(), sceneSize);
                accessor.writeSceneSet (set, written, sceneId, setId, 0);
                break;
            case Kind::globalData:
                std::memcpy (global.getData(), outcome.blocks[0].data(), globalSize);
                accessor.writeGlobalData (global, written, globalId, 0);
                break;
        }

        juce::MemoryInputStream input (written.getData(), written.getDataSize(), false);
        const auto back = read (kind, input);
        require (! back.error.has_value() && back.blocks == outcome.blocks, "what was read is written and read back unchanged");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("input.bin");
    writeInput (file, data, size);

    for (const auto kind : { Kind::sceneData, Kind::sceneSet, Kind::globalData })
    {
        juce::MemoryInputStream memory (data, size, false);
        const auto fromMemory = read (kind, memory);

        juce::FileInputStream stream (file);
        require (stream.openedOk(), "the input file opens");
        require (read (kind, stream) == fromMemory, "a file reads as its bytes in memory do");

        if (! fromMemory.error.has_value())
        {
            checkSuccess (kind, fromMemory, data, size);
            checkRoundTrip (kind, fromMemory);
            for (const auto& block : fromMemory.blocks)
                requireNamesOfBlock (block.data(), block.size());
        }
    }

    return 0;
}
