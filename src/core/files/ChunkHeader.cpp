#include "core/files/ChunkHeader.h"

#include "core/files/FileException.h"

#include <algorithm>
#include <cstring>

ChunkHeader::Id ChunkHeader::makeId (const juce::String& text)
{
    // Ids are plain ASCII; the UTF-8 form of such a text is its characters.
    jassert (text.isEmpty() || text.length() == idLength);

    Id result {};
    const auto* utf8 = text.toRawUTF8();
    const auto numBytes = std::min ((size_t) idLength, std::strlen (utf8));
    std::copy (utf8, utf8 + numBytes, result.begin());
    return result;
}

bool ChunkHeader::isNullId (const Id& id)
{
    return std::all_of (id.begin(), id.end(), [] (char c) { return c == 0; });
}

//==============================================================================
void ChunkHeaderReader::read()
{
    const auto start = stream.getPosition();

    if (stream.read (id.data(), ChunkHeader::idLength) != ChunkHeader::idLength)
        throw FileException (FileErrorKeys::readError);

    // A stream that ends here reads the header size as 0 and fails this way.
    headerSize = (juce::uint16) stream.readShort();
    if (headerSize != ChunkHeader::size)
        throw FileException (FileErrorKeys::dataSizeError);

    // The rest of the header, including the closing marker, must be there: a
    // header cut short would otherwise read as a chunk of zero items.
    std::array<char, ChunkHeader::size - ChunkHeader::idLength - 2> rest {};
    if (stream.read (rest.data(), (int) rest.size()) != (int) rest.size())
        throw FileException (FileErrorKeys::unexpectedEoF);

    const auto* fields = rest.data();
    dataSize = juce::ByteOrder::littleEndianInt (fields + 0);
    reserved = juce::ByteOrder::littleEndianShort (fields + 4);
    version = (juce::int16) juce::ByteOrder::littleEndianShort (fields + 6);
    marker = (juce::int16) juce::ByteOrder::littleEndianShort (fields + 8);
    count = juce::ByteOrder::littleEndianInt (fields + 10);
    itemSize = juce::ByteOrder::littleEndianInt (fields + 14);

    if (! stream.setPosition (start + headerSize) || stream.getPosition() != start + headerSize)
        throw FileException (FileErrorKeys::unexpectedEoF);
}

//==============================================================================
void ChunkHeaderWriter::write (const ChunkHeader::Id& id, juce::uint32 dataSize, juce::uint32 count,
                               juce::uint32 itemSize, juce::int16 version)
{
    const bool written = stream.write (id.data(), id.size())
        && stream.writeShort ((short) ChunkHeader::size)
        && stream.writeInt ((int) dataSize)
        && stream.writeShort (0)
        && stream.writeShort (version)
        && stream.writeShort (-1)
        && stream.writeInt ((int) count)
        && stream.writeInt ((int) itemSize)
        && stream.writeInt (-1);

    if (! written)
        throw FileException (FileErrorKeys::writeError);
}
