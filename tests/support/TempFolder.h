#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace test_support
{
    /** A name in the temporary folder that no other test process picks. Test
        cases run as processes side by side: two of them taking "the first name
        not there yet" at the same moment would share it, and the first to
        finish would delete the other's files. */
    inline juce::File uniqueTempChild (const juce::String& stem)
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getNonexistentChildFile (stem + "-" + juce::String (static_cast<int> (::getpid())), {}, false);
    }

    /** Every name in the folder, hidden ones included, sorted. */
    inline juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());
        names.sort (false);
        return names;
    }

    /** Deletes a folder and all it holds. The framework's own deletion stops
        at a socket, which its file test takes for a folder: the editor's
        single-instance socket kept every end-to-end test's scratch folder. */
    inline void removeTree (const juce::File& folder)
    {
        std::error_code ignored; // what cannot go stays behind: no test depends on it
        std::filesystem::remove_all (folder.getFullPathName().toStdString(), ignored);
    }
}
