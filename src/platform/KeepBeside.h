#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    struct KeepResult
    {
        enum class Outcome {
            kept,
            nothingToKeep, // nothing there, or a folder or a device, which no save replaces
            failed,
        };

        Outcome outcome = Outcome::nothingToKeep;
        juce::File keptFile; // where it is kept, after kept
        juce::String errorText; // in words, naming the file, after failed
    };

    /**
        Keeps the file at the path under a new name in the same folder, before
        a save replaces it: "<name>.<label>-<local date>-<time>", with "-2",
        "-3", ... after it when that name is taken, so that nothing kept
        earlier is ever replaced.

        The new name is a second link to the very file (to what a symbolic
        link leads to, for a save replaces that): its bytes, mode and kind
        stay as they are, unread, and the name is on the disk before this
        returns. Where the file system cannot link it there (a symbolic link
        into another file system), a regular file's bytes are copied and
        flushed to the disk instead.
    */
    KeepResult keepBeside (const juce::File& file, const juce::String& label);
}
