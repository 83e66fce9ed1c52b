#include "core/files/DataFiles.h"

#include "core/data/DataCenter.h"
#include "core/files/FileException.h"
#include "core/roles/FileAccessor.h"

#include <filesystem>
#include <system_error>

namespace
{
    constexpr size_t outputBufferSize = 32768;

    void replaceTarget (const juce::File& written, const juce::File& target)
    {
        // rename() replaces the target in one step or not at all; it refuses
        // a folder in the target's place. (The framework's own replace falls
        // back to deleting the target and copying, which can lose it.)
        std::error_code error;
        std::filesystem::rename (std::filesystem::path (written.getFullPathName().toStdString()),
                                 std::filesystem::path (target.getFullPathName().toStdString()),
                                 error);
        if (error)
            throw FileException (FileErrorKeys::writeError);
    }
}

void DataFiles::writeFile (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent)
{
    if (target == juce::File() || target.isDirectory())
        throw FileException (FileErrorKeys::writeError);

    // The content is composed first (the files are small), so a writer that
    // throws never touches the disk.
    juce::MemoryOutputStream content;
    writeContent (content);

    // A hidden sibling of the target, deleted again by its destructor unless
    // it has become the target.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto numBytes = content.getDataSize();

    {
        juce::FileOutputStream output (temporary.getFile(), outputBufferSize);
        if (output.failedToOpen())
            throw FileException (FileErrorKeys::writeError);

        const bool written = numBytes == 0 || output.write (content.getData(), numBytes);
        output.flush();

        if (! written || output.getStatus().failed())
            throw FileException (FileErrorKeys::writeError);
    }

    // The stream's buffer hides a short final write (a full disk, a size
    // limit): the length on disk tells.
    if (temporary.getFile().getSize() != (juce::int64) numBytes)
        throw FileException (FileErrorKeys::writeError);

    replaceTarget (temporary.getFile(), target);
}

void DataFiles::readFile (const juce::File& source, const std::function<void (juce::InputStream&)>& readContent)
{
    if (! source.existsAsFile())
        throw FileException (FileErrorKeys::failedToOpen);

    juce::FileInputStream input (source);
    if (! input.openedOk())
        throw FileException (FileErrorKeys::failedToOpen);

    readContent (input);
}

void DataFiles::readSceneSetFile (const juce::File& source, FileAccessor& accessor, DataCenter& dataCenter)
{
    auto* document = dataCenter.getSceneSet();
    auto staged = dataCenter.createSceneSet();
    if (document == nullptr || staged == nullptr)
        throw FileException (FileErrorKeys::internalError);

    // The staged set starts as factory scenes: a file with fewer scenes than
    // the model names a document of its own, which must not keep the scenes
    // of the document it replaces.
    readFile (source, [&] (juce::InputStream& input) { accessor.readSceneSet (*staged, input); });
    document->copyFrom (*staged);
}
