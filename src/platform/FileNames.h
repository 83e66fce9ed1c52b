#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    /**
        Whether the path stands for a file or folder whose name on disk is not
        text.

        A name read from a folder becomes text with its bad bytes marked (each
        ill-formed stretch one U+FFFD), so a path made from it holds marks
        where the disk holds other bytes: it reaches nothing, or another entry
        that is named with the marks themselves. So does a path made of other
        outside bytes (pasted text, HOME). True when a name along the path
        holds a mark and the folder above it has an entry whose bytes are not
        well-formed and read as that name, or has no entry of that name at
        all; such a path is refused in words, never opened or made. A path
        without a mark costs nothing, and an entry named with the mark itself
        is reached where nothing else reads the same.
    */
    bool pathHasNameNotText (const juce::File& file);

    /** A file is there, or the path stands for one whose name is not text:
        a file to take as the user's, whose opening then says why it cannot. */
    inline bool existsAsFileOrNameNotText (const juce::File& file)
    {
        return file.existsAsFile() || pathHasNameNotText (file);
    }

    /** The process's working folder as text, its bad bytes marked (the
        framework's own takes the bytes as they stand). */
    juce::File currentWorkingFolder();

    /** The folder itself when it is there and its path reaches it, else the
        nearest folder above it that is and does; the root at the last.
        The home and documents folders come from outside (HOME, the desktop's
        user-dirs file), and a path whose bytes were not text holds marks
        that name nothing on disk, or another folder named with the marks
        themselves: a dialog opens where the user can see what is there. */
    juce::File nearestReachableFolder (const juce::File& folder);
}
