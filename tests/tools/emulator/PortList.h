#pragma once

#include "midi/CVWBMidi.h"
#include "support/MessageLoop.h"

#include <chrono>
#include <thread>

namespace emulator_test
{

    /** The index of the system's input or output port of that name, or -1. */
    inline int findPort (bool input, const juce::String& name)
    {
        const int count = input ? CVWBMidi::GetNumMidiInDevices() : CVWBMidi::GetNumMidiOutDevices();

        for (int i = 0; i < count; ++i)
            if ((input ? CVWBMidi::GetMidiInName (i) : CVWBMidi::GetMidiOutName (i)) == name)
                return i;

        return -1;
    }

    inline juce::StringArray listPorts (bool input)
    {
        juce::StringArray names;
        const int count = input ? CVWBMidi::GetNumMidiInDevices() : CVWBMidi::GetNumMidiOutDevices();

        for (int i = 0; i < count; ++i)
            names.add (input ? CVWBMidi::GetMidiInName (i) : CVWBMidi::GetMidiOutName (i));

        return names;
    }

    /** Polls the system's port list until a port of that name is there (true) or
    gone (false). */
    inline bool waitForPort (bool input, const juce::String& name, bool present = true,
                             std::chrono::milliseconds timeout = std::chrono::milliseconds (test_support::hangMilliseconds))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;

        while ((findPort (input, name) >= 0) != present)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        return true;
    }

} // namespace emulator_test
