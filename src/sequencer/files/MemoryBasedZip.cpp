/*
 * Writes and reads ZIP archives through juce streams, using zlib raw deflate and CRC-32. The
 * builder keeps its entries until writeToStream. That method compresses each entry through
 * compressEntry into one reused OutputBuffer and writes its local header and bytes. It notes each
 * header's offset, sizes and checksum in the entry, then writes the central directory and end
 * record from those notes. The uncompressor reads the entry table once in its constructor, from
 * the end record and central directory. An entry's bytes are then found through its local header
 * and read either bounded by a limit (uncompressAll) or whole and checked against size and CRC
 * (readCheckedEntry), each such read holding inputLock.
 */
#include "sequencer/files/MemoryBasedZip.h"

#include "platform/OutsideText.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace plavion_editor::q2150::data::file
{
    namespace
    {
        // Record signatures, followed by the fixed sizes of the local header, central header and
        // end record; the sizes leave out the variable-length name, extra and comment fields that
        // follow each record.
        constexpr std::uint32_t localHeaderSignature = 0x04034b50;
        constexpr std::uint32_t centralHeaderSignature = 0x02014b50;
        constexpr std::uint32_t endRecordSignature = 0x06054b50;
        constexpr int localHeaderSize = 30;
        constexpr int centralHeaderSize = 46;
        constexpr int endRecordSize = 22;
        // Written into every header as version needed and version made by; the method field is 0
        // for stored entries and 8 for deflated ones.
        constexpr std::uint16_t versionNeeded = 10;
        constexpr std::uint16_t versionMadeBy = 20;
        constexpr std::uint16_t methodStored = 0;
        constexpr std::uint16_t methodDeflated = 8;
        // Size of the reads from the stream when inflating; the chunk buffer is never made larger
        // than the entry's compressed size.
        constexpr size_t inputChunkSize = 32768;

        // Little-endian, as every ZIP field is: bytes 0x34 0x12 read as 0x1234. Callers must make
        // sure the bytes lie inside their buffer.
        std::uint16_t readShort (const std::uint8_t* p) noexcept
        {
            return (std::uint16_t) (p[0] | (p[1] << 8));
        }

        std::uint32_t readInt (const std::uint8_t* p) noexcept
        {
            return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16) | ((std::uint32_t) p[3] << 24);
        }

        // juce::OutputStream's writeShort and writeInt write little-endian, matching readShort and
        // readInt; the casts keep the bit pattern of values above the signed range.
        bool writeShort (juce::OutputStream& out, std::uint16_t value) { return out.writeShort ((short) value); }
        bool writeInt (juce::OutputStream& out, std::uint32_t value) { return out.writeInt ((int) value); }

        /** A growable byte buffer that leaves new room uninitialised: the
            compressed bytes are written into it at once, and zero-filling
            (and faulting in) megabytes first cost more than the deflate. */
        class OutputBuffer
        {
        public:
            std::uint8_t* data() noexcept { return bytes.get(); }
            size_t size() const noexcept { return used; }
            size_t room() const noexcept { return capacity - used; }
            std::uint8_t* end() noexcept { return bytes.get() + used; }
            void clear() noexcept { used = 0; }
            void grow (size_t n) noexcept { used += n; }

            // Grows to at least twice the old capacity, so many small appends copy the bytes only
            // a logarithmic number of times. For example, with capacity 4096 all used, wanting 100
            // more gives 8192. Only the used bytes are copied, and the new room is left unfilled.
            void reserveMore (size_t wanted)
            {
                if (room() >= wanted)
                    return;
                const auto newCapacity = std::max (capacity * 2, used + wanted);
                std::unique_ptr<std::uint8_t[]> bigger (new std::uint8_t[newCapacity]);
                if (used > 0)
                    std::memcpy (bigger.get(), bytes.get(), used);
                bytes = std::move (bigger);
                capacity = newCapacity;
            }

            // memcpy is skipped for zero bytes because end() is null before anything has been
            // reserved.
            void append (const std::uint8_t* from, size_t n)
            {
                reserveMore (n);
                if (n > 0)
                    std::memcpy (end(), from, n);
                used += n;
            }

        private:
            std::unique_ptr<std::uint8_t[]> bytes;
            size_t capacity = 0, used = 0;
        };

        // Source bytes are copied into the reused chunk buffer in pieces of this size.
        constexpr size_t sourceChunkSize = 65536;

        /** Compresses (raw deflate, no zlib or gzip wrapper) or copies the
            bytes into out a chunk at a time, each chunk first copied into
            chunk, checksummed there and taken from there: the checksum is
            always of the bytes stored. */
        bool compressEntry (const std::uint8_t* source, size_t size, int level, OutputBuffer& out,
                            std::vector<std::uint8_t>& chunk, std::uint32_t& checksum)
        {
            // out is reused across entries, so the previous entry's bytes are dropped first; chunk
            // keeps its capacity.
            out.clear();
            chunk.resize (sourceChunkSize);
            // zlib's starting CRC value, so the sum covers exactly the bytes passed below.
            auto crc = ::crc32 (0L, nullptr, 0);

            z_stream stream {};
            // A level of 0 or less stores the bytes. Any positive level deflates, clamped into 1
            // to 9, so 12 deflates at 9. Negative window bits give raw deflate, as ZIP method 8
            // expects.
            const bool deflating = level >= 1;
            if (deflating && deflateInit2 (&stream, std::clamp (level, 1, 9), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;

            bool ok = true;
            size_t position = 0;

            // A do-while, so an empty entry still runs once: with size 0, n is 0 and last is true,
            // and deflate writes a finished empty stream rather than nothing.
            do
            {
                const auto n = std::min (sourceChunkSize, size - position);
                if (n > 0)
                    std::memcpy (chunk.data(), source + position, n);
                position += n;
                crc = ::crc32 (crc, chunk.data(), (uInt) n);

                // Stored entries append the chunk as it is; continue jumps to the loop condition,
                // which ends the loop once position reaches size.
                if (! deflating)
                {
                    out.append (chunk.data(), n);
                    continue;
                }

                const bool last = position == size;
                stream.next_in = chunk.data();
                stream.avail_in = (uInt) n;

                for (;;)
                {
                    // Reserves room for half the chunk or 4 KiB, whichever is more, before each
                    // deflate call; if deflate fills it, the loop comes round and reserves more.
                    // avail_out is a uInt, so very large room is capped.
                    out.reserveMore (std::max<size_t> (n / 2, 4096));
                    stream.next_out = out.end();
                    stream.avail_out = (uInt) std::min<size_t> (out.room(), std::numeric_limits<uInt>::max());
                    const auto before = stream.avail_out;
                    const int result = deflate (&stream, last ? Z_FINISH : Z_NO_FLUSH);
                    // The used count moves by exactly what deflate wrote, so out.size() stays
                    // equal to the compressed length.
                    out.grow (before - stream.avail_out);

                    if (result == Z_STREAM_END)
                        break;
                    // Z_BUF_ERROR only means no progress was possible on this call and is not
                    // fatal; any code other than Z_OK ends the entry as failed.
                    if (result != Z_OK && result != Z_BUF_ERROR)
                    {
                        ok = false;
                        break;
                    }
                    // While more input is to come, the inner loop stops once this chunk is
                    // consumed and deflate had room to spare, meaning it has nothing more to flush
                    // now. On the last chunk only Z_STREAM_END ends it.
                    if (! last && stream.avail_in == 0 && stream.avail_out > 0)
                        break;
                }
            } while (ok && position < size);

            // deflateEnd frees zlib's state on success and failure alike; stored entries never
            // initialised it.
            if (deflating)
                deflateEnd (&stream);

            checksum = (std::uint32_t) crc;
            return ok;
        }

        // Sizes and offsets are 32-bit fields in this format, and no ZIP64 records are written.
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

    // Only the pointer and size are kept; the stored name is always name here.
    void MemoryBasedZipBuilder::addView (const juce::String& name, const void* data, size_t size, int compressionLevel)
    {
        auto entry = std::make_unique<DataEntry>();
        entry->name = name;
        entry->view = static_cast<const std::uint8_t*> (data);
        entry->viewSize = size;
        entry->compressionLevel = compressionLevel;
        entry->storedName = name;
        entries.push_back (std::move (entry));
    }

    // Offsets are counted from archiveStart, so an archive written after other bytes in the stream
    // has offsets relative to its own first byte. The first pass fills each entry's
    // compressedSize, headerOffset and checksum, and the central directory pass reads them back.
    bool MemoryBasedZipBuilder::writeToStream (juce::OutputStream& stream)
    {
        const auto archiveStart = stream.getPosition();
        bool ok = true;

        // Writes the fields that follow the signature in both local and central headers, in the
        // same order. The method follows the entry's level the same way compressEntry does, so the
        // header matches the bytes written.
        auto writeHeaderFields = [&stream] (const DataEntry& entry, const juce::MemoryBlock& name) {
            bool written = writeShort (stream, versionNeeded);
            written = written && writeShort (stream, 0); // flags
            written = written && writeShort (stream, entry.compressionLevel >= 1 ? methodDeflated : methodStored);
            written = written && writeShort (stream, fixedTime);
            written = written && writeShort (stream, fixedDate);
            written = written && writeInt (stream, entry.checksum);
            written = written && writeInt (stream, entry.compressedSize);
            written = written && writeInt (stream, (std::uint32_t) (entry.view != nullptr ? entry.viewSize : entry.data.size()));
            written = written && writeShort (stream, (std::uint16_t) name.getSize());
            written = written && writeShort (stream, 0); // extra field length
            return written;
        };

        // The UTF-8 bytes of the stored name without the terminating zero, which sizeInBytes
        // counts.
        auto storedNameOf = [] (const DataEntry& entry) {
            const auto utf8 = entry.storedName.toUTF8();
            return juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1);
        };

        // One buffer for every entry's compressed bytes and one for the
        // source chunks, reused: no entry costs an allocation of its size.
        OutputBuffer compressed;
        std::vector<std::uint8_t> chunk;

        // A view entry reads from its given pointer, a copied entry from its own vector.
        for (auto& entry : entries)
        {
            const auto* source = entry->view != nullptr ? entry->view : entry->data.data();
            const auto size = entry->view != nullptr ? entry->viewSize : entry->data.size();

            // compressEntry writes the checksum straight into the entry. A false result returns at
            // once, leaving the archive only partly written.
            if (! compressEntry (source, size, entry->compressionLevel, compressed, chunk, entry->checksum))
                return false;

            const auto name = storedNameOf (*entry);
            const auto offset = stream.getPosition() - archiveStart;
            // Checked before any header is written: the size, compressed size and offset must fit
            // 32-bit fields, and the name must fit its 16-bit length.
            if (! fitsTheFormat (size) || ! fitsTheFormat (compressed.size()) || name.getSize() > 0xffff
                || offset < 0 || ! fitsTheFormat ((size_t) offset))
                return false;

            entry->compressedSize = (std::uint32_t) compressed.size();
            entry->headerOffset = (std::uint32_t) offset;

            // Short-circuits on the first refused write; later entries are still compressed but
            // write nothing more.
            ok = ok && writeInt (stream, localHeaderSignature) && writeHeaderFields (*entry, name)
                && stream.write (name.getData(), name.getSize())
                && (compressed.size() == 0 || stream.write (compressed.data(), compressed.size()));
        }

        // Second pass: every central header repeats the local fields, then adds the local header's
        // offset.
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

        // Entry counts are 16-bit fields in the end record.
        if (entries.size() > 0xffff)
            return false;

        // The entry count is written twice, once for this disk and once in total. The directory's
        // size follows, then its offset from archiveStart.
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
        // The table is read only here; a failure anywhere in it just leaves entries empty or
        // short.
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

        // A stream too short to hold even an end record has no entries.
        const auto length = input.getTotalLength();
        if (length < endRecordSize)
            return;

        // The last 1,024 bytes (or the whole stream when shorter) hold the
        // end record; it is looked for from the end backwards.
        const auto searchStart = std::max<juce::int64> (0, length - endRecordSearchRange);
        // For a 5,000-byte stream, searchStart is 3,976 and tail holds 1,024 bytes; for a 500-byte
        // stream, the whole stream is read.
        const auto tailSize = (size_t) (length - searchStart);
        ByteVector tail (tailSize);
        if (! input.setPosition (searchStart) || input.read (tail.data(), tail.size()) != (ssize_t) tail.size())
            return;

        const std::uint8_t* record = nullptr;
        // Scans backwards from the last position where a whole 22-byte record fits, so the match
        // nearest the end wins.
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

        // Offset 10 holds the total entry count, and offset 16 the directory's offset from the
        // stream's start.
        const int numEntries = readShort (record + 10);
        const auto directoryOffset = readInt (record + 16);
        // Offsets with the top bit set, or at or past the stream's end, are refused.
        if ((directoryOffset & 0x80000000u) != 0 || (juce::int64) directoryOffset >= length)
            return;

        // Everything from the directory to the end of the stream.
        ByteVector directory ((size_t) (length - directoryOffset));
        if (! input.setPosition (directoryOffset) || input.read (directory.data(), directory.size()) != (ssize_t) directory.size())
            return;

        size_t pos = 0;
        // Stops at the recorded count, or when the next fixed header would run past the bytes
        // read, whichever comes first.
        while ((int) entries.size() < numEntries && pos + centralHeaderSize <= directory.size())
        {
            const auto* header = directory.data() + pos;
            const size_t nameLength = readShort (header + 28);
            // A name running past the end ends the table with the entries read so far.
            if (pos + centralHeaderSize + nameLength > directory.size())
                break;

            Entry entry;
            // Another program wrote the name: not trusted to be UTF-8. A
            // zero byte in it is a mark too, so "projects\0" is not "projects".
            entry.name = platform::textFromOutsideBytes (header + centralHeaderSize, nameLength);
            // Any method other than 0 is treated as deflate.
            entry.compressed = readShort (header + 10) != 0;
            entry.compressedSize = readInt (header + 20);
            entry.uncompressedSize = readInt (header + 24);
            entry.headerOffset = readInt (header + 42);
            entry.checksum = readInt (header + 16);
            entries.push_back (entry);

            // Steps past the fixed header, the name, and the extra field and comment, whose
            // lengths sit at offsets 30 and 32.
            pos += centralHeaderSize + nameLength + readShort (header + 30) + readShort (header + 32);
        }
    }

    // Gives the stream position of an entry's data from its local header's own name and extra
    // lengths (offsets 26 and 28), which can differ from the central ones. Returns -1 when the
    // header cannot be read or its signature is wrong. Both callers hold inputLock.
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
        // With no local header the entry reads as empty but the call still succeeds, so
        // uncompressAll goes on to the next entry.
        if (dataStart < 0 || ! input.setPosition (dataStart))
            return true; // no valid local header: the entry reads as empty

        // The entry's data ends at its compressed size or the stream's end.
        const auto available = std::max<juce::int64> (0, input.getTotalLength() - dataStart);
        // compressedSize is trusted only as far as the stream reaches.
        auto remainingInput = (size_t) std::min<juce::int64> (entry.compressedSize, available);
        ByteVector chunk (std::min (remainingInput, inputChunkSize));

        if (! entry.compressed)
        {
            // Stored entries keep min(size, limit) bytes. A short read shrinks out to what came,
            // and a failed read (a negative count) shrinks it to nothing.
            out.resize (std::min (remainingInput, limit));
            if (! out.empty())
                out.resize ((size_t) std::max<ssize_t> (0, input.read (out.data(), out.size())));
            return true;
        }

        z_stream stream {};
        if (inflateInit2 (&stream, -MAX_WBITS) != Z_OK)
            return false;

        // Grow the output as the data comes, never past the limit: a small
        // entry claiming (or inflating to) a huge size costs no more than
        // what it really inflates to.
        // Started at a small guess and doubled as the data comes.
        const auto guess = (std::uint64_t) remainingInput * 4;
        // For 1,000 compressed bytes recording 50,000 uncompressed, guess is 4,000, so out starts
        // at 4,000. A recorded size of 100 starts it at 256 instead. The limit caps either.
        out.resize ((size_t) std::min<std::uint64_t> (limit, std::max<std::uint64_t> (256, std::min<std::uint64_t> (entry.uncompressedSize, guess))));

        size_t produced = 0;
        int result = Z_OK;

        // Ends at the stream's end, on an error, at the limit, or when input runs out; whatever
        // was produced is kept.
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

            // Doubles out when it is full, to at least 4 KiB and never past limit; once out
            // reaches limit, produced reaching it ends the loop.
            if (produced == out.size())
                out.resize (std::min (limit, std::max<size_t> (out.size() * 2, 4096)));

            stream.next_out = out.data() + produced;
            stream.avail_out = (uInt) std::min<size_t> (out.size() - produced, std::numeric_limits<uInt>::max());
            const auto before = stream.avail_out;
            result = inflate (&stream, Z_NO_FLUSH);
            produced += before - stream.avail_out;

            // Z_BUF_ERROR with all input consumed means zlib needs more, so the loop reads the
            // next chunk. With none left, the remainingInput check breaks out.
            if (result == Z_BUF_ERROR && stream.avail_in == 0)
                result = Z_OK; // needs more input
        }

        inflateEnd (&stream);
        // Trimmed to what was inflated; returns true even for a truncated or damaged stream.
        out.resize (produced);
        return true;
    }

    bool MemoryBasedZipUncompressor::readCheckedEntry (int index, size_t maxBytes, ByteVector& out)
    {
        out.clear();
        if (! juce::isPositiveAndBelow (index, getNumEntries()))
            return false;

        const auto& entry = entries[(size_t) index];
        const auto size = (size_t) entry.uncompressedSize;

        // A deflated entry recording 10 compressed bytes is refused before any read if its
        // recorded size is above 10,400. A stored entry must record equal sizes.
        if (size > maxBytes
            || (entry.compressed ? (std::uint64_t) size > (std::uint64_t) entry.compressedSize * maxInflationRatio
                                 : entry.compressedSize != entry.uncompressedSize))
            return false;

        const juce::ScopedLock sl (inputLock);

        const auto dataStart = findEntryData (entry);
        // The whole compressed length must lie in the stream after the data start.
        if (dataStart < 0 || ! input.setPosition (dataStart) || input.getTotalLength() - dataStart < (juce::int64) entry.compressedSize)
            return false;

        if (! entry.compressed)
        {
            out.resize (size);
            if (size > 0 && input.read (out.data(), size) != (ssize_t) size)
                return false;
        }
        else
        {
            z_stream stream {};
            if (inflateInit2 (&stream, -MAX_WBITS) != Z_OK)
                return false;

            // The output is made once, of the size the directory records:
            // that size was checked above against maxBytes and against the
            // most the compressed bytes can inflate to, so an archive that
            // lies costs no more than that, and a true one costs no growing
            // (copies, and pages faulted in and filled again and again).
            out.resize (size);

            ByteVector chunk (std::min<size_t> (entry.compressedSize, inputChunkSize));
            auto remainingInput = (size_t) entry.compressedSize;
            std::uint8_t none = 0; // zlib wants somewhere to write even for nothing
            // With size 0, out.data() may be null, so a one-byte dummy is given with avail_out 0.
            stream.next_out = out.empty() ? &none : out.data();
            stream.avail_out = (uInt) out.size();
            int result = Z_OK;

            // Inflate writes straight into the final buffer. When that buffer is full with input
            // left, inflate returns Z_BUF_ERROR, which ends the loop as not complete.
            while (result == Z_OK)
            {
                if (stream.avail_in == 0)
                {
                    if (remainingInput == 0)
                        break;
                    const auto got = input.read (chunk.data(), std::min (remainingInput, chunk.size()));
                    if (got <= 0)
                        break;
                    remainingInput -= (size_t) got;
                    stream.next_in = chunk.data();
                    stream.avail_in = (uInt) got;
                }

                result = inflate (&stream, Z_NO_FLUSH);
                if (result == Z_BUF_ERROR && stream.avail_in == 0)
                    result = Z_OK; // needs more input
            }

            // The stream must end exactly at the recorded size: one that
            // ends early, or would go on, is not what the directory says.
            const bool complete = result == Z_STREAM_END && stream.total_out == size;
            inflateEnd (&stream);
            if (! complete)
                return false;
        }

        // The CRC covers the bytes as returned; for an empty entry it is the CRC of nothing.
        const auto crc = ::crc32 (::crc32 (0L, nullptr, 0), out.data(), (uInt) out.size());
        return (std::uint32_t) crc == entry.checksum;
    }

    juce::Result MemoryBasedZipUncompressor::uncompressAll (const std::function<size_t (int)>& byteLimit)
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const auto& entry = entries[i];
            // Names ending in '/' are treated as directories, with no bytes to keep.
            if (entry.name.endsWithChar ('/'))
                continue;

            // i is the table index, the same one getEntryName and getEntry take.
            const auto limit = byteLimit != nullptr ? byteLimit ((int) i) : defaultEntryLimit;

            ByteVector bytes;
            // readEntry fails only when zlib cannot start inflating; a damaged entry still yields
            // its bytes so far.
            if (! readEntry (entry, limit, bytes))
                return juce::Result::fail ("Failed to open the zip file for reading");

            uncompressed.emplace (entry.name, std::move (bytes)); // the first of a name stays
        }

        return juce::Result::ok();
    }

    const ByteVector& MemoryBasedZipUncompressor::getData (const juce::String& name) const
    {
        // A static empty vector, so a missing name returns a reference that stays valid.
        static const ByteVector none;
        const auto found = uncompressed.find (name);
        return found != uncompressed.end() ? found->second : none;
    }
}
