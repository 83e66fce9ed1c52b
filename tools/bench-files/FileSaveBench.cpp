// How long saving a full step-sequencer device file (".ostr") takes, beside
// its floor: deflating the same four blocks at the same level plus the
// SHA-256 of the archive, which no save can do without. The save is timed
// twice: making the file's bytes in memory, and the whole save to a file
// (which adds writing and flushing it to the disk of the folder given).
//
//   plavion-file-save-bench [--runs N] [--folder DIR]
//
// Prints the median of each over the runs and the ratios to the floor.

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
    // Holds every record of one device in one object, so a single memset over sizeof zeroes it
    // all; view() hands out pointers into these arrays rather than copies, so the AllData must
    // outlive any view taken from it.
    struct AllData
    {
        ProjectRecord projects[numProjects];
        ScaleRecord scales[numScales];
        ControlMappingRecord controlMappings[numControlMappings];
        GlobalParameterSet global;

        WholeDeviceData view() { return { projects, scales, controlMappings, &global }; }
    };

    // Fills bytes with a repeatable pattern: the low byte of i*13 + seed*7 + (i >> 9). For seed 0,
    // byte 1 is 13 and byte 512 is 6657 & 0xff = 1, so each 512 bytes shift the pattern and it is
    // not one 256-byte run repeated; each seed shifts every byte by 7, so records differ from one
    // another.
    void fill (std::uint8_t* bytes, size_t size, int seed)
    {
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t> ((i * 13 + (size_t) seed * 7 + (i >> 9)) & 0xff);
    }

    /** Every project with its block and all 64 patterns, every scale used:
        the device the transfer benchmark fills. */
    void fillDevice (AllData& data)
    {
        // Zero the whole device first, so every byte not filled below is zero.
        std::memset (&data, 0, sizeof (data));
        for (int n = 0; n < numProjects; ++n)
        {
            auto& project = data.projects[n];
            fill (project.bytes, ProjectRecord::size, n);
            // Zero the head of the project up to blockOffset; setExists comes after it, so the
            // memset cannot undo what it writes.
            std::memset (project.bytes, 0, ProjectRecord::blockOffset);
            project.setExists (true);
            std::memset (project.bytes + ProjectRecord::melodyFlagsOffset, 1, 48 + 16);
        }
        for (int n = 0; n < numScales; ++n)
        {
            fill (data.scales[n].bytes, ScaleRecord::size, 1000 + n);
            // Turn on the first enable byte of each scale, so every scale counts as used.
            data.scales[n].bytes[ScaleRecord::enableOffset (0)] = 1;
        }
        for (int n = 0; n < numControlMappings; ++n)
            fill (reinterpret_cast<std::uint8_t*> (&data.controlMappings[n]), sizeof (ControlMappingRecord), 2000 + n);
        fill (reinterpret_cast<std::uint8_t*> (&data.global), sizeof (data.global), 3000);
    }

    // steady_clock cannot jump with the wall clock, so a timing never comes out negative or
    // stretched.
    double millisecondsOf (const std::function<void()>& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    // Takes its own copy, so the caller's vector keeps its order; with an even count it returns
    // the upper of the two middle values. runs is at least 1, so the vector is never empty here.
    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    /** Raw deflate of one block at the level, into a buffer made once. */
    size_t deflateInto (const void* data, size_t size, std::vector<std::uint8_t>& out)
    {
        // The zeroed stream leaves zalloc and zfree null, so zlib uses its default allocator; the
        // negative window bits make raw deflate with no zlib header or trailer.
        z_stream stream {};
        deflateInit2 (&stream, wholeDeviceCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound is the worst case for this input, so one Z_FINISH call has room to finish;
        // the buffer only grows and is reused run after run.
        const auto bound = deflateBound (&stream, (uLong) size);
        if (out.size() < bound)
            out.resize (bound);
        stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
        stream.avail_in = (uInt) size;
        stream.next_out = out.data();
        stream.avail_out = (uInt) out.size();
        deflate (&stream, Z_FINISH);
        // total_out counts the bytes written, which may be fewer than out.size().
        const auto produced = (size_t) stream.total_out;
        deflateEnd (&stream);
        return produced;
    }
}

int main (int argc, char** argv)
{
    int runs = 15;
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);

    for (int i = 1; i < argc; ++i)
    {
        const juce::String option (argv[i]);
        // A flag whose value is missing fails the i + 1 < argc test and falls through to the usage
        // message. A value that is not a number reads as 0, which std::max raises to one run.
        if (option == "--runs" && i + 1 < argc)
            runs = std::max (1, juce::String (argv[++i]).getIntValue());
        else if (option == "--folder" && i + 1 < argc)
            folder = juce::File (juce::String (argv[++i]));
        else
        {
            std::fprintf (stderr, "usage: plavion-file-save-bench [--runs N] [--folder DIR]\n");
            return 2;
        }
    }

    auto data = std::make_unique<AllData>();
    fillDevice (*data);
    const auto view = data->view();
    // In the same order as wholeDeviceEntries, whose sizes the deflate loop takes by the same
    // index.
    const void* blocks[] = { view.projects, view.scales, view.controlMappings, view.globalParameters };

    // A name not yet in use, so no folder that is already there is written into or deleted.
    const auto scratch = folder.getNonexistentChildFile ("file-save-bench", {}, false);
    if (! scratch.createDirectory())
    {
        std::fprintf (stderr, "plavion-file-save-bench: cannot make a folder in %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }
    const auto target = scratch.getChildFile ("full.ostr");

    std::vector<double> deflateTimes, digestTimes, makeTimes, saveTimes;
    std::vector<std::uint8_t> compressed[4], archive, fileBytes;
    size_t archiveSize = 0;

    for (int run = 0; run < runs; ++run)
    {
        // Reset every run, so the archive is sized from this run's deflated bytes alone.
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

        // Each run overwrites the same target, and a failed save aborts rather than being timed.
        saveTimes.push_back (millisecondsOf ([&] {
            if (writeWholeDeviceFile (target, view) != success)
                std::abort();
        }));
    }

    // Read before the scratch folder is deleted; it is the size of the last run's file.
    const auto fileSize = target.getSize();
    scratch.deleteRecursively();

    const auto deflateMs = median (deflateTimes);
    const auto digestMs = median (digestTimes);
    // The floor is the sum of two medians, not the median of per-run sums.
    const auto floorMs = deflateMs + digestMs;
    const auto makeMs = median (makeTimes);
    const auto saveMs = median (saveTimes);

    std::printf ("A full step-sequencer device (%zu bytes of records) saved as %lld bytes (archive %zu), median of %d runs, in %s:\n",
                 (size_t) (wholeDeviceEntries[0].size + wholeDeviceEntries[1].size + wholeDeviceEntries[2].size + wholeDeviceEntries[3].size),
                 (long long) fileSize, archiveSize, runs, folder.getFullPathName().toRawUTF8());
    std::printf ("  floor: deflate (level %d) %.1f ms + SHA-256 %.1f ms = %.1f ms\n", wholeDeviceCompressionLevel, deflateMs, digestMs, floorMs);
    std::printf ("  making the file's bytes:      %.1f ms  (%.2f x the floor)\n", makeMs, makeMs / floorMs);
    std::printf ("  saving the file (with fsync): %.1f ms  (%.2f x the floor)\n", saveMs, saveMs / floorMs);
    return 0;
}
