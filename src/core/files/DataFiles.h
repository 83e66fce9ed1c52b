#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class DataCenter;
class FileAccessor;

/**
    Opening and replacing the controllers' data files on disk, for the file
    commands. Every failure is thrown as a FileException.

    Saving never destroys the file it replaces (platform::saveFileAtomically:
    the old file stays until the new one is wholly on the disk; links, modes
    kept). Opening never waits on a named pipe or the like in the file's
    place, and a scene-set file never leaves the document half replaced.
*/
namespace DataFiles
{
    /** Writes `target` through writeContent. When the temporary file cannot
        be created, writeContent or a write, the flush or the size check
        fails, or the target cannot be replaced (it is a folder, say), the
        previous file stays as it was and no temporary file is left behind.
        A failure to save throws "Exception_File_WriteError" (the reason in
        words goes to the log); an exception of writeContent passes through
        unchanged. */
    void writeFile (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent);

    /** Opens `source` and hands its stream to readContent.
        "Exception_File_FailedToOpen" when it is not a regular file that can
        be read (missing, a folder, a named pipe, a socket, a device), without
        waiting on it. */
    void readFile (const juce::File& source, const std::function<void (juce::InputStream&)>& readContent);

    /** Reads a scene-set file into the document's scene set: into a fresh set
        of the model's factory scenes first, copied over the document only
        when the whole file was read. Scenes the file does not hold are
        factory scenes. A document without a scene set is refused with
        "Common_InternalError". Flags, file name and messages are the
        caller's business. */
    void readSceneSetFile (const juce::File& source, FileAccessor& accessor, DataCenter& dataCenter);
}
