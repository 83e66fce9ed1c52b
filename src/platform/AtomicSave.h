#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <initializer_list>

namespace platform
{
    /** The step of a save that failed. */
    enum class SaveStep {
        none, // saved
        target, // the target is a folder, a device, ... or its link chain is broken
        open, // no temporary file could be made in the target's folder
        write,
        flush,
        sizeCheck,
        rename,
    };

    struct SaveResult
    {
        SaveStep failedStep = SaveStep::none;
        int errorNumber = 0;
        juce::String errorText; // in words, naming the file; empty after success

        bool wasOk() const noexcept { return failedStep == SaveStep::none; }

        /** The target could not even be attempted (its kind, its folder, no
            room for a temporary file), as opposed to a write that failed. */
        bool couldNotOpen() const noexcept { return failedStep == SaveStep::target || failedStep == SaveStep::open; }
    };

    /** A piece of the bytes to save; the pieces are written one after the
        other, so a header and a body need not be joined first. */
    struct BytesToSave
    {
        const void* data;
        std::size_t size;
    };

    struct SaveOptions
    {
        /** A named pipe or a socket where the file should be is replaced by
            the file (for the settings files, where such a thing is only a
            broken file); otherwise it is refused, as are folders and devices
            always. */
        bool replaceFifoOrSocket = false;
    };

    /**
        Replaces the file with the bytes in one step, the one way the program
        writes a file.

        The bytes go to a temporary file in the target's folder; every write,
        the flush to the disk (fsync) and the size on disk are checked, and
        only then is the temporary file renamed over the target. Any failure
        leaves the old file as it was, removes what was written, and is
        returned with its step and in words.

        What the user had is kept: a symbolic link stays a link and the file
        it leads to is replaced; an existing file's permission bits (and, as
        far as allowed, its owner) carry over; a new file gets the mode the
        umask leaves of 0666.

        The temporary file has no name until it is complete where the file
        system allows it (O_TMPFILE), so a save killed part-way leaves
        nothing behind. Where it needs a name, the name has a pattern of this
        program's own (see isTemporaryFileName), and what a killed save left
        is removed by removeStaleTemporaryFiles, which every save runs on its
        folder.
    */
    SaveResult saveFileAtomically (const juce::File& target, std::initializer_list<BytesToSave> pieces,
                                   const SaveOptions& options = {});

    SaveResult saveFileAtomically (const juce::File& target, const void* data, std::size_t size,
                                   const SaveOptions& options = {});

    /** Removes the temporary files this program's saves left in the folder:
        regular files of its own name pattern that are older than a minute,
        or whose saving process (on this machine) has ended. Never touches any
        other file. Returns how many it removed. */
    int removeStaleTemporaryFiles (const juce::File& folder);

    /** Whether the name has the pattern of this program's temporary files
        (".<target name>.plavion-save.<host>.<process>.<random>"). */
    bool isTemporaryFileName (const juce::String& name);

    /** A fresh name of that pattern for a temporary file of this process
        that will replace the target name. */
    juce::String temporaryFileNameFor (const juce::String& targetName);

    /** For tests: make every save fail at the step (SaveStep::none stops
        that), and choose whether saves may use nameless temporary files. */
    void failSavesAtForTesting (SaveStep step);
    void allowNamelessTemporaryFilesForTesting (bool allow);
}
