#pragma once

#include "core/files/ChunkHeader.h"

#include <juce_core/juce_core.h>

class Data;
class GlobalData;
class SceneSet;

/**
    Reads and writes the controllers' chunked data files; every model's
    FileAccessor passes its chunk ids here. Ids are 8-character texts
    ("2010ScnD"); the version written is always 0.

    File layouts (n scenes of s bytes, global data of g bytes):
    - scene data: one chunk (count 1, item size s) and the s bytes;
    - scene set: an outer chunk (count n, item size s, data size
      n * (32 + s rounded up to 16)) followed by n scene-data chunks without
      padding between them. The outer data size counts padding that is never
      written; readers only use it to skip the chunk, so it stays as devices
      and older files have it;
    - global data: one chunk (count 1, item size g), the g bytes, then 0xFF
      bytes up to a multiple of 16 (not counted in the data size).

    Every failure is thrown as a FileException with the key of its message.
    A read that fails leaves the blocks it was given unchanged.

    Stateless: create one wherever it is needed. Thread-safe as long as each
    thread has its own stream and blocks.
*/
class StandardPlavionFileAccessor
{
public:
    StandardPlavionFileAccessor() = default;
    virtual ~StandardPlavionFileAccessor() = default;

    /** Reads one chunk with the id into the block. */
    void readData (Data& data, juce::InputStream& input, const juce::String& sceneId) const;

    /** Writes the block as one chunk. */
    void writeData (const Data& data, juce::OutputStream& output, const juce::String& id, juce::int16 version) const;

    /** Reads the scenes a scene-set file holds into the first scenes of the
        set; scenes beyond the file's count keep their content, chunks beyond
        the set's size are skipped. All or nothing: when any part of the file
        is wrong no scene changes. */
    void readSceneSet (SceneSet& set, juce::InputStream& input, const juce::String& sceneId, const juce::String& setId) const;

    /** Writes the whole set. An empty set is refused ("Common_InternalError")
        before anything is written. */
    void writeSceneSet (const SceneSet& set, juce::OutputStream& output,
                        const juce::String& sceneId, const juce::String& setId, juce::int16 version) const;

    void readGlobalData (GlobalData& data, juce::InputStream& input, const juce::String& id) const;
    void writeGlobalData (const GlobalData& data, juce::OutputStream& output, const juce::String& id, juce::int16 version) const;

    /** Content probes that never read the stream: true only for the id of
        eight zero bytes (an empty text), so false for every real id. */
    bool isSceneDataFile (juce::InputStream& input, const juce::String& id) const;
    bool isSceneSetFile (juce::InputStream& input, const juce::String& id) const;
    bool isGlobalDataFile (juce::InputStream& input, const juce::String& id) const;

private:
    void readDataInto (juce::MemoryBlock& out, int expectedSize, juce::InputStream& input, const ChunkHeader::Id& id) const;
    void writeChunk (const Data& data, juce::OutputStream& output, const ChunkHeader::Id& id, juce::int16 version) const;
};
