/*
 * Reads and writes the chunked data files, one 32-byte header per chunk through ChunkHeaderReader
 * and ChunkHeaderWriter. Every read goes through readDataInto, which checks a chunk's id and item
 * size against the caller's block, fills a scratch buffer and then seeks to the chunk's end by the
 * header's data size. copyInto moves those buffers into the blocks only after every check has
 * passed. Writes go through writeChunk, with count 1 and data size equal to item size; global data
 * adds trailing 0xFF bytes, and a scene set adds an outer header.
 */
#include "core/files/StandardPlavionFileAccessor.h"

#include "core/data/Data.h"
#include "core/files/FileException.h"

#include <cstring>
#include <vector>

namespace
{
    // Adds 15 and clears the low four bits: 100 gives 112, 112 stays 112, 0 stays 0.
    juce::uint32 roundUpTo16 (juce::uint32 size) noexcept
    {
        return (size + 15u) & ~15u;
    }

    void copyInto (Data& data, const juce::MemoryBlock& bytes)
    {
        // A block with no storage or an empty buffer is left untouched; otherwise the buffer was
        // sized by readDataInto to this block's own size, so it fills the block exactly.
        if (auto* target = data.getData(); target != nullptr && bytes.getSize() > 0)
            std::memcpy (target, bytes.getData(), bytes.getSize());
    }
}

//==============================================================================
void StandardPlavionFileAccessor::readDataInto (juce::MemoryBlock& out, int expectedSize,
                                                juce::InputStream& input, const ChunkHeader::Id& id) const
{
    const auto start = input.getPosition();

    ChunkHeaderReader header (input);
    header.read();

    // The id is checked before the size, so a chunk of another kind reports an invalid header even
    // when its sizes happen to match.
    if (header.getId() != id)
        throw FileException (FileErrorKeys::invalidHeader);

    // The item size must equal the block's size exactly: a 100-byte block refuses a chunk of item
    // size 96 or 112 rather than reading part or too much.
    if (expectedSize < 0 || header.getItemSize() != (juce::uint32) expectedSize)
        throw FileException (FileErrorKeys::dataSizeError);

    out.setSize ((size_t) expectedSize);
    if (expectedSize > 0 && input.read (out.getData(), expectedSize) != expectedSize)
        throw FileException (FileErrorKeys::readError);

    // Whatever the chunk holds beyond its item is skipped.
    input.setPosition (start + ChunkHeader::size + (juce::int64) header.getDataSize());
}

void StandardPlavionFileAccessor::readData (Data& data, juce::InputStream& input, const juce::String& sceneId) const
{
    // Read into a buffer first so that a failed read leaves the block as it was.
    juce::MemoryBlock bytes;
    readDataInto (bytes, data.getSize(), input, ChunkHeader::makeId (sceneId));
    copyInto (data, bytes);
}

void StandardPlavionFileAccessor::readGlobalData (GlobalData& data, juce::InputStream& input, const juce::String& id) const
{
    readData (data, input, id);
}

void StandardPlavionFileAccessor::readSceneSet (SceneSet& set, juce::InputStream& input,
                                                const juce::String& sceneId, const juce::String& setId) const
{
    const auto start = input.getPosition();

    ChunkHeaderReader header (input);
    header.read();

    if (header.getId() != ChunkHeader::makeId (setId))
        throw FileException (FileErrorKeys::invalidHeader);

    // Every scene is read before any is replaced: a file that breaks off in
    // scene k must not leave the document half old and half new.
    const auto innerId = ChunkHeader::makeId (sceneId);
    // A set of 128 scenes and a file counting 64 read 64 chunks and leave scenes 64 to 127 as they
    // are; a file counting 200 reads 128, and the seek below skips the rest.
    const int numToRead = (int) juce::jmin ((juce::uint32) set.size(), header.getCount());
    std::vector<juce::MemoryBlock> scenes ((size_t) numToRead);

    for (int i = 0; i < numToRead; ++i)
        readDataInto (scenes[(size_t) i], set.getSceneData (i)->getSize(), input, innerId);

    // The seek uses the outer header's data size, not the bytes consumed, so the stream ends where
    // the outer header says the set ends.
    input.setPosition (start + ChunkHeader::size + (juce::int64) header.getDataSize());

    for (int i = 0; i < numToRead; ++i)
        copyInto (*set.getSceneData (i), scenes[(size_t) i]);
}

//==============================================================================
void StandardPlavionFileAccessor::writeChunk (const Data& data, juce::OutputStream& output,
                                              const ChunkHeader::Id& id, juce::int16 version) const
{
    const int size = juce::jmax (0, data.getSize());

    // The header goes out before the bytes, so a failure below leaves a header in the stream;
    // DataFiles::writeFile composes into memory and then never saves it.
    ChunkHeaderWriter (output).write (id, (juce::uint32) size, 1, (juce::uint32) size, version);

    if (size > 0 && (data.getData() == nullptr || ! output.write (data.getData(), (size_t) size)))
        throw FileException (FileErrorKeys::writeError);
}

void StandardPlavionFileAccessor::writeData (const Data& data, juce::OutputStream& output,
                                             const juce::String& id, juce::int16 version) const
{
    writeChunk (data, output, ChunkHeader::makeId (id), version);
}

void StandardPlavionFileAccessor::writeGlobalData (const GlobalData& data, juce::OutputStream& output,
                                                   const juce::String& id, juce::int16 version) const
{
    writeChunk (data, output, ChunkHeader::makeId (id), version);

    const auto size = (juce::uint32) juce::jmax (0, data.getSize());
    // 100 bytes of global data get 12 bytes of 0xFF after the chunk; 96 bytes get none.
    const auto padding = roundUpTo16 (size) - size;

    if (padding > 0 && ! output.writeRepeatedByte (0xff, padding))
        throw FileException (FileErrorKeys::writeError);
}

void StandardPlavionFileAccessor::writeSceneSet (const SceneSet& set, juce::OutputStream& output,
                                                 const juce::String& sceneId, const juce::String& setId,
                                                 juce::int16 version) const
{
    if (set.size() <= 0)
        throw FileException (FileErrorKeys::internalError);

    const auto numScenes = (juce::uint32) set.size();
    // The item size comes from scene 0 only; the data size sums a header plus one padded scene per
    // entry: 128 scenes of 100 bytes give 128 * (32 + 112) = 18432.
    const auto sceneSize = (juce::uint32) juce::jmax (0, set.getSceneData (0)->getSize());

    ChunkHeaderWriter (output).write (ChunkHeader::makeId (setId),
                                      numScenes * ((juce::uint32) ChunkHeader::size + roundUpTo16 (sceneSize)),
                                      numScenes, sceneSize, version);

    const auto innerId = ChunkHeader::makeId (sceneId);
    for (int i = 0; i < set.size(); ++i)
        writeChunk (*set.getSceneData (i), output, innerId, version);
}

//==============================================================================
bool StandardPlavionFileAccessor::isSceneDataFile (juce::InputStream&, const juce::String& id) const
{
    // The stream is never touched; the answer depends on the id text alone.
    return ChunkHeader::isNullId (ChunkHeader::makeId (id));
}

bool StandardPlavionFileAccessor::isSceneSetFile (juce::InputStream&, const juce::String& id) const
{
    return ChunkHeader::isNullId (ChunkHeader::makeId (id));
}

bool StandardPlavionFileAccessor::isGlobalDataFile (juce::InputStream&, const juce::String& id) const
{
    return ChunkHeader::isNullId (ChunkHeader::makeId (id));
}
