#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace plavion_editor::q2150::data::file
{
    using ByteVector = std::vector<std::uint8_t>;

    /**
        Collects named byte blocks and writes them as one plain ZIP archive
        (local headers, central directory, end record), raw deflate or
        stored. Every entry carries the same fixed date, midnight of
        1 January 2013, so the same data always gives the same archive.

        Memory for the copies is taken with the standard allocator: running
        out of it throws std::bad_alloc.
    */
    class MemoryBasedZipBuilder
    {
    public:
        struct DataEntry
        {
            virtual ~DataEntry() = default;

            juce::String name;
            ByteVector data; // the copy add makes; empty for addView
            const std::uint8_t* view = nullptr; // the bytes addView was given
            size_t viewSize = 0;
            int compressionLevel = 0; // 0 or less: stored as it is
            juce::String storedName; // the name written into the archive
            std::uint32_t compressedSize = 0;
            std::uint32_t headerOffset = 0;
            std::uint32_t checksum = 0;
        };

        MemoryBasedZipBuilder();
        virtual ~MemoryBasedZipBuilder();

        /** Appends an entry holding a copy of the bytes. An empty storedName
            stores the entry under name. */
        void add (const juce::String& name, const void* data, size_t size, int compressionLevel,
                  const juce::String& storedName = {});

        /** Appends an entry over the bytes without copying them: they must
            stay readable until writeToStream returns. They are read a chunk
            at a time into a buffer of the builder's, which is checksummed
            and compressed, so the checksum always fits the stored bytes even
            when the source changes meanwhile. */
        void addView (const juce::String& name, const void* data, size_t size, int compressionLevel);

        /** Writes the whole archive from the stream's position on. False when
            an entry could not be compressed, is too large for the format, or
            the stream refused a write. */
        bool writeToStream (juce::OutputStream& stream);

        static constexpr std::uint16_t fixedTime = 0x0000;
        static constexpr std::uint16_t fixedDate = 0x4221; // 2013-01-01

    private:
        std::vector<std::unique_ptr<DataEntry>> entries;

        JUCE_DECLARE_NON_COPYABLE (MemoryBasedZipBuilder)
    };

    /**
        Reads a ZIP archive from a stream: the entry table at construction,
        then the entries' bytes into memory, looked up by name.

        It never fails loudly: a damaged or foreign archive gives fewer or no
        entries, or entries whose bytes are empty or short, and the caller
        decides by the count and the sizes. How many bytes of an entry are
        kept is bounded (see uncompressAll), so a small archive cannot make
        it allocate without limit. Only running out of memory throws
        (std::bad_alloc).

        The end record is looked for only in the last 1,024 bytes. Entries are
        read through the central directory; the stream is read under a lock.
    */
    class MemoryBasedZipUncompressor
    {
    public:
        explicit MemoryBasedZipUncompressor (juce::InputStream& input);
        virtual ~MemoryBasedZipUncompressor();

        int getNumEntries() const noexcept { return (int) entries.size(); }

        /** The entry's name as text, a replacement mark for each stretch of
            its bytes that is not UTF-8 (a zero byte among them); empty for an
            index out of range. */
        juce::String getEntryName (int index) const;

        /** Reads every entry in table order into the name map, skipping names
            that end in '/'; a name already in the map keeps its first bytes.
            At most byteLimit (index) bytes of entry index are kept; without a
            limit function, at most defaultEntryLimit. */
        juce::Result uncompressAll (const std::function<size_t (int index)>& byteLimit = nullptr);

        /** The bytes stored under the name; empty when there are none. */
        const ByteVector& getData (const juce::String& name) const;

        /** What the central directory says of entry index. */
        struct EntryInfo
        {
            juce::String name;
            bool compressed = false;
            std::uint32_t compressedSize = 0;
            std::uint32_t uncompressedSize = 0;
            std::uint32_t headerOffset = 0;
            std::uint32_t checksum = 0; // CRC-32 of the uncompressed bytes
        };

        const EntryInfo& getEntry (int index) const { return entries[(size_t) index]; }

        /** Reads entry index whole into out and checks it: it must be no
            larger than maxBytes, inflate to exactly its recorded size (a
            stored entry: be exactly that size) and match its CRC-32. The
            recorded sizes are checked for being possible before anything is
            inflated, so an impossible size costs nothing; out is then made
            once at the recorded size, so a possible but false one costs no
            more than that. False when any of that fails. */
        bool readCheckedEntry (int index, size_t maxBytes, ByteVector& out);

        /** The most a deflate stream can grow its input by (a little above
            zlib's 1,032 to one), for the check above. */
        static constexpr std::uint64_t maxInflationRatio = 1040;

        static constexpr size_t defaultEntryLimit = 64 * 1024 * 1024;
        static constexpr juce::int64 endRecordSearchRange = 1024;

    private:
        using Entry = EntryInfo;

        void readEntryTable();
        bool readEntry (const Entry& entry, size_t limit, ByteVector& out);
        juce::int64 findEntryData (const Entry& entry);

        std::vector<Entry> entries;
        juce::CriticalSection inputLock;
        juce::InputStream& input;
        std::map<juce::String, ByteVector> uncompressed;

        JUCE_DECLARE_NON_COPYABLE (MemoryBasedZipUncompressor)
    };
}
