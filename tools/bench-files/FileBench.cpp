// How long saving and opening a step-sequencer device file (".ostr") take,
// each beside its floor: the work no save or open can do without.
//
// Saving a full device: the floor is deflating the same four blocks at the
// same level plus the SHA-256 of the archive. The save is timed twice:
// making the file's bytes in memory, and the whole save to a file (which
// adds writing and flushing it to the disk of the folder given).
//
// Opening a device of 1, 16 and 64 full projects (the other slots empty),
// each open in a process started for it alone, as a freshly started editor
// opens a file: the records it reads into are in memory already, nothing
// else it needs is. The floor, in a fresh process too: reading the file,
// the SHA-256 of its body, and inflating each entry into memory of its own
// with its CRC-32 checked: an open that fails must leave the records as
// they were, so it cannot inflate into them, and it must notice an entry
// whose bytes are not those that were written. Beside it, for reference,
// the same inflated straight into the records with nothing checked, which
// no open can do.
//
//   plavion-file-bench [--runs N] [--folder DIR]
//
// Prints the median of each over the runs and the ratios to the floors.
// The processes that open once are this program again, started with
// --open-once, --floor-once or --unchecked-once FILE; each prints its
// milliseconds.

#include "sequencer/data/Records.h"
#include "sequencer/files/FileFormats.h"
#include "sequencer/files/FileHeader.h"

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data::file;

namespace
{
    using AllData = WholeDeviceRecords;

    void fill (std::uint8_t* bytes, size_t size, int seed)
    {
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t> ((i * 13 + (size_t) seed * 7 + (i >> 9)) & 0xff);
    }

    /** The first fullProjects projects with their blocks and all 64
        patterns, the other slots empty, every scale used: with 64, the
        device the transfer benchmark fills. */
    void fillDevice (AllData& data, int fullProjects = numProjects)
    {
        std::memset (&data, 0, sizeof (data));
        for (int n = 0; n < fullProjects; ++n)
        {
            auto& project = data.projects[n];
            fill (project.bytes, ProjectRecord::size, n);
            std::memset (project.bytes, 0, ProjectRecord::blockOffset);
            project.setExists (true);
            std::memset (project.bytes + ProjectRecord::melodyFlagsOffset, 1, 48 + 16);
        }
        for (int n = 0; n < numScales; ++n)
        {
            fill (data.scales[n].bytes, ScaleRecord::size, 1000 + n);
            data.scales[n].bytes[ScaleRecord::enableOffset (0)] = 1;
        }
        for (int n = 0; n < numControlMappings; ++n)
            fill (reinterpret_cast<std::uint8_t*> (&data.controlMappings[n]), sizeof (ControlMappingRecord), 2000 + n);
        fill (reinterpret_cast<std::uint8_t*> (&data.global), sizeof (data.global), 3000);
    }

    double millisecondsOf (const std::function<void()>& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    /** Raw deflate of one block at the level, into a buffer made once. */
    size_t deflateInto (const void* data, size_t size, std::vector<std::uint8_t>& out)
    {
        z_stream stream {};
        deflateInit2 (&stream, wholeDeviceCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        const auto bound = deflateBound (&stream, (uLong) size);
        if (out.size() < bound)
            out.resize (bound);
        stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
        stream.avail_in = (uInt) size;
        stream.next_out = out.data();
        stream.avail_out = (uInt) out.size();
        deflate (&stream, Z_FINISH);
        const auto produced = (size_t) stream.total_out;
        deflateEnd (&stream);
        return produced;
    }

    /** The records an open reads into, in memory already (as in an editor
        that has started), touched so that none of their pages is new. */
    std::unique_ptr<AllData> recordsInMemory()
    {
        auto data = std::make_unique<AllData>();
        std::memset (data.get(), 0, sizeof (AllData));
        return data;
    }

    std::uint32_t littleEndian32 (const std::uint8_t* p)
    {
        return (std::uint32_t) p[0] | (std::uint32_t) p[1] << 8 | (std::uint32_t) p[2] << 16 | (std::uint32_t) p[3] << 24;
    }

    /** The floors of one open: read the file into memory, take the SHA-256
        of its body and inflate the four entries, found by their local
        headers in the order this program writes them. Checked, as the
        editor's open must: each entry into memory of its own (an open that
        fails leaves the records as they were, so it cannot inflate into
        them) and its CRC-32 compared. Unchecked: straight into the records,
        nothing compared. False when the file is not such a file. */
    bool openAtTheFloor (const char* path, AllData& data, bool checked, std::vector<std::unique_ptr<std::uint8_t[]>>& entries)
    {
        auto* file = std::fopen (path, "rb");
        if (file == nullptr)
            return false;
        std::fseek (file, 0, SEEK_END);
        const auto size = (size_t) std::ftell (file);
        std::fseek (file, 0, SEEK_SET);
        std::unique_ptr<std::uint8_t[]> bytes (new std::uint8_t[size]);
        const auto got = std::fread (bytes.get(), 1, size, file);
        std::fclose (file);
        if (got != size || size < FileHeader::size)
            return false;

        const auto* body = bytes.get() + FileHeader::size;
        const auto bodySize = size - FileHeader::size;
        juce::SHA256 digest (body, bodySize);
        if (std::memcmp (digest.getRawData().getData(), bytes.get() + 40, 32) != 0)
            return false;

        const WholeDeviceData view = data.view();
        void* records[] = { view.projects, view.scales, view.controlMappings, view.globalParameters };
        size_t at = 0;
        for (int i = 0; i < 4; ++i)
        {
            const auto* header = body + at;
            if (at + 30 > bodySize || littleEndian32 (header) != 0x04034b50)
                return false;
            const auto compressedSize = littleEndian32 (header + 18);
            const auto dataStart = at + 30 + (size_t) (header[26] | header[27] << 8) + (size_t) (header[28] | header[29] << 8);
            const auto entrySize = wholeDeviceEntries[i].size;

            auto* destination = static_cast<Bytef*> (records[i]);
            if (checked)
            {
                entries.emplace_back (new std::uint8_t[entrySize]);
                destination = entries.back().get();
            }

            z_stream stream {};
            inflateInit2 (&stream, -MAX_WBITS);
            stream.next_in = const_cast<Bytef*> (body + dataStart);
            stream.avail_in = compressedSize;
            stream.next_out = destination;
            stream.avail_out = (uInt) entrySize;
            const auto result = inflate (&stream, Z_FINISH);
            inflateEnd (&stream);
            if (result != Z_STREAM_END)
                return false;
            if (checked && ::crc32 (::crc32 (0L, nullptr, 0), destination, (uInt) entrySize) != littleEndian32 (header + 14))
                return false;
            at = dataStart + compressedSize;
        }
        return true;
    }

    enum class Open {
        editor,
        floor,
        unchecked
    };

    /** One open in this process (--open-once, --floor-once or
        --unchecked-once FILE); prints its milliseconds. */
    int openOnce (Open kind, const char* path)
    {
        auto data = recordsInMemory();
        std::vector<std::unique_ptr<std::uint8_t[]>> entries; // the floor's, freed once the clock has stopped
        bool ok = false;
        const auto ms = millisecondsOf ([&] {
            ok = kind == Open::editor ? readWholeDeviceFile (juce::File (juce::String (path)), data->view()) == success
                                      : openAtTheFloor (path, *data, kind == Open::floor, entries);
        });
        if (! ok)
        {
            std::fprintf (stderr, "plavion-file-bench: %s failed to open\n", path);
            return 1;
        }
        std::printf ("%.3f\n", ms);
        return 0;
    }

    /** Runs this program once more to open the file; its milliseconds, or a
        negative number when it failed. */
    double openInFreshProcess (const char* mode, const juce::File& file)
    {
        juce::ChildProcess child;
        const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
        if (! child.start (juce::StringArray { self.getFullPathName(), mode, file.getFullPathName() }, juce::ChildProcess::wantStdOut))
            return -1;
        const auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (60000);
        return child.getExitCode() == 0 ? output.trim().getDoubleValue() : -1;
    }

    /** Saving a full device beside its floor. */
    void benchSave (int runs, const juce::File& folder, const juce::File& scratch)
    {
        auto data = std::make_unique<AllData>();
        fillDevice (*data);
        const auto view = data->view();
        const void* blocks[] = { view.projects, view.scales, view.controlMappings, view.globalParameters };
        const auto target = scratch.getChildFile ("full.ostr");

        std::vector<double> deflateTimes, digestTimes, makeTimes, saveTimes;
        std::vector<std::uint8_t> compressed[4], archive, fileBytes;
        size_t archiveSize = 0;

        for (int run = 0; run < runs; ++run)
        {
            size_t total = 0;
            deflateTimes.push_back (millisecondsOf ([&] {
                for (int i = 0; i < 4; ++i)
                    total += deflateInto (blocks[i], wholeDeviceEntries[i].size, compressed[i]);
            }));

            // The digest over as many bytes as the archive holds.
            archive.resize (total + 200);
            for (int i = 0, at = 0; i < 4; ++i)
                at += (int) std::min (compressed[i].size(), archive.size() - (size_t) at);
            digestTimes.push_back (millisecondsOf ([&] { juce::SHA256 digest (archive.data(), archive.size()); }));
            archiveSize = archive.size();

            makeTimes.push_back (millisecondsOf ([&] {
                if (makeWholeDeviceFile (view, fileBytes) != success)
                    std::abort();
            }));

            saveTimes.push_back (millisecondsOf ([&] {
                if (writeWholeDeviceFile (target, view) != success)
                    std::abort();
            }));
        }

        const auto fileSize = target.getSize();
        const auto deflateMs = median (deflateTimes);
        const auto digestMs = median (digestTimes);
        const auto floorMs = deflateMs + digestMs;
        const auto makeMs = median (makeTimes);
        const auto saveMs = median (saveTimes);

        std::printf ("A full step-sequencer device (%zu bytes of records) saved as %lld bytes (archive %zu), median of %d runs, in %s:\n",
                     (size_t) (wholeDeviceEntries[0].size + wholeDeviceEntries[1].size + wholeDeviceEntries[2].size + wholeDeviceEntries[3].size),
                     (long long) fileSize, archiveSize, runs, folder.getFullPathName().toRawUTF8());
        std::printf ("  floor: deflate (level %d) %.1f ms + SHA-256 %.1f ms = %.1f ms\n", wholeDeviceCompressionLevel, deflateMs, digestMs, floorMs);
        std::printf ("  making the file's bytes:      %.1f ms  (%.2f x the floor)\n", makeMs, makeMs / floorMs);
        std::printf ("  saving the file (with fsync): %.1f ms  (%.2f x the floor)\n", saveMs, saveMs / floorMs);
    }

    /** Opening devices of 1, 16 and 64 full projects: the editor's open and
        the two floors, each in a fresh process, taken in turn. False when an
        open failed. */
    bool benchOpen (int runs, const juce::File& scratch)
    {
        std::printf ("Opening a device file, each open in a fresh process, median of %d runs each:\n", runs);
        for (const int fullProjects : { 1, 16, 64 })
        {
            auto data = std::make_unique<AllData>();
            fillDevice (*data, fullProjects);
            const auto file = scratch.getChildFile (juce::String (fullProjects) + ".ostr");
            if (writeWholeDeviceFile (file, data->view()) != success)
                return false;

            std::vector<double> openTimes, floorTimes, uncheckedTimes;
            for (int run = 0; run < runs; ++run)
            {
                floorTimes.push_back (openInFreshProcess ("--floor-once", file));
                openTimes.push_back (openInFreshProcess ("--open-once", file));
                uncheckedTimes.push_back (openInFreshProcess ("--unchecked-once", file));
                if (floorTimes.back() < 0 || openTimes.back() < 0 || uncheckedTimes.back() < 0)
                    return false;
            }

            const auto floorMs = median (floorTimes);
            const auto openMs = median (openTimes);
            std::printf ("  %2d full project%s (%lld bytes): floor %.1f ms, open %.1f ms  (%.2f x the floor); unchecked, into the records: %.1f ms\n",
                         fullProjects, fullProjects == 1 ? " " : "s", (long long) file.getSize(), floorMs, openMs, openMs / floorMs,
                         median (uncheckedTimes));
        }
        return true;
    }
}

int main (int argc, char** argv)
{
    if (argc == 3)
    {
        const juce::String mode (argv[1]);
        if (mode == "--open-once" || mode == "--floor-once" || mode == "--unchecked-once")
            return openOnce (mode == "--open-once" ? Open::editor : mode == "--floor-once" ? Open::floor
                                                                                           : Open::unchecked,
                             argv[2]);
    }

    int runs = 15;
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);

    for (int i = 1; i < argc; ++i)
    {
        const juce::String option (argv[i]);
        if (option == "--runs" && i + 1 < argc)
            runs = std::max (1, juce::String (argv[++i]).getIntValue());
        else if (option == "--folder" && i + 1 < argc)
            folder = juce::File (juce::String (argv[++i]));
        else
        {
            std::fprintf (stderr, "usage: plavion-file-bench [--runs N] [--folder DIR]\n");
            return 2;
        }
    }

    const auto scratch = folder.getNonexistentChildFile ("file-bench", {}, false);
    if (! scratch.createDirectory())
    {
        std::fprintf (stderr, "plavion-file-bench: cannot make a folder in %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    benchSave (runs, folder, scratch);
    const bool opened = benchOpen (runs, scratch);
    scratch.deleteRecursively();
    if (! opened)
    {
        std::fprintf (stderr, "plavion-file-bench: a file did not open\n");
        return 1;
    }
    return 0;
}
