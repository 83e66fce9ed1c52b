#include "sequencer/files/FileFormats.h"

#include "sequencer/files/MemoryBasedZip.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace plavion_editor::q2150::data::file
{
    const ArchiveEntry wholeDeviceEntries[4] = {
        { "projects", sizeof (ProjectRecord) * numProjects },
        { "scales", sizeof (ScaleRecord) * numScales },
        { "controls", sizeof (ControlMappingRecord) * numControlMappings },
        { "global", sizeof (GlobalParameterSet) },
    };

    namespace
    {
        constexpr size_t fileBufferSize = 16384;

        /** An output stream into a std::vector, so that running out of
            memory throws instead of failing quietly. */
        class VectorOutputStream : public juce::OutputStream
        {
        public:
            explicit VectorOutputStream (std::vector<std::uint8_t>& target) : bytes (target) {}

            void flush() override {}
            bool setPosition (juce::int64) override { return false; }
            juce::int64 getPosition() override { return (juce::int64) bytes.size(); }

            bool write (const void* data, size_t size) override
            {
                const auto* from = static_cast<const std::uint8_t*> (data);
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
                case 0: return data.projects;
                case 1: return data.scales;
                case 2: return data.controlMappings;
                default: return data.globalParameters;
            }
        }

        /** Reads exactly size bytes; false when the stream has fewer. */
        bool readExactly (juce::InputStream& input, void* destination, size_t size)
        {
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
            default: return "file_error_file_contents";
        }
    }

    //==============================================================================
    int replaceFileWith (const juce::File& file, const void* bytes, size_t size)
    {
        if (file == juce::File() || file.isDirectory())
            return cannotOpen;

        // A hidden sibling, deleted again by its destructor unless it has
        // become the file.
        const juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
        {
            juce::FileOutputStream output (temporary.getFile(), fileBufferSize);
            if (output.failedToOpen())
                return cannotOpen;

            const bool written = size == 0 || output.write (bytes, size);
            output.flush();
            if (! written || output.getStatus().failed())
                return writeFailed;
        }

        // The stream's buffer can hide a short final write (a full disk):
        // the length on disk tells.
        if (temporary.getFile().getSize() != (juce::int64) size)
            return writeFailed;

        // rename() replaces the file in one step or not at all.
        std::error_code error;
        std::filesystem::rename (std::filesystem::path (temporary.getFile().getFullPathName().toStdString()),
                                 std::filesystem::path (file.getFullPathName().toStdString()),
                                 error);
        return error ? writeFailed : success;
    }

    //==============================================================================
    int makeWholeDeviceFile (const WholeDeviceData& source, std::vector<std::uint8_t>& fileBytes)
    {
        try
        {
            MemoryBasedZipBuilder builder;
            for (int i = 0; i < 4; ++i)
                builder.add (wholeDeviceEntries[i].name, destinationOf (source, i), wholeDeviceEntries[i].size,
                             wholeDeviceCompressionLevel);

            std::vector<std::uint8_t> archive;
            VectorOutputStream archiveStream (archive);
            if (! builder.writeToStream (archiveStream))
                return writeFailed;

            const auto header = FileHeader::make (FileKind::wholeDevice, archive.data(), archive.size());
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
        std::vector<std::uint8_t> bytes;
        const auto made = makeWholeDeviceFile (source, bytes);
        return made != success ? made : replaceFileWith (file, bytes.data(), bytes.size());
    }

    int unpackWholeDevice (juce::InputStream& archive, const WholeDeviceData& target)
    {
        try
        {
            MemoryBasedZipUncompressor zip (archive);
            if (zip.getNumEntries() != 4)
                return badContents;

            // No entry is inflated past what its position needs.
            if (zip.uncompressAll ([] (int index) { return wholeDeviceEntries[index].size; }).failed())
                return badContents;

            const ByteVector* blocks[4];
            for (int i = 0; i < 4; ++i)
            {
                blocks[i] = &zip.getData (zip.getEntryName (i));
                if (blocks[i]->size() < wholeDeviceEntries[i].size)
                    return badContents;
            }

            for (int i = 0; i < 4; ++i)
                std::memcpy (destinationOf (target, i), blocks[i]->data(), wholeDeviceEntries[i].size);

            return success;
        }
        catch (const std::bad_alloc&)
        {
            return outOfMemory;
        }
    }

    int readWholeDevice (juce::InputStream& input, const WholeDeviceData& target)
    {
        std::uint8_t header[FileHeader::size];
        if (! readExactly (input, header, sizeof (header)))
            return badContents;

        const auto bodySize = input.getTotalLength() - input.getPosition();
        if (bodySize < 0 || bodySize > maxWholeDeviceBodySize)
            return badContents;

        try
        {
            std::vector<std::uint8_t> body ((size_t) bodySize);
            if (! readExactly (input, body.data(), body.size()))
                return badContents;

            if (! FileHeader::digestMatches (header, body.data(), body.size()))
                return badContents;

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
        if (! file.existsAsFile())
            return cannotOpen;

        juce::FileInputStream input (file);
        if (! input.openedOk())
            return cannotOpen;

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

        try
        {
            std::vector<std::uint8_t> bytes (FileHeader::size + size);
            if (! readExactly (input, bytes.data(), bytes.size()))
                return badContents;

            if (! FileHeader::digestMatches (bytes.data(), bytes.data() + FileHeader::size, size))
                return badContents;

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
        if (! file.existsAsFile())
            return cannotOpen;

        juce::FileInputStream input (file);
        if (! input.openedOk())
            return cannotOpen;

        return readSingleItem (input, kind, record);
    }
}
