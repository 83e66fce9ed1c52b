#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

// A property a fuzz target checks: when it does not hold, name it and abort,
// so that libFuzzer keeps the input as a finding.
inline void require (bool holds, const char* property)
{
    if (! holds)
    {
        std::fprintf (stderr, "property does not hold: %s\n", property);
        std::abort();
    }
}

// Puts the bytes into the file, an empty input included (the framework's
// replaceWithData deletes the file for that).
inline void writeInput (const juce::File& file, const void* data, size_t size)
{
    juce::FileOutputStream out (file);
    require (out.openedOk() && out.setPosition (0) && out.truncate().wasOk(), "the input file opens");
    require (size == 0 || out.write (data, size), "the input is written");
    out.flush();
    require (out.getStatus().wasOk(), "the input is in the file");
}
