// Reads a whole-device file under a data limit, in a process of its own:
//
//   sequencer_capped_read FILE HEADROOM_KB
//
// Takes the records the read fills first (the editor holds them before it
// opens a file), then limits the process's data (RLIMIT_DATA) to what it
// uses then plus HEADROOM_KB, and reads. Exits with the read's result code,
// or 100 and up when it could not get that far.
//
// A process of its own, for the allocator keeps what a process freed and
// hands it out again without the process growing: in the test program,
// memory that earlier cases freed served a read that the limit was to stop.

#include "sequencer/files/FileFormats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/resource.h>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data::file;

namespace
{
    /** VmData of /proc/self/status, in kilobytes; 0 when not found. */
    long dataKilobytes()
    {
        auto* status = std::fopen ("/proc/self/status", "r");
        if (status == nullptr)
            return 0;
        char line[256];
        long kilobytes = 0;
        while (std::fgets (line, sizeof (line), status) != nullptr)
            if (std::strncmp (line, "VmData:", 7) == 0)
                kilobytes = std::strtol (line + 7, nullptr, 10);
        std::fclose (status);
        return kilobytes;
    }
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: sequencer_capped_read FILE HEADROOM_KB\n");
        return 100;
    }

    const juce::File file (juce::String::fromUTF8 (argv[1]));
    const long headroomKilobytes = std::strtol (argv[2], nullptr, 10);

    auto target = std::make_unique<WholeDeviceRecords>();
    std::memset (target.get(), 0, sizeof (WholeDeviceRecords));

    const long usedKilobytes = dataKilobytes();
    if (usedKilobytes <= 0)
        return 101;

    rlimit limit {};
    if (getrlimit (RLIMIT_DATA, &limit) != 0)
        return 102;
    limit.rlim_cur = (rlim_t) (usedKilobytes + headroomKilobytes) * 1024;
    if (setrlimit (RLIMIT_DATA, &limit) != 0)
        return 103;

    return readWholeDeviceFile (file, target->view());
}
