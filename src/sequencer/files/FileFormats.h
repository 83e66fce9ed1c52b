#pragma once

#include "sequencer/data/Records.h"
#include "sequencer/files/FileHeader.h"

#include <juce_core/juce_core.h>

/*
    The step sequencer's four file formats over any data, streams and files;
    Files.h binds them to the data container.

    Every routine returns one of the result codes and reports nothing itself.
    A read that fails changes nothing in its target, and opens only regular
    files (a named pipe, a socket, a device or a folder is cannotOpen,
    without waiting on it). A write never destroys the file it replaces
    (platform::saveFileAtomically: the old file stays until the new one is
    wholly on the disk; links and modes are kept).
*/
namespace plavion_editor::q2150::data::file
{
    enum ResultCode {
        success = 0,
        outOfMemory = 1,
        cannotOpen = 2,
        badContents = 3,
        writeFailed = 4,
    };

    /** The translation key of a code's message ("" for success). */
    const char* getResultKey (int code);

    /** Where the whole-device data comes from or goes to. */
    struct WholeDeviceData
    {
        ProjectRecord* projects; // numProjects
        ScaleRecord* scales; // numScales
        ControlMappingRecord* controlMappings; // numControlMappings, editor form
        GlobalParameterSet* globalParameters;
    };

    /** A whole device's records in memory of their own, for what reads or
        writes a whole-device file with no container at hand (a tool, a
        check of a file). 16 MB: make it on the heap, value-initialised. */
    struct WholeDeviceRecords
    {
        ProjectRecord projects[numProjects];
        ScaleRecord scales[numScales];
        ControlMappingRecord controlMappings[numControlMappings];
        GlobalParameterSet global;

        WholeDeviceData view() noexcept { return { projects, scales, controlMappings, &global }; }
    };

    /** The archive's entries, by position. */
    struct ArchiveEntry
    {
        const char* name;
        size_t size;
    };
    extern const ArchiveEntry wholeDeviceEntries[4];

    /** Compression level of the whole-device archive's entries. */
    constexpr int wholeDeviceCompressionLevel = 5;

    /** A whole-device body above this is refused as bad contents before it
        is read: the largest real one (every entry stored) is about 16 MB. */
    constexpr juce::int64 maxWholeDeviceBodySize = 32 * 1024 * 1024;

    /** Builds the bytes of a whole-device file. */
    int makeWholeDeviceFile (const WholeDeviceData& source, std::vector<std::uint8_t>& fileBytes);

    int writeWholeDeviceFile (const juce::File& file, const WholeDeviceData& source);

    /** Reads a whole-device file from the stream (header, then the body to
        the stream's end) and checks its digest before unpacking. */
    int readWholeDevice (juce::InputStream& input, const WholeDeviceData& target);
    int readWholeDeviceFile (const juce::File& file, const WholeDeviceData& target);

    /** Reads a whole-device archive: exactly four entries, taken by position,
        each carrying the name the writer gives it and holding at least its
        record bytes (further bytes, up to maxExtraEntryBytes, are ignored),
        each inflating to its recorded size and matching its CRC-32. Nothing
        is copied unless all four are good. */
    int unpackWholeDevice (juce::InputStream& archive, const WholeDeviceData& target);

    /** Bytes an entry may hold beyond its records (the factory image's
        scales hold six). */
    constexpr size_t maxExtraEntryBytes = 65536;

    /** Where one entry of an archive goes: its name, the bytes taken from
        it, and where they are copied. */
    struct ArchiveTarget
    {
        const char* name;
        size_t size;
        void* destination;
    };

    /** The whole-device archive's rules over any table of entries (the
        whole-device reader's, or a smaller one). */
    int unpackArchive (juce::InputStream& archive, const ArchiveTarget* targets, int numTargets);

    /** The body size of a single-item file of that kind. */
    size_t singleItemSize (FileKind kind);

    int writeSingleItemFile (const juce::File& file, FileKind kind, const void* record);

    /** Reads the header and exactly the record's bytes (anything after them
        is ignored) and copies them into the record when the digest fits. */
    int readSingleItem (juce::InputStream& input, FileKind kind, void* record);
    int readSingleItemFile (const juce::File& file, FileKind kind, void* record);

    /** Replaces the file with the bytes, never losing the old one: cannotOpen
        when no file can be made next to it (or a folder, a device, ... is in
        its place), writeFailed when the bytes could not all be written and
        flushed or the old file not be replaced. */
    int replaceFileWith (const juce::File& file, const void* bytes, size_t size);
}
