#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class DataCenter;
class FileAccessor;

/**
    Opening and replacing the controllers' data files on disk, for the file
    commands. Every failure is thrown as a FileException.

    Saving never destroys the file it replaces: the new content goes to a
    temporary file in the target's folder, which is renamed over the target
    only once it was written completely. Opening a scene-set file never
    leaves the document half replaced.
*/
namespace DataFiles
{
    /** Writes `target` through writeContent. When the temporary file cannot
        be created, writeContent or the stream fails, or the target cannot be
        replaced (it is a folder, say), the previous file stays as it was and
        no temporary file is left behind. A stream failure or a refused
        replacement throws "Exception_File_WriteError"; an exception of
        writeContent passes through unchanged. */
    void writeFile (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent);

    /** Opens `source` and hands its stream to readContent.
        "Exception_File_FailedToOpen" when it is not a file that can be read. */
    void readFile (const juce::File& source, const std::function<void (juce::InputStream&)>& readContent);

    /** Reads a scene-set file into the document's scene set: into a fresh set
        of the model's factory scenes first, copied over the document only
        when the whole file was read. Scenes the file does not hold are
        factory scenes. A document without a scene set is refused with
        "Common_InternalError". Flags, file name and messages are the
        caller's business. */
    void readSceneSetFile (const juce::File& source, FileAccessor& accessor, DataCenter& dataCenter);
}
