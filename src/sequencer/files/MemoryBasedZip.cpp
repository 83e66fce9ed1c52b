#include "sequencer/files/MemoryBasedZip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace plavion_editor::q2150::data::file
{
    namespace
    {
        constexpr std::uint32_t localHeaderSignature = 0x04034b50;
        constexpr std::uint32_t centralHeaderSignature = 0x02014b50;
        constexpr std::uint32_t endRecordSignature = 0x06054b50;
        constexpr int localHeaderSize = 30;
        constexpr int centralHeaderSize = 46;
        constexpr int endRecordSize = 22;
        constexpr std::uint16_t versionNeeded = 10;
        constexpr std::uint16_t versionMadeBy = 20;
        constexpr std::uint16_t methodStored = 0;
        constexpr std::uint16_t methodDeflated = 8;
        constexpr size_t inputChunkSize = 32768;

        std::uint16_t readShort (const std::uint8_t* p) noexcept
        {
            return (std::uint16_t) (p[0] | (p[1] << 8));
        }

        std::uint32_t readInt (const std::uint8_t* p) noexcept
        {
            return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16) | ((std::uint32_t) p[3] << 24);
        }

        bool writeShort (juce::OutputStream& out, std::uint16_t value) { return out.writeShort ((short) value); }
        bool writeInt (juce::OutputStream& out, std::uint32_t value) { return out.writeInt ((int) value); }

        std::uint32_t crc32Of (const ByteVector& bytes)
        {
            // zlib takes at most 4 GB per call; the entries are far smaller.
            auto crc = ::crc32 (0L, nullptr, 0);
            crc = ::crc32 (crc, bytes.data(), (uInt) bytes.size());
            return (std::uint32_t) crc;
        }

        /** Raw deflate (no zlib or gzip wrapper) of the whole block. */
        bool deflateRaw (const ByteVector& source, int level, ByteVector& out)
        {
            z_stream stream {};
            if (deflateInit2 (&stream, std::clamp (level, 1, 9), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;

            out.resize (deflateBound (&stream, (uLong) source.size()));
            stream.next_in = const_cast<Bytef*> (source.data());
            stream.avail_in = (uInt) source.size();
            stream.next_out = out.data();
            stream.avail_out = (uInt) out.size();

            const int result = deflate (&stream, Z_FINISH);
            out.resize (stream.total_out);
            deflateEnd (&stream);
            return result == Z_STREAM_END;
        }

        bool fitsTheFormat (size_t size) noexcept { return size <= std::numeric_limits<std::uint32_t>::max(); }
    }

    //==============================================================================
    MemoryBasedZipBuilder::MemoryBasedZipBuilder() = default;
    MemoryBasedZipBuilder::~MemoryBasedZipBuilder() = default;

    void MemoryBasedZipBuilder::add (const juce::String& name, const void* data, size_t size, int compressionLevel,
                                     const juce::String& storedName)
    {
        auto entry = std::make_unique<DataEntry>();
        entry->name = name;
        const auto* bytes = static_cast<const std::uint8_t*> (data);
        entry->data.assign (bytes, bytes + size);
        entry->compressionLevel = compressionLevel;
        entry->storedName = storedName.isEmpty() ? name : storedName;
        entries.push_back (std::move (entry));
    }

    bool MemoryBasedZipBuilder::writeToStream (juce::OutputStream& stream)
    {
        const auto archiveStart = stream.getPosition();
        bool ok = true;

        auto writeHeaderFields = [&stream] (const DataEntry& entry, const juce::MemoryBlock& name) {
            bool written = writeShort (stream, versionNeeded);
            written = written && writeShort (stream, 0); // flags
            written = written && writeShort (stream, entry.compressionLevel >= 1 ? methodDeflated : methodStored);
            written = written && writeShort (stream, fixedTime);
            written = written && writeShort (stream, fixedDate);
            written = written && writeInt (stream, entry.checksum);
            written = written && writeInt (stream, entry.compressedSize);
            written = written && writeInt (stream, (std::uint32_t) entry.data.size());
            written = written && writeShort (stream, (std::uint16_t) name.getSize());
            written = written && writeShort (stream, 0); // extra field length
            return written;
        };

        auto storedNameOf = [] (const DataEntry& entry) {
            const auto utf8 = entry.storedName.toUTF8();
            return juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1);
        };

        for (auto& entry : entries)
        {
            ByteVector compressed;
            if (entry->compressionLevel >= 1)
            {
                if (! deflateRaw (entry->data, entry->compressionLevel, compressed))
                    return false;
            }
            else
            {
                compressed = entry->data;
            }

            const auto name = storedNameOf (*entry);
            const auto offset = stream.getPosition() - archiveStart;
            if (! fitsTheFormat (entry->data.size()) || ! fitsTheFormat (compressed.size()) || name.getSize() > 0xffff
                || offset < 0 || ! fitsTheFormat ((size_t) offset))
                return false;

            entry->checksum = crc32Of (entry->data);
            entry->compressedSize = (std::uint32_t) compressed.size();
            entry->headerOffset = (std::uint32_t) offset;

            ok = ok && writeInt (stream, localHeaderSignature) && writeHeaderFields (*entry, name)
                && stream.write (name.getData(), name.getSize())
                && (compressed.empty() || stream.write (compressed.data(), compressed.size()));
        }

        const auto directoryStart = stream.getPosition();
        for (auto& entry : entries)
        {
            const auto name = storedNameOf (*entry);
            ok = ok && writeInt (stream, centralHeaderSignature) && writeShort (stream, versionMadeBy)
                && writeHeaderFields (*entry, name)
                && writeShort (stream, 0) // comment length
                && writeShort (stream, 0) // disk number
                && writeShort (stream, 0) // internal attributes
                && writeInt (stream, 0) // external attributes
                && writeInt (stream, entry->headerOffset)
                && stream.write (name.getData(), name.getSize());
        }
        const auto directoryEnd = stream.getPosition();

        if (entries.size() > 0xffff)
            return false;

        ok = ok && writeInt (stream, endRecordSignature)
            && writeShort (stream, 0) // this disk
            && writeShort (stream, 0) // disk of the directory
            && writeShort (stream, (std::uint16_t) entries.size())
            && writeShort (stream, (std::uint16_t) entries.size())
            && writeInt (stream, (std::uint32_t) (directoryEnd - directoryStart))
            && writeInt (stream, (std::uint32_t) (directoryStart - archiveStart))
            && writeShort (stream, 0); // comment length

        return ok;
    }

    //==============================================================================
    MemoryBasedZipUncompressor::MemoryBasedZipUncompressor (juce::InputStream& inputToUse)
        : input (inputToUse)
    {
        readEntryTable();
    }

    MemoryBasedZipUncompressor::~MemoryBasedZipUncompressor() = default;

    juce::String MemoryBasedZipUncompressor::getEntryName (int index) const
    {
        return juce::isPositiveAndBelow (index, getNumEntries()) ? entries[(size_t) index].name : juce::String();
    }

    void MemoryBasedZipUncompressor::readEntryTable()
    {
        const juce::ScopedLock sl (inputLock);

        const auto length = input.getTotalLength();
        if (length < endRecordSize)
            return;

        // The last 1,024 bytes (or the whole stream when shorter) hold the
        // end record; it is looked for from the end backwards.
        const auto searchStart = std::max<juce::int64> (0, length - endRecordSearchRange);
        const auto tailSize = (size_t) (length - searchStart);
        ByteVector tail (tailSize);
        if (! input.setPosition (searchStart) || input.read (tail.data(), tail.size()) != (ssize_t) tail.size())
            return;

        const std::uint8_t* record = nullptr;
        for (auto pos = (juce::int64) tailSize - endRecordSize; pos >= 0; --pos)
        {
            if (readInt (tail.data() + pos) == endRecordSignature)
            {
                record = tail.data() + pos;
                break;
            }
        }

        if (record == nullptr)
            return;

        const int numEntries = readShort (record + 10);
        const auto directoryOffset = readInt (record + 16);
        if ((directoryOffset & 0x80000000u) != 0 || (juce::int64) directoryOffset >= length)
            return;

        // Everything from the directory to the end of the stream.
        ByteVector directory ((size_t) (length - directoryOffset));
        if (! input.setPosition (directoryOffset) || input.read (directory.data(), directory.size()) != (ssize_t) directory.size())
            return;

        size_t pos = 0;
        while ((int) entries.size() < numEntries && pos + centralHeaderSize <= directory.size())
        {
            const auto* header = directory.data() + pos;
            const size_t nameLength = readShort (header + 28);
            if (pos + centralHeaderSize + nameLength > directory.size())
                break;

            Entry entry;
            entry.name = juce::String::fromUTF8 (reinterpret_cast<const char*> (header + centralHeaderSize), (int) nameLength);
            entry.compressed = readShort (header + 10) != 0;
            entry.compressedSize = readInt (header + 20);
            entry.uncompressedSize = readInt (header + 24);
            entry.headerOffset = readInt (header + 42);
            entries.push_back (entry);

            pos += centralHeaderSize + nameLength + readShort (header + 30) + readShort (header + 32);
        }
    }

    juce::int64 MemoryBasedZipUncompressor::findEntryData (const Entry& entry)
    {
        std::uint8_t header[localHeaderSize];
        if (! input.setPosition (entry.headerOffset) || input.read (header, (size_t) localHeaderSize) != localHeaderSize
            || readInt (header) != localHeaderSignature)
            return -1;

        return (juce::int64) entry.headerOffset + localHeaderSize + readShort (header + 26) + readShort (header + 28);
    }

    bool MemoryBasedZipUncompressor::readEntry (const Entry& entry, size_t limit, ByteVector& out)
    {
        out.clear();

        const juce::ScopedLock sl (inputLock);

        const auto dataStart = findEntryData (entry);
        if (dataStart < 0 || ! input.setPosition (dataStart))
            return true; // no valid local header: the entry reads as empty

        // The entry's data ends at its compressed size or the stream's end.
        const auto available = std::max<juce::int64> (0, input.getTotalLength() - dataStart);
        auto remainingInput = (size_t) std::min<juce::int64> (entry.compressedSize, available);
        ByteVector chunk (std::min (remainingInput, inputChunkSize));

        if (! entry.compressed)
        {
            out.resize (std::min (remainingInput, limit));
            if (! out.empty())
                out.resize ((size_t) std::max<ssize_t> (0, input.read (out.data(), out.size())));
            return true;
        }

        z_stream stream {};
        if (inflateInit2 (&stream, -MAX_WBITS) != Z_OK)
            return false;

        // Grow the output as the data comes, never past the limit: a small
        // entry claiming (or inflating to) a huge size costs no more than that.
        out.resize (std::min<size_t> (limit, std::max<size_t> (entry.uncompressedSize, 4096)));

        size_t produced = 0;
        int result = Z_OK;

        while (result == Z_OK && produced < limit)
        {
            if (stream.avail_in == 0)
            {
                if (remainingInput == 0)
                    break;

                const auto wanted = std::min (remainingInput, chunk.size());
                const auto got = input.read (chunk.data(), wanted);
                if (got <= 0)
                    break;

                remainingInput -= (size_t) got;
                stream.next_in = chunk.data();
                stream.avail_in = (uInt) got;
            }

            if (produced == out.size())
                out.resize (std::min (limit, std::max<size_t> (out.size() * 2, 4096)));

            stream.next_out = out.data() + produced;
            stream.avail_out = (uInt) std::min<size_t> (out.size() - produced, std::numeric_limits<uInt>::max());
            const auto before = stream.avail_out;
            result = inflate (&stream, Z_NO_FLUSH);
            produced += before - stream.avail_out;

            if (result == Z_BUF_ERROR && stream.avail_in == 0)
                result = Z_OK; // needs more input
        }

        inflateEnd (&stream);
        out.resize (produced);
        return true;
    }

    juce::Result MemoryBasedZipUncompressor::uncompressAll (const std::function<size_t (int)>& byteLimit)
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const auto& entry = entries[i];
            if (entry.name.endsWithChar ('/'))
                continue;

            const auto limit = byteLimit != nullptr ? byteLimit ((int) i) : defaultEntryLimit;

            ByteVector bytes;
            if (! readEntry (entry, limit, bytes))
                return juce::Result::fail ("Failed to open the zip file for reading");

            uncompressed.emplace (entry.name, std::move (bytes)); // the first of a name stays
        }

        return juce::Result::ok();
    }

    const ByteVector& MemoryBasedZipUncompressor::getData (const juce::String& name) const
    {
        static const ByteVector none;
        const auto found = uncompressed.find (name);
        return found != uncompressed.end() ? found->second : none;
    }
}
