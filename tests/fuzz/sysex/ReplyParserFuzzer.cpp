// Feeds arbitrary bytes to both generations' reply parsers. Whatever they
// classify, every field must describe bytes inside the input, and a dump's
// data must be readable up to what the frame really holds. The names a
// dump's block holds are read as the program shows them.

#include "../ShownNames.h"
#include "midi/SysEx7Bit.h"
#include "midi/protocol/PlavionSysExCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
    void check (const plavion::sysex::Reply& reply, const std::uint8_t* bytes, std::size_t size)
    {
        using namespace plavion::sysex;

        if (reply.type < unknownReply || reply.type > modeReply)
            std::abort();

        if (reply.data == nullptr)
        {
            if (reply.dataAvailable != 0)
                std::abort();
            return;
        }

        if (reply.type != sceneDataDump && reply.type != globalDataDump)
            std::abort();
        if (reply.data < bytes || reply.data > bytes + size || reply.dataAvailable < 0
            || (std::size_t) reply.dataAvailable > (std::size_t) (bytes + size - reply.data))
            std::abort();

        // Touch every byte the reply says is there (ASan checks the reads).
        volatile std::uint8_t sink = 0;
        for (int i = 0; i < reply.dataAvailable; ++i)
            sink = (std::uint8_t) (sink ^ reply.data[i]);

        if (reply.holdsPackedData (7) && reply.dataLength != 8)
            std::abort();

        // The block the frame holds whole groups of (a last short group
        // counts its bytes after the high bits), and its names.
        const int rawSize = reply.dataAvailable / 8 * 7 + std::max (0, reply.dataAvailable % 8 - 1);
        std::vector<juce::uint8> block ((size_t) rawSize);
        unpackSysEx7Bit (block.data(), reply.data, rawSize);
        requireNamesOfBlock (block.data(), block.size());
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The parsers read exactly the given range, so copy it into a buffer of
    // its own size: any read past the end is a heap overflow ASan reports.
    auto* copy = static_cast<std::uint8_t*> (std::malloc (size == 0 ? 1 : size));
    if (copy == nullptr)
        return 0;
    for (std::size_t i = 0; i < size; ++i)
        copy[i] = data[i];

    for (const int family : { 0x05, 0x102, 0x111, 0x136, 0x137 })
    {
        check (plavion::sysex::gen1::parseReply (copy, size, family), copy, size);
        check (plavion::sysex::gen1::parseFrame (copy, size, family), copy, size);
        check (plavion::sysex::gen2::parseReply (copy, size, family), copy, size);
        check (plavion::sysex::gen2::parseFrame (copy, size, family), copy, size);
    }

    std::free (copy);
    return 0;
}
