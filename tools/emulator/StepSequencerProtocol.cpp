#include "StepSequencerProtocol.h"

#include "SevenBitPacking.h"
#include "StepSequencerMemory.h"

#include <algorithm>

namespace emulator
{

    namespace
    {

        namespace seq = stepSequencer;

        constexpr std::uint8_t head[] = { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x60 };
        constexpr std::size_t headSize = sizeof (head);

        namespace fn
        {
            constexpr std::uint8_t requestGlobal = 0x0e, requestMapping = 0x15, requestScale = 0x17,
                                   requestMelody = 0x18, requestRhythm = 0x19, requestProject = 0x1d,
                                   mappingDump = 0x45, scaleDump = 0x47, melodyDump = 0x48, rhythmDump = 0x49,
                                   projectDump = 0x4d, deleteProject = 0x4e, deleteScale = 0x4f, globalDump = 0x50,
                                   finalize = 0x70;
            constexpr std::uint8_t acknowledge = 0x23, error = 0x24, patternAbsent = 0x26, noData = 0x30;
        }

        bool isKnownFunction (std::uint8_t function)
        {
            static constexpr std::uint8_t known[] = { fn::requestGlobal, fn::requestMapping, fn::requestScale,
                                                      fn::requestMelody, fn::requestRhythm, fn::requestProject,
                                                      fn::mappingDump, fn::scaleDump, fn::melodyDump,
                                                      fn::rhythmDump, fn::projectDump, fn::deleteProject,
                                                      fn::deleteScale, fn::globalDump, fn::finalize };
            return std::find (std::begin (known), std::end (known), function) != std::end (known);
        }

        MidiMessage shortReply (std::uint8_t code)
        {
            MidiMessage reply (std::begin (head), std::end (head));
            reply.push_back (code);
            reply.push_back (sysExEnd);
            return reply;
        }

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
            return request.size() == headSize + 3 ? request[headSize + 1] : -1;
        }

        /** The block a dump carries, or nothing when its length does not fit blockSize. */
        DeviceMemory::Block dumpBlock (const MidiMessage& request, bool hasIndex, int blockSize)
        {
            const auto start = headSize + 1 + (hasIndex ? 1u : 0u);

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

        if (device.shouldRefuseRequests())
            reply = shortReply (fn::error);
        else if (faults.noData)
            reply = shortReply (fn::noData);
        else
            reply = answer (request, device.getMemory());

        if (faults.wrongHead)
            reply[5] = 0x61; // family 0x161: a relative that is not this device

        replies.push_back (std::move (reply));
        return true;
    }

    MidiMessage StepSequencerProtocol::answer (const MidiMessage& request, DeviceMemory& memory)
    {
        const auto function = request[headSize];
        const int index = requestIndex (request);
        const bool isShortRequest = request.size() == headSize + 2;

        auto stored = [&memory] (const std::string& name, DeviceMemory::Block block) {
            memory.setBlock (name, std::move (block));
            return shortReply (fn::acknowledge);
        };

        switch (function)
        {
            case fn::requestProject:
            {
                if (index < 0 || index >= seq::projectCount)
                    return shortReply (fn::error);

                projectInTransfer = index;
                if (const auto* project = memory.findBlock (seq::projectBlock (index)))
                    return dump (fn::projectDump, index, *project);
                return shortReply (fn::noData);
            }

            case fn::requestMelody:
            case fn::requestRhythm:
            {
                const bool melody = function == fn::requestMelody;
                const int track = melody ? index >> 4 : 0;
                const int pattern = index & 0x0f;

                if (index < 0 || track >= seq::melodyTrackCount || (! melody && index > 0x0f) || projectInTransfer < 0)
                    return shortReply (fn::error);
                if (memory.findBlock (seq::projectBlock (projectInTransfer)) == nullptr)
                    return shortReply (fn::noData);

                const auto name = melody ? seq::melodyPatternBlock (projectInTransfer, track, pattern)
                                         : seq::rhythmPatternBlock (projectInTransfer, pattern);
                if (const auto* block = memory.findBlock (name))
                    return dump (melody ? fn::melodyDump : fn::rhythmDump, index, *block);
                return shortReply (fn::patternAbsent);
            }

            case fn::requestMapping:
            {
                const auto* mapping = index >= 0 && index < seq::mappingCount ? memory.findBlock (seq::mappingBlock (index)) : nullptr;
                return mapping != nullptr ? dump (fn::mappingDump, index, *mapping) : shortReply (fn::error);
            }

            case fn::requestScale:
            {
                if (index < 0 || index >= seq::scaleCount)
                    return shortReply (fn::error);
                if (const auto* scale = memory.findBlock (seq::scaleBlock (index)))
                    return dump (fn::scaleDump, index, *scale);
                return shortReply (fn::noData);
            }

            case fn::requestGlobal:
            {
                const auto* global = isShortRequest ? memory.findBlock (seq::globalBlock) : nullptr;
                return global != nullptr ? dump (fn::globalDump, -1, *global) : shortReply (fn::error);
            }

            case fn::finalize:
                if (! isShortRequest)
                    return shortReply (fn::error);
                projectInTransfer = -1;
                return shortReply (fn::acknowledge);

            case fn::projectDump:
            {
                auto block = dumpBlock (request, true, seq::projectBlockSize);
                const int project = request[headSize + 1];
                if (block.empty() || project >= seq::projectCount)
                    return shortReply (fn::error);

                seq::removeProject (memory, project); // a new project: its old patterns go
                projectInTransfer = project;
                return stored (seq::projectBlock (project), std::move (block));
            }

            case fn::melodyDump:
            case fn::rhythmDump:
            {
                const bool melody = function == fn::melodyDump;
                auto block = dumpBlock (request, true, melody ? seq::melodyPatternSize : seq::rhythmPatternSize);
                const int slot = request[headSize + 1];
                const int track = melody ? slot >> 4 : 0;

                if (block.empty() || track >= seq::melodyTrackCount || (! melody && slot > 0x0f) || projectInTransfer < 0
                    || memory.findBlock (seq::projectBlock (projectInTransfer)) == nullptr)
                    return shortReply (fn::error);

                return stored (melody ? seq::melodyPatternBlock (projectInTransfer, track, slot & 0x0f)
                                      : seq::rhythmPatternBlock (projectInTransfer, slot),
                               std::move (block));
            }

            case fn::mappingDump:
            case fn::scaleDump:
            {
                const bool mapping = function == fn::mappingDump;
                auto block = dumpBlock (request, true, mapping ? seq::mappingSize : seq::scaleSize);
                const int slot = request[headSize + 1];

                if (block.empty() || slot >= (mapping ? seq::mappingCount : seq::scaleCount))
                    return shortReply (fn::error);

                return stored (mapping ? seq::mappingBlock (slot) : seq::scaleBlock (slot), std::move (block));
            }

            case fn::globalDump:
            {
                auto block = dumpBlock (request, false, seq::globalSize);
                if (block.empty())
                    return shortReply (fn::error);
                return stored (seq::globalBlock, std::move (block));
            }

            case fn::deleteProject:
                if (index < 0 || index >= seq::projectCount)
                    return shortReply (fn::error);
                seq::removeProject (memory, index);
                return shortReply (fn::acknowledge);

            case fn::deleteScale:
                if (index < 0 || index >= seq::scaleCount)
                    return shortReply (fn::error);
                memory.removeBlock (seq::scaleBlock (index));
                return shortReply (fn::acknowledge);

            default:
                return shortReply (fn::error);
        }
    }

} // namespace emulator
