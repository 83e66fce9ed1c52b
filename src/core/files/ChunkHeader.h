#pragma once

#include <juce_core/juce_core.h>

#include <array>

/**
    The 32-byte little-endian header in front of every block of the
    controllers' data files:

        offset  size  field
             0     8  chunk id, 8 ASCII characters, no terminator
             8     2  header size (32)
            10     4  data size: bytes of the chunk after the header
            14     2  reserved (0)
            16     2  version (0)
            18     2  marker (0xFFFF)
            20     4  count: items in the chunk
            24     4  item size: bytes of one item
            28     4  marker (0xFFFFFFFF)
*/
namespace ChunkHeader
{
    inline constexpr int size = 32;
    inline constexpr int idLength = 8;

    using Id = std::array<char, (size_t) idLength>;

    /** The 8 id bytes of a text: its first 8 ASCII characters, zero bytes
        after a shorter text (so an empty text is the id of eight zero bytes). */
    Id makeId (const juce::String& text);

    /** True for the id of eight zero bytes. */
    bool isNullId (const Id& id);
}

/**
    Reads one chunk header from the stream's current position and keeps its
    fields. Holds the stream without owning it; the stream must outlive it.
*/
class ChunkHeaderReader
{
public:
    explicit ChunkHeaderReader (juce::InputStream& streamToUse) noexcept : stream (streamToUse) {}
    virtual ~ChunkHeaderReader() = default;

    /** Reads the header and leaves the stream right behind it. Throws
        FileException: "Exception_File_ReadError" when the id is cut short,
        "Exception_File_DataSizeError" when the header size is not 32 (a stream
        ending before it reads 0) and "Exception_File_UnexpectedEoF" when the
        stream ends inside the header or cannot be put behind it. */
    void read();

    const ChunkHeader::Id& getId() const noexcept { return id; }
    int getHeaderSize() const noexcept { return headerSize; }
    juce::uint32 getDataSize() const noexcept { return dataSize; }
    int getReserved() const noexcept { return reserved; }
    int getVersion() const noexcept { return version; }
    int getMarker() const noexcept { return marker; }
    juce::uint32 getCount() const noexcept { return count; }
    juce::uint32 getItemSize() const noexcept { return itemSize; }

private:
    juce::InputStream& stream;

    ChunkHeader::Id id {};
    int headerSize = 0;
    juce::uint32 dataSize = 0;
    int reserved = 0;
    int version = 0;
    int marker = 0;
    juce::uint32 count = 0;
    juce::uint32 itemSize = 0;

    JUCE_DECLARE_NON_COPYABLE (ChunkHeaderReader)
};

/**
    Writes chunk headers to a stream it holds without owning; the stream must
    outlive it.
*/
class ChunkHeaderWriter
{
public:
    explicit ChunkHeaderWriter (juce::OutputStream& streamToUse) noexcept : stream (streamToUse) {}
    virtual ~ChunkHeaderWriter() = default;

    /** Writes one 32-byte header. Throws FileException
        ("Exception_File_WriteError") when the stream refuses any of it. */
    void write (const ChunkHeader::Id& id, juce::uint32 dataSize, juce::uint32 count,
                juce::uint32 itemSize, juce::int16 version);

private:
    juce::OutputStream& stream;

    JUCE_DECLARE_NON_COPYABLE (ChunkHeaderWriter)
};
