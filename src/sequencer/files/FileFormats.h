#pragma once

#include "sequencer/data/Records.h"
#include "sequencer/files/FileHeader.h"

#include <juce_core/juce_core.h>

/*
    The step sequencer's four file formats over any data, streams and files;
    Files.h binds them to the data container.

    Every routine returns one of the result codes and reports nothing itself.
    A read that fails changes nothing in its target. A write never destroys
    the file it replaces: the new file is written next to it under a
    temporary name and renamed over it only when it was written completely.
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

    /** Reads a whole-device archive: exactly four entries, taken by position
        whatever their names, each holding at least its record bytes (further
        bytes are ignored and never inflated). Nothing is copied unless all
        four are good. */
    int unpackWholeDevice (juce::InputStream& archive, const WholeDeviceData& target);

    /** The body size of a single-item file of that kind. */
    size_t singleItemSize (FileKind kind);

    int writeSingleItemFile (const juce::File& file, FileKind kind, const void* record);

    /** Reads the header and exactly the record's bytes (anything after them
        is ignored) and copies them into the record when the digest fits. */
    int readSingleItem (juce::InputStream& input, FileKind kind, void* record);
    int readSingleItemFile (const juce::File& file, FileKind kind, void* record);

    /** Replaces the file with the bytes, never losing the old one: cannotOpen
        when no file can be made next to it, writeFailed when the bytes could
        not all be written or the old file not be replaced. */
    int replaceFileWith (const juce::File& file, const void* bytes, size_t size);
}
