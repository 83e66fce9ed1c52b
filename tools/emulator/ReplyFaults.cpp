#include "ReplyFaults.h"

#include <algorithm>

namespace emulator
{

    ReplyFaults::ReplyFaults (const FaultSettings& faults)
        : settings (faults),
          randomState (faults.garbageSeed != 0 ? faults.garbageSeed : 1)
    {
    }

    std::vector<MidiMessage> ReplyFaults::apply (std::vector<MidiMessage> replies)
    {
        if (settings.silence)
            return {};

        std::vector<MidiMessage> spoilt;
        spoilt.reserve (replies.size() * (settings.duplicateReplies ? 2 : 1));

        for (auto& reply : replies)
        {
            if (settings.garbage)
                reply = makeGarbage (reply.size());

            changeLength (reply);

            if (settings.duplicateReplies)
                spoilt.push_back (reply);

            spoilt.push_back (std::move (reply));
        }

        return spoilt;
    }

    MidiMessage ReplyFaults::makeGarbage (std::size_t size)
    {
        // A SysEx frame of data bytes that follow no protocol: the receiver must
        // cope with a well-framed message that means nothing. Fewer than two bytes
        // cannot hold a frame; such a short message becomes data bytes alone.
        MidiMessage garbage (size);

        for (auto& byte : garbage)
        {
            randomState ^= randomState << 13;
            randomState ^= randomState >> 17;
            randomState ^= randomState << 5;
            byte = static_cast<std::uint8_t> (randomState & 0x7f);
        }

        if (size >= 2)
        {
            garbage.front() = sysExStart;
            garbage.back() = sysExEnd;
        }

        return garbage;
    }

    void ReplyFaults::changeLength (MidiMessage& reply) const
    {
        if (settings.lengthDelta == 0 || ! isCompleteSysEx (reply))
            return;

        const auto beforeEnd = reply.end() - 1;

        if (settings.lengthDelta > 0)
        {
            reply.insert (beforeEnd, static_cast<std::size_t> (settings.lengthDelta), std::uint8_t { 0 });
            return;
        }

        // Keep F0 and F7 at least, so the reply stays a SysEx message.
        const auto removable = static_cast<int> (reply.size()) - 2;
        const auto toRemove = std::min (-settings.lengthDelta, removable);
        reply.erase (beforeEnd - toRemove, beforeEnd);
    }

} // namespace emulator
