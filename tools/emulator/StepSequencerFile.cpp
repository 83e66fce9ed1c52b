/*
 * Reads the editor's whole-device file. It checks the header text, finds the ZIP archive's central
 * directory, and inflates the four entries with zlib. It then rebuilds the step sequencer memory
 * from them. Projects with their flagged patterns are copied as they stand, and scales with a note
 * enabled are copied too. Each editor mapping and the global parameter set are rewritten into the
 * device's layout on top of the factory blocks. All of this goes into a separate DeviceMemory,
 * which replaces the caller's only after every step has succeeded.
 */
#include "StepSequencerFile.h"

#include "StepSequencerMemory.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace emulator::stepSequencer
{

    namespace
    {

        using Bytes = std::vector<std::uint8_t>;

        // The archive starts right after this fixed header, and only its first 8 bytes are
        // examined.
        constexpr std::size_t headerSize = 256;

        // The editor's record sizes and the byte positions inside them.
        constexpr std::size_t projectRecordSize = 248388;
        // A record holds 48 melody presence flags from byte 4 and 16 rhythm flags from 52, then
        // the 512-byte project block at 68. Next come 48 melody patterns of 3104 bytes from 580,
        // which end at 149572, and 16 rhythm patterns of 6176 bytes, which end at 248388, the
        // record size.
        constexpr std::size_t projectBlockOffset = 68;
        constexpr std::size_t melodyFlagsOffset = 4;
        constexpr std::size_t rhythmFlagsOffset = 52;
        constexpr std::size_t melodyPatternsOffset = 580;
        constexpr std::size_t rhythmPatternsOffset = 149572;
        constexpr std::size_t editorMappingSize = 1540;
        constexpr std::size_t parameterSetSize = 504;

        // These are the minimum sizes of the four entries, in directory order. A longer entry is
        // accepted and its tail ignored.
        constexpr std::size_t entrySizes[] = { projectRecordSize * projectCount, scaleSize* scaleCount,
                                               editorMappingSize* mappingCount, parameterSetSize };

        /** No entry of a valid file inflates to more than this. */
        constexpr std::uint32_t maxEntrySize = 64u << 20;

        // Reads little-endian; the caller must keep at + 1 (at + 3 for read32) inside the buffer.
        std::uint32_t read16 (const Bytes& bytes, std::size_t at)
        {
            return static_cast<std::uint32_t> (bytes[at] | (bytes[at + 1] << 8));
        }

        std::uint32_t read32 (const Bytes& bytes, std::size_t at)
        {
            return read16 (bytes, at) | (read16 (bytes, at + 2) << 16);
        }

        struct Entry
        {
            std::uint32_t method = 0, compressedSize = 0, size = 0, localHeader = 0;
        };

        /** The entries of the central directory, in their order. */
        std::optional<std::vector<Entry>> readDirectory (const Bytes& zip, std::string& error)
        {
            constexpr std::uint32_t endSignature = 0x06054b50, directorySignature = 0x02014b50;

            if (zip.size() < 22)
                return error = "the archive is too short", std::nullopt;

            // The end record, searched backwards over the longest comment it may have.
            std::optional<std::size_t> end;
            // The end record is 22 bytes followed by a comment of up to 0xffff bytes, so it starts
            // no earlier than this. The scan runs from the last possible start down to here.
            const auto lowest = zip.size() > 22 + 0xffff ? zip.size() - 22 - 0xffff : 0;

            // The loop breaks on reaching lowest instead of testing at >= lowest, because at is
            // unsigned and lowest may be 0.
            for (auto at = zip.size() - 22;; --at)
            {
                if (read32 (zip, at) == endSignature)
                {
                    end = at;
                    break;
                }
                if (at == lowest)
                    break;
            }

            if (! end)
                return error = "no ZIP archive after the header", std::nullopt;

            // The entry count is at offset 10 and the directory start at offset 16 of the end
            // record, both within its 22 bytes.
            const auto count = read16 (zip, *end + 10);
            std::size_t at = read32 (zip, *end + 16);
            std::vector<Entry> entries;

            for (std::uint32_t i = 0; i < count; ++i)
            {
                // Each directory record is checked before it is read, so a count or start offset
                // that runs past the archive fails here.
                if (at + 46 > zip.size() || read32 (zip, at) != directorySignature)
                    return error = "the archive's directory is damaged", std::nullopt;

                Entry entry;
                entry.method = read16 (zip, at + 10);
                entry.compressedSize = read32 (zip, at + 20);
                entry.size = read32 (zip, at + 24);
                entry.localHeader = read32 (zip, at + 42);
                entries.push_back (entry);

                // A record is 46 fixed bytes followed by its name, extra field and comment, whose
                // lengths are stored at 28, 30 and 32.
                at += 46 + read16 (zip, at + 28) + read16 (zip, at + 30) + read16 (zip, at + 32);
            }

            return entries;
        }

        /** The entry's uncompressed bytes. */
        std::optional<Bytes> readEntry (const Bytes& zip, const Entry& entry, std::string& error)
        {
            constexpr std::uint32_t localSignature = 0x04034b50;
            const std::size_t header = entry.localHeader;

            if (header + 30 > zip.size() || read32 (zip, header) != localSignature)
                return error = "an entry's local header is missing", std::nullopt;

            // The data follows the 30-byte local header and the name and extra lengths stored in
            // that local header.
            const auto start = header + 30 + read16 (zip, header + 26) + read16 (zip, header + 28);

            // The test is written as zip.size() - start, not start + compressedSize, so the sum
            // cannot overflow. The size cap stops a damaged entry from allocating more than 64
            // MiB.
            if (start > zip.size() || zip.size() - start < entry.compressedSize || entry.size > maxEntrySize)
                return error = "an entry does not fit the archive", std::nullopt;

            const auto* data = zip.data() + start;

            // Method 0 means stored, so the bytes are copied as they are.
            if (entry.method == 0)
                return Bytes (data, data + entry.compressedSize);

            if (entry.method != 8)
                return error = "an entry uses an unknown compression", std::nullopt;

            Bytes out (entry.size);
            z_stream stream {};

            // Negative window bits make zlib read raw deflate data, without a zlib header.
            if (inflateInit2 (&stream, -MAX_WBITS) != Z_OK)
                return error = "zlib cannot inflate", std::nullopt;

            stream.next_in = const_cast<Bytef*> (data);
            stream.avail_in = entry.compressedSize;
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt> (out.size());

            // This is one call with the whole input and an output of exactly the declared size.
            // Anything short of Z_STREAM_END, or a different output count, rejects the entry.
            const auto result = inflate (&stream, Z_FINISH);
            const auto produced = stream.total_out;
            inflateEnd (&stream);

            if (result != Z_STREAM_END || produced != entry.size)
                return error = "an entry does not inflate to its size", std::nullopt;

            return out;
        }

        /** The editor's form of a mapping onto the device's: the three common
        bytes reversed, the value groups moved; what the editor does not
        carry stays. */
        void applyEditorMapping (const std::uint8_t* editor, DeviceMemory::Block& device)
        {
            // Knob entries use editor parts of 21 bytes and device entries of 30 bytes, both from
            // offset 4. For example, knob 2 reads editor bytes 46-66 into device bytes 64-84. The
            // first three bytes swap order and the other 18 copy straight; the device's last 9
            // bytes keep their factory values.
            for (int knob = 0; knob < 16; ++knob)
            {
                const auto* part = editor + 4 + 21 * knob;
                auto* entry = device.data() + 4 + 30 * knob;
                entry[0] = part[2];
                entry[1] = part[1];
                entry[2] = part[0];
                std::memcpy (entry + 3, part + 3, 18);
            }

            // Track key and pad entries use editor parts of 17 bytes, with item 16 at editor
            // offset 340, and device entries of 23 bytes from 484. Device byte 10 is skipped, so
            // its factory FF stays, and editor bytes 10-16 land in device bytes 11-17.
            for (int item = 16; item < 84; ++item)
            {
                const auto* part = editor + 17 * (item + 4);
                auto* entry = device.data() + 484 + 23 * (item - 16);
                entry[0] = part[2];
                entry[1] = part[1];
                entry[2] = part[0];
                std::memcpy (entry + 3, part + 3, 7);
                std::memcpy (entry + 11, part + 10, 7);
            }
        }

        /** The device byte of a global parameter; -1 for the non-parameter ids
        and the three flags that share byte 485. */
        int globalDeviceByte (int id)
        {
            // clang-format off
            static constexpr int globSection[26] = { 27, 4, 5, 6, 7, 8, 9, 12, 13, 14, 18, 19, 20, 21, 29, 23,
                                                     28, 24, 25, 10, 11, 15, 16, 17, 26, 22 };
            // clang-format on

            if (id < 26)
                return globSection[id];

            // For example, id 43 is section 1 (GL B), position 1, so its device byte is 52 + 32 +
            // 1 = 85.
            if (id < 74) // GL A, GL B, GL C: 16 ids each, positions 5 and 8 are no parameters
            {
                const int section = (id - 26) / 16, position = (id - 26) % 16;
                return position == 5 || position == 8 ? -1 : 52 + 32 * section + position;
            }

            if (id < 83)
                return 148 + id - 74; // GL D

            // These are 80 ids, five per GLS section, with sections 19 bytes apart from 180. For
            // example, id 90 is section 1, position 2, which is byte 201.
            if (id < 163)
                return 180 + 19 * ((id - 83) / 5) + (id - 83) % 5; // GLS0-GLSF

            // Ids 164-166 return -1 here because the caller packs them together into byte 485.
            return id == 163 ? 484 : id == 167 ? 486
                                               : -1;
        }

        void applyEditorGlobals (const std::uint8_t* set, DeviceMemory::Block& block)
        {
            // The set holds three bytes per id, and the value is the third. For example, id 10's
            // value is at byte 32.
            auto value = [set] (int id) { return set[3 * id + 2]; };

            for (int id = 0; id < 168; ++id)
                if (const int at = globalDeviceByte (id); at >= 0)
                    block[static_cast<std::size_t> (at)] = value (id);

            // Flag ids 164, 165 and 166 become bits 0, 1 and 2 of byte 485, and their other bits
            // are dropped.
            block[485] = static_cast<std::uint8_t> ((value (164) & 1) | (value (165) & 1) << 1 | (value (166) & 1) << 2);
        }

        void applyProjects (const Bytes& records, DeviceMemory& memory)
        {
            for (int project = 0; project < projectCount; ++project)
            {
                const auto* record = records.data() + projectRecordSize * static_cast<std::size_t> (project);

                // A zero first byte marks an empty project slot, which gets no block, so its
                // patterns are not read either.
                if (record[0] == 0)
                    continue;

                auto copy = [record] (std::size_t offset, int size) {
                    return DeviceMemory::Block (record + offset, record + offset + static_cast<std::size_t> (size));
                };

                memory.setBlock (projectBlock (project), copy (projectBlockOffset, projectBlockSize));

                // Flag indices run track by track, 16 per track, so index 20 is track 1, pattern
                // 4.
                for (int index = 0; index < melodyTrackCount * patternsPerTrack; ++index)
                    if (record[melodyFlagsOffset + static_cast<std::size_t> (index)] != 0)
                        memory.setBlock (melodyPatternBlock (project, index / 16, index % 16),
                                         copy (melodyPatternsOffset + melodyPatternSize * static_cast<std::size_t> (index),
                                               melodyPatternSize));

                for (int index = 0; index < rhythmPatternCount; ++index)
                    if (record[rhythmFlagsOffset + static_cast<std::size_t> (index)] != 0)
                        memory.setBlock (rhythmPatternBlock (project, index),
                                         copy (rhythmPatternsOffset + rhythmPatternSize * static_cast<std::size_t> (index),
                                               rhythmPatternSize));
            }
        }

        void applyScales (const Bytes& scales, DeviceMemory& memory)
        {
            for (int scale = 0; scale < scaleCount; ++scale)
            {
                const auto* bytes = scales.data() + scaleSize * scale;
                bool used = false;

                // A scale counts as used when any of the 12 bytes at even offsets 12-34 is
                // non-zero.
                for (int note = 0; note < 12; ++note)
                    used = used || bytes[12 + 2 * note] != 0;

                if (used)
                    memory.setBlock (scaleBlock (scale), DeviceMemory::Block (bytes, bytes + scaleSize));
            }
        }

    } // namespace

    std::string loadWholeDeviceImage (const std::vector<std::uint8_t>& file, DeviceMemory& memory)
    {
        if (file.size() < headerSize || std::memcmp (file.data(), "OSTR ALL", 8) != 0)
            return "not a whole-device file (no \"OSTR ALL\" header)";

        // This copy drops the header, so the offsets the archive stores count from the copy's
        // first byte.
        const Bytes zip (file.begin() + headerSize, file.end());
        std::string error;
        const auto entries = readDirectory (zip, error);

        if (! entries)
            return error;

        // Exactly four entries are required, so a file with extra entries is rejected as well.
        if (entries->size() != 4)
            return "the archive holds " + std::to_string (entries->size()) + " entries instead of 4";

        std::vector<Bytes> contents;

        for (std::size_t i = 0; i < 4; ++i)
        {
            auto bytes = readEntry (zip, (*entries)[i], error);

            if (! bytes)
                return error;

            if (bytes->size() < entrySizes[i])
                return "entry " + std::to_string (i) + " is too short";

            contents.push_back (std::move (*bytes));
        }

        // Built aside, so a file that fails leaves the memory as it was.
        DeviceMemory loaded;
        // This supplies the factory mappings and global block, which the loops below then replace
        // with the file's versions.
        resetMemory (loaded);
        applyProjects (contents[0], loaded);
        applyScales (contents[1], loaded);

        for (int mapping = 0; mapping < mappingCount; ++mapping)
        {
            auto device = makeFactoryMapping();
            applyEditorMapping (contents[2].data() + editorMappingSize * static_cast<std::size_t> (mapping), device);
            loaded.setBlock (mappingBlock (mapping), std::move (device));
        }

        auto global = makeFactoryGlobalBlock();
        applyEditorGlobals (contents[3].data(), global);
        loaded.setBlock (globalBlock, std::move (global));

        memory = std::move (loaded);
        return {};
    }

    std::string loadWholeDeviceFile (const std::string& path, DeviceMemory& memory)
    {
        std::ifstream stream (path, std::ios::binary);

        if (! stream)
            return "cannot open \"" + path + "\"";

        // The extra parentheses keep this a variable definition rather than a function
        // declaration.
        const Bytes file ((std::istreambuf_iterator<char> (stream)), std::istreambuf_iterator<char>());

        if (auto error = loadWholeDeviceImage (file, memory); ! error.empty())
            return "\"" + path + "\": " + error;

        return {};
    }

} // namespace emulator::stepSequencer
