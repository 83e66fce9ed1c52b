/*
 * Spots names on disk that are not text behind paths carrying the replacement mark, and turns
 * paths from outside into ones the program can reach. pathHasNameNotText walks from the file up to
 * the root, and lists a parent folder with readdir only for a step whose name holds the mark.
 * nearestReachableFolder climbs from a folder until one exists and passes that check.
 * currentWorkingFolder reads the working folder's raw bytes and marks the ill-formed ones.
 */
#include "platform/FileNames.h"

#include "platform/OutsideText.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace platform
{
    namespace
    {
        /** The folder holds an entry whose bytes are not text and read as `name`. */
        bool holdsNameNotTextReadingAs (const juce::File& folder, const juce::String& name)
        {
            // The folder's path goes to opendir as raw bytes; a folder that cannot be listed
            // counts as holding no such entry.
            DIR* listing = ::opendir (folder.getFullPathName().toRawUTF8());
            if (listing == nullptr)
                return false;

            bool found = false;
            while (auto* entry = ::readdir (listing))
            {
                const auto size = std::strlen (entry->d_name);
                // Only entries whose bytes are not well-formed count: an entry named with the mark
                // itself is well-formed text, so it is left to be reached directly.
                if (! isWellFormedText (entry->d_name, size) && textFromOutsideBytes (entry->d_name, size) == name)
                {
                    found = true;
                    break;
                }
            }

            ::closedir (listing);
            return found;
        }
    }

    bool pathHasNameNotText (const juce::File& file)
    {
        // With no mark anywhere in the path, no name can be one that failed to read, and no folder
        // is listed.
        if (! file.getFullPathName().containsChar (replacementCharacter))
            return false;

        for (auto entry = file;;)
        {
            const auto folder = entry.getParentDirectory();
            // A folder that is its own parent ends the walk at the root without such a name.
            if (folder == entry)
                return false;

            // A folder above whose own name is not text cannot be listed
            // here; its own step, further up, finds it.
            if (const auto name = entry.getFileName(); name.containsChar (replacementCharacter)
                && (! entry.exists() || holdsNameNotTextReadingAs (folder, name)))
                return true;

            entry = folder;
        }
    }

    juce::File nearestReachableFolder (const juce::File& folder)
    {
        // A relative path is replaced by the root, so the climb starts from an absolute path.
        auto candidate = folder.getFullPathName().startsWithChar ('/') ? folder : juce::File ("/");
        while (! (candidate.isDirectory() && ! pathHasNameNotText (candidate)))
        {
            const auto above = candidate.getParentDirectory();
            // At the root the climb stops and returns the root, even if the root fails the test.
            if (above == candidate)
                break;
            candidate = above;
        }
        return candidate;
    }

    juce::File currentWorkingFolder()
    {
        std::vector<char> buffer (4096);
        // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles (4096,
        // 8192, ...) until the path fits; any other error gives an empty File.
        while (::getcwd (buffer.data(), buffer.size()) == nullptr)
        {
            if (errno != ERANGE)
                return {};
            buffer.resize (buffer.size() * 2);
        }
        return juce::File (textFromOutsideString (buffer.data()));
    }
}
