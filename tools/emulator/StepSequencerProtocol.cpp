/*
 * Answers the step sequencer's SysEx requests against the emulated device memory. handle accepts a
 * frame only when it has the device head, a known function byte and a closing F7, adds the
 * configured fault replies, and passes the rest to answer. answer switches on the function byte to
 * dump or store memory blocks. Replies are built by shortReply (head, code, F7) or dump (head,
 * function, optional slot, packed block, F7). Pattern requests and dumps rely on
 * projectInTransfer: a project request or project dump sets it and finalize clears it, so a
 * project must be addressed before its patterns.
 */
#include "StepSequencerProtocol.h"

#include "SevenBitPacking.h"
#include "StepSequencerMemory.h"

#include <algorithm>

namespace emulator
{

    namespace
    {

        namespace seq = stepSequencer;

        // Six-byte head shared by every request and reply, so the function byte sits at index 6
        // and a slot byte at index 7.
        constexpr std::uint8_t head[] = { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x60 };
        constexpr std::size_t headSize = sizeof (head);

        namespace sequencerFn
        {
            // Request and dump codes the device accepts; the reply codes on the line below are
            // kept apart from them.
            constexpr std::uint8_t requestGlobal = 0x0e, requestMapping = 0x15, requestScale = 0x17,
                                   requestMelody = 0x18, requestRhythm = 0x19, requestProject = 0x1d,
                                   mappingDump = 0x45, scaleDump = 0x47, melodyDump = 0x48, rhythmDump = 0x49,
                                   projectDump = 0x4d, deleteProject = 0x4e, deleteScale = 0x4f, globalDump = 0x50,
                                   finalize = 0x70;
            // None of these reply codes is in isKnownFunction's list, so a reply fed back into
            // handle is not answered.
            constexpr std::uint8_t acknowledge = 0x23, error = 0x24, patternAbsent = 0x26, noData = 0x30;
        }

        // Linear search over the fifteen accepted codes; handle rejects any frame whose function
        // byte is not among them.
        bool isKnownFunction (std::uint8_t function)
        {
            static constexpr std::uint8_t known[] = { sequencerFn::requestGlobal, sequencerFn::requestMapping, sequencerFn::requestScale,
                                                      sequencerFn::requestMelody, sequencerFn::requestRhythm, sequencerFn::requestProject,
                                                      sequencerFn::mappingDump, sequencerFn::scaleDump, sequencerFn::melodyDump,
                                                      sequencerFn::rhythmDump, sequencerFn::projectDump, sequencerFn::deleteProject,
                                                      sequencerFn::deleteScale, sequencerFn::globalDump, sequencerFn::finalize };
            return std::find (std::begin (known), std::end (known), function) != std::end (known);
        }

        // Eight-byte status reply, e.g. F0 42 30 00 01 60 23 F7 for acknowledge.
        MidiMessage shortReply (std::uint8_t code)
        {
            MidiMessage reply (std::begin (head), std::end (head));
            reply.push_back (code);
            reply.push_back (sysExEnd);
            return reply;
        }

        // An index of -1 (the global dump) leaves out the slot byte; any other index is written as
        // one byte, and the packed block goes between it and F7.
        MidiMessage dump (std::uint8_t function, int index, const DeviceMemory::Block& block)
        {
            MidiMessage reply (std::begin (head), std::end (head));
            reply.push_back (function);

            if (index >= 0)
                reply.push_back (static_cast<std::uint8_t> (index));

            const auto packed = packSevenBit (block);
            reply.insert (reply.end(), packed.begin(), packed.end());
            reply.push_back (sysExEnd);
            return reply;
        }

        /** A message's slot index, when it has the request length (9 bytes). */
        int requestIndex (const MidiMessage& request)
        {
            // Head, function, slot and F7 make nine bytes; any other length gives -1, which every
            // slot check in answer treats as out of range.
            return request.size() == headSize + 3 ? request[headSize + 1] : -1;
        }

        /** The block a dump carries, or nothing when its length does not fit blockSize. */
        DeviceMemory::Block dumpBlock (const MidiMessage& request, bool hasIndex, int blockSize)
        {
            // Data starts after the function byte, plus one byte when a slot is present: a mapping
            // dump's data starts at index 8, a global dump's at index 7.
            const auto start = headSize + 1 + (hasIndex ? 1u : 0u);

            // At least one byte past the start, the F7, must exist, because the range below drops
            // the last byte.
            if (request.size() < start + 1)
                return {};

            const std::vector<std::uint8_t> packed (request.begin() + static_cast<std::ptrdiff_t> (start), request.end() - 1);
            return unpackSevenBit (packed, blockSize);
        }

        /** Another maker's identity reply: SysEx the editor must let pass. */
        MidiMessage foreignSysEx()
        {
            return { 0xf0, 0x7e, 0x00, 0x06, 0x02, 0x43, 0x00, 0x41, 0x12, 0x34, 0x01, 0x00, 0x00, 0x00, sysExEnd };
        }

    } // namespace

    // Returns false and leaves replies untouched for frames that are too short, carry another
    // head, lack the final F7 or have an unknown function. Otherwise it appends exactly one device
    // reply, preceded by the foreign SysEx when that fault is set.
    bool StepSequencerProtocol::handle (const MidiMessage& request, DeviceContext& device,
                                        std::vector<MidiMessage>& replies)
    {
        if (request.size() < headSize + 2 || ! std::equal (std::begin (head), std::end (head), request.begin())
            || request.back() != sysExEnd || ! isKnownFunction (request[headSize]))
            return false;

        const auto& faults = device.getSettings().faults;

        if (faults.foreignSysEx)
            replies.push_back (foreignSysEx());

        MidiMessage reply;

        // Refusal wins over the no-data fault, and with either fault answer is not called, so
        // memory and projectInTransfer stay as they were.
        if (device.shouldRefuseRequests())
            reply = shortReply (sequencerFn::error);
        else if (faults.noData)
            reply = shortReply (sequencerFn::noData);
        else
            reply = answer (request, device.getMemory());

        // Every reply is at least eight bytes long, so index 5, the last head byte, exists for
        // error and no-data replies too.
        if (faults.wrongHead)
            reply[5] = 0x61; // family 0x161: a relative that is not this device

        replies.push_back (std::move (reply));
        return true;
    }

    MidiMessage StepSequencerProtocol::answer (const MidiMessage& request, DeviceMemory& memory)
    {
        const auto function = request[headSize];
        const int index = requestIndex (request);
        // Head, function and F7 only: the length that finalize and the global request require.
        const bool isShortRequest = request.size() == headSize + 2;

        // Stores the block under the given memory name and answers acknowledge; every store case
        // ends here.
        auto stored = [&memory] (const std::string& name, DeviceMemory::Block block) {
            memory.setBlock (name, std::move (block));
            return shortReply (sequencerFn::acknowledge);
        };

        switch (function)
        {
            case sequencerFn::requestProject:
            {
                // Index -1 from a request of the wrong length is rejected here as well.
                if (index < 0 || index >= seq::projectCount)
                    return shortReply (sequencerFn::error);

                // Set before the lookup, so even an empty slot becomes the project in transfer,
                // and its pattern requests then get no data.
                projectInTransfer = index;
                if (const auto* project = memory.findBlock (seq::projectBlock (index)))
                    return dump (sequencerFn::projectDump, index, *project);
                return shortReply (sequencerFn::noData);
            }

            case sequencerFn::requestMelody:
            case sequencerFn::requestRhythm:
            {
                const bool melody = function == sequencerFn::requestMelody;
                // Track is the high nibble and pattern the low one: 0x23 asks for track 2, pattern
                // 3. Rhythm has a single track, so its index must stay at or below 0x0f.
                const int track = melody ? index >> 4 : 0;
                const int pattern = index & 0x0f;

                // A pattern request before any project request or dump, or after finalize, is an
                // error.
                if (index < 0 || track >= seq::melodyTrackCount || (! melody && index > 0x0f) || projectInTransfer < 0)
                    return shortReply (sequencerFn::error);
                if (memory.findBlock (seq::projectBlock (projectInTransfer)) == nullptr)
                    return shortReply (sequencerFn::noData);

                const auto name = melody ? seq::melodyPatternBlock (projectInTransfer, track, pattern)
                                         : seq::rhythmPatternBlock (projectInTransfer, pattern);
                if (const auto* block = memory.findBlock (name))
                    return dump (melody ? sequencerFn::melodyDump : sequencerFn::rhythmDump, index, *block);
                // The project exists, but this pattern slot holds no block.
                return shortReply (sequencerFn::patternAbsent);
            }

            case sequencerFn::requestMapping:
            {
                // A missing mapping answers error, not the no data a missing scale gets.
                const auto* mapping = index >= 0 && index < seq::mappingCount ? memory.findBlock (seq::mappingBlock (index)) : nullptr;
                return mapping != nullptr ? dump (sequencerFn::mappingDump, index, *mapping) : shortReply (sequencerFn::error);
            }

            case sequencerFn::requestScale:
            {
                if (index < 0 || index >= seq::scaleCount)
                    return shortReply (sequencerFn::error);
                if (const auto* scale = memory.findBlock (seq::scaleBlock (index)))
                    return dump (sequencerFn::scaleDump, index, *scale);
                return shortReply (sequencerFn::noData);
            }

            case sequencerFn::requestGlobal:
            {
                // The global request has no slot, so only the eight-byte form is accepted.
                const auto* global = isShortRequest ? memory.findBlock (seq::globalBlock) : nullptr;
                return global != nullptr ? dump (sequencerFn::globalDump, -1, *global) : shortReply (sequencerFn::error);
            }

            case sequencerFn::finalize:
                if (! isShortRequest)
                    return shortReply (sequencerFn::error);
                // From here on, pattern requests and dumps are errors until another project is
                // addressed.
                projectInTransfer = -1;
                return shortReply (sequencerFn::acknowledge);

            case sequencerFn::projectDump:
            {
                // Unpacking checks the data against the project size; a wrong length gives an
                // empty block and an error.
                auto block = dumpBlock (request, true, seq::projectBlockSize);
                // Read even when dumpBlock failed; the size check in handle guarantees that index
                // 7 exists.
                const int project = request[headSize + 1];
                if (block.empty() || project >= seq::projectCount)
                    return shortReply (sequencerFn::error);

                // Removing the slot first keeps the former project's patterns out of the new one;
                // the pattern dumps that follow refill it.
                seq::removeProject (memory, project); // a new project: its old patterns go
                projectInTransfer = project;
                return stored (seq::projectBlock (project), std::move (block));
            }

            case sequencerFn::melodyDump:
            case sequencerFn::rhythmDump:
            {
                const bool melody = function == sequencerFn::melodyDump;
                auto block = dumpBlock (request, true, melody ? seq::melodyPatternSize : seq::rhythmPatternSize);
                const int slot = request[headSize + 1];
                const int track = melody ? slot >> 4 : 0;

                // Pattern dumps are stored only while a stored project is in transfer. A rhythm
                // slot such as 0x12, or a melody slot whose high nibble reaches melodyTrackCount,
                // is rejected.
                if (block.empty() || track >= seq::melodyTrackCount || (! melody && slot > 0x0f) || projectInTransfer < 0
                    || memory.findBlock (seq::projectBlock (projectInTransfer)) == nullptr)
                    return shortReply (sequencerFn::error);

                // Melody slot 0x23 stores track 2, pattern 3; a rhythm slot is used whole, since
                // it is at most 0x0f here.
                return stored (melody ? seq::melodyPatternBlock (projectInTransfer, track, slot & 0x0f)
                                      : seq::rhythmPatternBlock (projectInTransfer, slot),
                               std::move (block));
            }

            case sequencerFn::mappingDump:
            case sequencerFn::scaleDump:
            {
                const bool mapping = function == sequencerFn::mappingDump;
                auto block = dumpBlock (request, true, mapping ? seq::mappingSize : seq::scaleSize);
                const int slot = request[headSize + 1];

                // Dumps are longer than nine bytes, so the slot comes from the dump's own byte
                // rather than from requestIndex.
                if (block.empty() || slot >= (mapping ? seq::mappingCount : seq::scaleCount))
                    return shortReply (sequencerFn::error);

                return stored (mapping ? seq::mappingBlock (slot) : seq::scaleBlock (slot), std::move (block));
            }

            case sequencerFn::globalDump:
            {
                // The global dump has no slot byte, so its data starts right after the function
                // byte.
                auto block = dumpBlock (request, false, seq::globalSize);
                if (block.empty())
                    return shortReply (sequencerFn::error);
                return stored (seq::globalBlock, std::move (block));
            }

            case sequencerFn::deleteProject:
                if (index < 0 || index >= seq::projectCount)
                    return shortReply (sequencerFn::error);
                seq::removeProject (memory, index);
                // Acknowledged without checking whether the slot held a project.
                return shortReply (sequencerFn::acknowledge);

            case sequencerFn::deleteScale:
                if (index < 0 || index >= seq::scaleCount)
                    return shortReply (sequencerFn::error);
                // Acknowledged without checking whether the scale slot was in use.
                memory.removeBlock (seq::scaleBlock (index));
                return shortReply (sequencerFn::acknowledge);

            // Every code isKnownFunction accepts has a case above, so handle never leads here.
            default:
                return shortReply (sequencerFn::error);
        }
    }

} // namespace emulator
