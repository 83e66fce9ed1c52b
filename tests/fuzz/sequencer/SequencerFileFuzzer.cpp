// Feeds arbitrary bytes to the step sequencer's file readers: the
// whole-device file (header and digest, then the ZIP archive), the archive
// reader on its own, and the three single-item readers. Whatever they are
// given, they must answer a result code without reading or writing outside
// their buffers, and never keep more of an entry than asked for.
//
// The digest check would stop almost every input before the archive reader,
// so each input is also read once more behind a header whose digest fits.
// The real archive's entries are megabytes, which no small input can fill:
// the same rules also run over a table of small entries of the seeds' sizes,
// so that inputs reach the checksums and the copy. Everything each run
// does depends on its input: the buffers are made once.
//
// Every name read (the projects' and the scales', the archive's entry
// names) becomes text as the editor shows it, and must be text.

#include "../SequencerNames.h"
#include "sequencer/files/FileFormats.h"
#include "sequencer/files/MemoryBasedZip.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data::file;

namespace
{
    using AllData = WholeDeviceRecords;

    // The seeds' entry sizes (see run-fuzz.sh).
    constexpr size_t smallSizes[4] = { 300, 216, 40, 200 };

    struct SmallData
    {
        std::uint8_t blocks[4][300];
        std::uint8_t before[4][300];
    };

    void checkCode (int code)
    {
        if (code < success || code > writeFailed)
            std::abort();
    }

    std::vector<std::uint8_t> withFittingHeader (FileKind kind, const std::uint8_t* body, size_t size)
    {
        const auto header = FileHeader::make (kind, body, size);
        std::vector<std::uint8_t> file (header.begin(), header.end());
        file.insert (file.end(), body, body + size);
        return file;
    }

    int readWhole (const std::vector<std::uint8_t>& file, AllData& target)
    {
        juce::MemoryInputStream input (file.data(), file.size(), false);
        return readWholeDevice (input, target.view());
    }

    void showNames (const AllData& data)
    {
        for (const auto& project : data.projects)
            showName (project);
        for (const auto& scale : data.scales)
            showName (scale);
    }

    /** The small entries as the whole-device records they stand for: the
        projects' entry begins with the first project (its name among its
        first 300 bytes), the scales' entry is the six scales. */
    void showNames (const SmallData& small)
    {
        static auto* project = new ProjectRecord(); // 248 KB, made once
        std::memcpy (project->bytes, small.blocks[0], smallSizes[0]);
        showName (*project);

        static_assert (sizeof (ScaleRecord) * numScales <= smallSizes[1]);
        ScaleRecord scales[numScales];
        std::memcpy (scales, small.blocks[1], sizeof (scales));
        for (const auto& scale : scales)
            showName (scale);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto* target = new AllData(); // 16 MB, made once
    static auto* small = new SmallData();

    // The parsers read exactly the given range: a copy of its own size makes
    // any read past the end a heap overflow that ASan reports.
    const std::vector<std::uint8_t> input (data, data + size);

    // What a read stored is shown, as the editor shows it after a read.
    bool wholeRead = false;
    auto read = [&wholeRead] (int code) {
        checkCode (code);
        wholeRead = wholeRead || code == success;
    };

    read (readWhole (input, *target));
    read (readWhole (withFittingHeader (FileKind::wholeDevice, input.data(), input.size()), *target));

    {
        juce::MemoryInputStream archive (input.data(), input.size(), false);
        read (unpackWholeDevice (archive, target->view()));
    }
    if (wholeRead)
        showNames (*target);

    // The same rules over small entries: a refused archive copies nothing.
    {
        ArchiveTarget targets[4];
        for (int i = 0; i < 4; ++i)
            targets[i] = { wholeDeviceEntries[i].name, smallSizes[i], small->blocks[i] };

        std::memcpy (small->before, small->blocks, sizeof (small->blocks));
        juce::MemoryInputStream archive (input.data(), input.size(), false);
        const auto code = unpackArchive (archive, targets, 4);
        checkCode (code);
        if (code != success && std::memcmp (small->before, small->blocks, sizeof (small->blocks)) != 0)
            std::abort();
        if (code == success)
            showNames (*small);
    }

    // The archive reader alone, with a small bound on every entry (an
    // archive of a few kilobytes can list a hundred entries over the same
    // bytes: a large bound would make each run zero megabytes).
    {
        juce::MemoryInputStream archive (input.data(), input.size(), false);
        MemoryBasedZipUncompressor zip (archive);
        constexpr size_t bound = 16384;
        zip.uncompressAll ([] (int) { return bound; });
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            const auto name = zip.getEntryName (i);
            require (platform::isWellFormedText (name.toRawUTF8(), name.getNumBytesAsUTF8()), "an entry's name is text");
            if (zip.getData (name).size() > bound)
                std::abort();

            ByteVector checked;
            if (i < 8 && zip.readCheckedEntry (i, bound, checked) && checked.size() != zip.getEntry (i).uncompressedSize)
                std::abort();
        }
    }

    // Single items: the bytes as a file, and as a record behind a fitting header.
    const struct
    {
        FileKind kind;
        void* record;
    } items[] = {
        { FileKind::project, target->projects },
        { FileKind::scale, target->scales },
        { FileKind::controlMapping, target->controlMappings },
    };
    for (const auto& item : items)
    {
        juce::MemoryInputStream raw (input.data(), input.size(), false);
        checkCode (readSingleItem (raw, item.kind, item.record));

        const auto file = withFittingHeader (item.kind, input.data(), std::min (input.size(), singleItemSize (item.kind)));
        juce::MemoryInputStream fitted (file.data(), file.size(), false);
        const auto code = readSingleItem (fitted, item.kind, item.record);
        checkCode (code);
        if ((code == success) != (input.size() >= singleItemSize (item.kind)))
            std::abort();
    }

    // The single items read land in the first record of their kind.
    showName (target->projects[0]);
    showName (target->scales[0]);
    return 0;
}
