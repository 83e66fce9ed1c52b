#pragma once

#include "midi/CVWBMidi.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace test_support
{
    /** The SysEx messages a port object has handed to its listeners since
        this one was added: each comes here after every listener added
        before (a command's, a scanner's) has had it. */
    class SysExSeen final : public CVWBMidiListener
    {
    public:
        using Bytes = std::vector<std::uint8_t>;

        explicit SysExSeen (CVWBMidi& portToWatch) : port (portToWatch) { port.AddListener (this); }
        ~SysExSeen() override { port.RemoveListener (this); }

        SysExSeen (const SysExSeen&) = delete;
        SysExSeen& operator= (const SysExSeen&) = delete;

        void OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message) override
        {
            const std::lock_guard<std::mutex> guard (lock);
            seen.emplace_back (message.GetData (0), message.GetData (0) + message.length);
        }

        std::size_t count() const
        {
            const std::lock_guard<std::mutex> guard (lock);
            return seen.size();
        }

        std::size_t count (const Bytes& message) const
        {
            const std::lock_guard<std::mutex> guard (lock);
            return (std::size_t) std::count (seen.begin(), seen.end(), message);
        }

    private:
        CVWBMidi& port;
        mutable std::mutex lock;
        std::vector<Bytes> seen;
    };
}
