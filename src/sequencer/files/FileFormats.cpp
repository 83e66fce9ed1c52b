/*
 * Packs the device's data into files and unpacks it back. A whole-device file is a FileHeader
 * followed by a zip archive of four entries, in the fixed order of wholeDeviceEntries, compressed
 * straight from the records into a growing vector; a single-item file is a header followed by one
 * record's raw bytes. Reading checks the header's digest over the body before anything is
 * unpacked, and in the archive case every entry is inflated into scratch buffers before any record
 * is overwritten. Each function returns one of the result codes, which getResultKey maps to a text
 * key; allocation failures become outOfMemory.
 */
#include "sequencer/files/FileFormats.h"

#include "platform/AtomicSave.h"
#include "platform/RegularFile.h"
#include "sequencer/files/MemoryBasedZip.h"

#include <cstring>
#include <new>

namespace plavion_editor::q2150::data::file
{
    // Entry sizes are the byte sizes of the record arrays; position i here pairs with case i of
    // destinationOf.
    const ArchiveEntry wholeDeviceEntries[4] = {
        { "projects", sizeof (ProjectRecord) * numProjects },
        { "scales", sizeof (ScaleRecord) * numScales },
        { "controls", sizeof (ControlMappingRecord) * numControlMappings },
        { "global", sizeof (GlobalParameterSet) },
    };

    namespace
    {
        /** An output stream into a std::vector, so that running out of
            memory throws instead of failing quietly. */
        class VectorOutputStream : public juce::OutputStream
        {
        public:
            explicit VectorOutputStream (std::vector<std::uint8_t>& target) : bytes (target) {}

            void flush() override {}
            // Seeking is refused; the stream only appends, and its position is the number of bytes
            // written so far.
            bool setPosition (juce::int64) override { return false; }
            juce::int64 getPosition() override { return (juce::int64) bytes.size(); }

            bool write (const void* data, size_t size) override
            {
                const auto* from = static_cast<const std::uint8_t*> (data);
                // A std::bad_alloc from the insert leaves this stream and reaches the callers'
                // catch blocks.
                bytes.insert (bytes.end(), from, from + size);
                return true;
            }

        private:
            std::vector<std::uint8_t>& bytes;
        };

        void* destinationOf (const WholeDeviceData& data, int position)
        {
            switch (position)
            {
                // Positions 0 to 2 are projects, scales and control mappings; any other position
                // falls to the global parameters.
                case 0: return data.projects;
                case 1: return data.scales;
                case 2: return data.controlMappings;
                default: return data.globalParameters;
            }
        }

        int codeOf (const platform::SaveResult& result)
        {
            // The error text is logged only on failure; a file that could not be opened is told
            // apart from any other write failure.
            if (result.wasOk())
                return success;

            juce::Logger::writeToLog (result.errorText);
            return result.couldNotOpen() ? cannotOpen : writeFailed;
        }

        /** The archive's bytes of a whole-device file: the entries are
            compressed from the data where it lies (copied a chunk at a time,
            see MemoryBasedZipBuilder::addView), into an archive that grows
            by doubling. */
        bool makeArchive (const WholeDeviceData& source, std::vector<std::uint8_t>& archive)
        {
            MemoryBasedZipBuilder builder;
            for (int i = 0; i < 4; ++i)
                builder.addView (wholeDeviceEntries[i].name, destinationOf (source, i), wholeDeviceEntries[i].size,
                                 wholeDeviceCompressionLevel);

            // Cleared first so the vector holds this archive alone.
            archive.clear();
            VectorOutputStream archiveStream (archive);
            return builder.writeToStream (archiveStream);
        }

        int openProblemCode (const platform::RegularFileInputStream& input)
        {
            juce::Logger::writeToLog (input.getErrorText());
            return cannotOpen;
        }

        /** Reads exactly size bytes; false when the stream has fewer. */
        bool readExactly (juce::InputStream& input, void* destination, size_t size)
        {
            // A zero size returns true without reading; a short read, or a failed one returning
            // -1, gives false.
            return size == 0 || input.read (destination, size) == (ssize_t) size;
        }
    }

    const char* getResultKey (int code)
    {
        switch (code)
        {
            case success: return "";
            case outOfMemory: return "error_memory";
            case cannotOpen: return "file_error_open";
            case badContents: return "file_error_file_contents";
            case writeFailed: return "file_error_write";
            // Unknown codes share the bad-contents key.
            default: return "file_error_file_contents";
        }
    }

    //==============================================================================
    int replaceFileWith (const juce::File& file, const void* bytes, size_t size)
    {
        return codeOf (platform::saveFileAtomically (file, bytes, size));
    }

    //==============================================================================
    int makeWholeDeviceFile (const WholeDeviceData& source, std::vector<std::uint8_t>& fileBytes)
    {
        try
        {
            std::vector<std::uint8_t> archive;
            if (! makeArchive (source, archive))
                return writeFailed;

            // The header is made over the finished archive bytes, so it can only be built once the
            // archive is complete.
            const auto header = FileHeader::make (FileKind::wholeDevice, archive.data(), archive.size());
            // assign replaces whatever fileBytes held; the header comes first and the archive
            // follows.
            fileBytes.assign (header.begin(), header.end());
            fileBytes.insert (fileBytes.end(), archive.begin(), archive.end());
            return success;
        }
        catch (const std::bad_alloc&)
        {
            return outOfMemory;
        }
    }

    int writeWholeDeviceFile (const juce::File& file, const WholeDeviceData& source)
    {
        try
        {
            std::vector<std::uint8_t> archive;
            if (! makeArchive (source, archive))
                return writeFailed;

            // The header and the archive go to the disk as they are, not
            // joined into a copy first.
            const auto header = FileHeader::make (FileKind::wholeDevice, archive.data(), archive.size());
            return codeOf (platform::saveFileAtomically (file, { { header.data(), header.size() }, { archive.data(), archive.size() } }));
        }
        catch (const std::bad_alloc&)
        {
            return outOfMemory;
        }
    }

    int unpackArchive (juce::InputStream& archive, const ArchiveTarget* targets, int numTargets)
    {
        try
        {
            MemoryBasedZipUncompressor zip (archive);
            // The entry count must match exactly, so an archive with a missing or extra entry is
            // refused.
            if (zip.getNumEntries() != numTargets)
                return badContents;

            // Everything the directory tells is checked before any entry is
            // inflated: the names the writer gives, by position, and sizes
            // that fit the records.
            for (int i = 0; i < numTargets; ++i)
            {
                const auto& entry = zip.getEntry (i);
                // Each entry may be at most maxExtraEntryBytes larger than its target, never
                // smaller: for a 100-byte target an entry of 99 bytes is refused.
                if (entry.name != targets[i].name || entry.uncompressedSize < targets[i].size
                    || entry.uncompressedSize > targets[i].size + maxExtraEntryBytes)
                    return badContents;
            }

            // Each entry is inflated into its own buffer, capped at the largest accepted size, so
            // a failure in any entry returns before a single target is written.
            std::vector<ByteVector> blocks ((size_t) numTargets);
            for (int i = 0; i < numTargets; ++i)
                if (! zip.readCheckedEntry (i, targets[i].size + maxExtraEntryBytes, blocks[(size_t) i]))
                    return badContents;

            // Only the target's size is copied, so extra bytes from a larger entry are dropped;
            // empty targets are skipped without touching their buffer.
            for (int i = 0; i < numTargets; ++i)
                if (targets[i].size > 0)
                    std::memcpy (targets[i].destination, blocks[(size_t) i].data(), targets[i].size);

            return success;
        }
        catch (const std::bad_alloc&)
        {
            return outOfMemory;
        }
    }

    int unpackWholeDevice (juce::InputStream& archive, const WholeDeviceData& target)
    {
        // The four targets are wholeDeviceEntries in order, each paired with its record array
        // through destinationOf.
        ArchiveTarget targets[4];
        for (int i = 0; i < 4; ++i)
            targets[i] = { wholeDeviceEntries[i].name, wholeDeviceEntries[i].size, destinationOf (target, i) };

        return unpackArchive (archive, targets, 4);
    }

    int readWholeDevice (juce::InputStream& input, const WholeDeviceData& target)
    {
        std::uint8_t header[FileHeader::size];
        // A stream shorter than the header is refused before its length is looked at.
        if (! readExactly (input, header, sizeof (header)))
            return badContents;

        // Everything after the header is the body; a stream that cannot tell its length reports
        // -1, making bodySize negative, so it is refused, as is a body above
        // maxWholeDeviceBodySize.
        const auto bodySize = input.getTotalLength() - input.getPosition();
        if (bodySize < 0 || bodySize > maxWholeDeviceBodySize)
            return badContents;

        try
        {
            std::vector<std::uint8_t> body ((size_t) bodySize);
            if (! readExactly (input, body.data(), body.size()))
                return badContents;

            // The digest is checked over the whole body before the archive is opened, so a damaged
            // file never reaches the unzipper.
            if (! FileHeader::digestMatches (header, body.data(), body.size()))
                return badContents;

            // The stream reads body in place without a copy; body outlives it within this block.
            juce::MemoryInputStream archive (body.data(), body.size(), false);
            return unpackWholeDevice (archive, target);
        }
        catch (const std::bad_alloc&)
        {
            return outOfMemory;
        }
    }

    int readWholeDeviceFile (const juce::File& file, const WholeDeviceData& target)
    {
        platform::RegularFileInputStream input (file);
        if (! input.openedOk())
            return openProblemCode (input);

        return readWholeDevice (input, target);
    }

    //==============================================================================
    size_t singleItemSize (FileKind kind)
    {
        switch (kind)
        {
            case FileKind::project: return sizeof (ProjectRecord);
            case FileKind::scale: return sizeof (ScaleRecord);
            case FileKind::controlMapping: return sizeof (ControlMappingRecord);
            // A whole-device file has no single record size; the 0 makes both single-item writers
            // and readers refuse it.
            case FileKind::wholeDevice: break;
        }
        return 0;
    }

    int writeSingleItemFile (const juce::File& file, FileKind kind, const void* record)
    {
        const auto size = singleItemSize (kind);
        if (size == 0)
            return writeFailed;

        try
        {
            // The record is copied first, so the digest and the bytes written
            // are of the same state.
            const auto* bytes = static_cast<const std::uint8_t*> (record);
            // Room for the header is reserved at the front and filled once the digest over the
            // copied record is known.
            std::vector<std::uint8_t> fileBytes (FileHeader::size);
            fileBytes.insert (fileBytes.end(), bytes, bytes + size);

            const auto header = FileHeader::make (kind, fileBytes.data() + FileHeader::size, size);
            std::copy (header.begin(), header.end(), fileBytes.begin());

            return replaceFileWith (file, fileBytes.data(), fileBytes.size());
        }
        catch (const std::bad_alloc&)
        {
            return outOfMemory;
        }
    }

    int readSingleItem (juce::InputStream& input, FileKind kind, void* record)
    {
        const auto size = singleItemSize (kind);
        if (size == 0)
            return badContents;

        // A stream that tells its length and is too short is refused
        // before the record's buffer is made.
        const auto length = input.getTotalLength();
        // A length of -1 means unknown and skips this check, leaving readExactly to catch a short
        // stream; the position is subtracted so bytes already consumed are not counted.
        if (length >= 0 && length - input.getPosition() < (juce::int64) (FileHeader::size + size))
            return badContents;

        try
        {
            std::vector<std::uint8_t> bytes (FileHeader::size + size);
            if (! readExactly (input, bytes.data(), bytes.size()))
                return badContents;

            if (! FileHeader::digestMatches (bytes.data(), bytes.data() + FileHeader::size, size))
                return badContents;

            // The caller's record is written only after the digest matches, so a failed read
            // leaves it as it was.
            std::memcpy (record, bytes.data() + FileHeader::size, size);
            return success;
        }
        catch (const std::bad_alloc&)
        {
            return outOfMemory;
        }
    }

    int readSingleItemFile (const juce::File& file, FileKind kind, void* record)
    {
        platform::RegularFileInputStream input (file);
        // Open failures are logged and reported as cannotOpen, distinct from the bad-contents
        // codes of the read itself.
        if (! input.openedOk())
            return openProblemCode (input);

        return readSingleItem (input, kind, record);
    }
}
