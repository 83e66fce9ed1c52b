/*
 * Provides data models of any size and byte helpers for the chunked-file tests. countingImage
 * builds, once for each size, a static image that counts up from 1. Scene and Global use it as
 * their default image, Set holds a given number of such scenes, and Center fixes four scenes of 16
 * bytes. bytesOf flattens data or an output stream into a vector for comparison, appendHeader and
 * appendBytes assemble raw chunk files by hand, and errorKeyOf turns a thrown FileException into
 * its message key.
 */
#pragma once

#include "core/data/Data.h"
#include "core/data/DataCenter.h"
#include "core/files/FileException.h"

#include <array>
#include <vector>

// Small models for the file tests: blocks of any size whose default image
// counts up from 1, sets of any number of scenes.
namespace chunk_test
{
    using Bytes = std::vector<juce::uint8>;

    template <int size>
    const juce::uint8* countingImage()
    {
        // The function-local static is built once for each template size, so every Scene<n> and
        // Global<n> shares one image, and the returned pointer stays valid for the whole run.
        static const auto image = [] {
            std::array<juce::uint8, (size_t) size> bytes {};
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = (juce::uint8) (i + 1);
            return bytes;
        }();
        return image.data();
    }

    template <int numBytes>
    class Scene : public DefaultImageData<SceneData>
    {
    public:
        // The first byte is 1 and, for sizes up to 255, the last byte equals the size.
        // Global<47>'s last data byte is therefore 47, which tests use to find where the data
        // ends.
        Scene() : DefaultImageData (countingImage<numBytes>(), numBytes) {}
    };

    template <int numBytes>
    class Global : public DefaultImageData<GlobalData>
    {
    public:
        Global() : DefaultImageData (countingImage<numBytes>(), numBytes) {}
    };

    template <int sceneSize>
    class Set : public SceneSet
    {
    public:
        // numScenes may be 0, which gives an empty set.
        explicit Set (int numScenes)
        {
            for (int i = 0; i < numScenes; ++i)
                addScene (std::make_unique<Scene<sceneSize>>());
        }
    };

    // Four 16-byte scenes.
    class Center : public DataCenter
    {
    public:
        // The constructor and createSceneSet both make four scenes of 16 bytes, so a replacement
        // set has the same shape as the first one.
        Center() { sceneSet = std::make_unique<Set<16>> (4); }

        std::unique_ptr<SceneData> createSceneData() const override { return std::make_unique<Scene<16>>(); }
        std::unique_ptr<SceneSet> createSceneSet() const override { return std::make_unique<Set<16>> (4); }
    };

    inline Bytes bytesOf (const Data& data)
    {
        return { data.getData(), data.getData() + data.getSize() };
    }

    inline Bytes bytesOf (const juce::MemoryOutputStream& stream)
    {
        const auto* data = static_cast<const juce::uint8*> (stream.getData());
        // getData covers everything written to the stream so far, from its start.
        return { data, data + stream.getDataSize() };
    }

    inline void fill (Data& data, juce::uint8 value)
    {
        std::fill (data.getData(), data.getData() + data.getSize(), value);
    }

    // Appends a chunk header laid out field by field as the file format
    // gives it, so tests can build broken files.
    inline void appendHeader (Bytes& out, const char* id, juce::uint32 dataSize, juce::uint32 count,
                              juce::uint32 itemSize, juce::uint16 headerSize = 32)
    {
        // Writes the value little-endian, low byte first: 0x1234 over 2 bytes appends 0x34 and
        // then 0x12.
        auto put = [&out] (juce::uint32 value, int numBytes) {
            for (int i = 0; i < numBytes; ++i)
                out.push_back ((juce::uint8) (value >> (8 * i)));
        };

        // Always copies exactly 8 characters with no terminator check, so every id passed in must
        // be at least 8 characters long.
        for (int i = 0; i < 8; ++i)
            out.push_back ((juce::uint8) id[i]);

        // The fields land at these offsets: header size at 8, data size at 10, two zero words at
        // 14 and 16, 0xffff at 18, count at 20, item size at 24 and 0xffffffff at 28. That totals
        // 32 bytes, matching the default headerSize.
        put (headerSize, 2);
        put (dataSize, 4);
        put (0, 2);
        put (0, 2);
        put (0xffff, 2);
        put (count, 4);
        put (itemSize, 4);
        put (0xffffffff, 4);
    }

    inline void appendBytes (Bytes& out, juce::uint8 value, int count)
    {
        // A count of 0 appends nothing.
        out.insert (out.end(), (size_t) count, value);
    }

    // The key of the FileException the call throws; empty when it throws none.
    template <typename Call>
    juce::String errorKeyOf (Call&& call)
    {
        // Only FileException is caught, so any other exception passes through to the test itself.
        try
        {
            call();
        }
        catch (const FileException& e)
        {
            return e.getMessageKey();
        }
        return {};
    }
}
