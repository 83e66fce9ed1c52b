#include "core/files/DataFiles.h"

#include "core/data/DataCenter.h"
#include "core/files/FileException.h"
#include "core/roles/FileAccessor.h"
#include "platform/AtomicSave.h"
#include "platform/RegularFile.h"

void DataFiles::writeFile (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent)
{
    if (target == juce::File() || target.isDirectory())
        throw FileException (FileErrorKeys::writeError);

    // The content is composed first (the files are small), so a writer that
    // throws never touches the disk.
    juce::MemoryOutputStream content;
    writeContent (content);

    const auto result = platform::saveFileAtomically (target, content.getData(), content.getDataSize());
    if (! result.wasOk())
    {
        juce::Logger::writeToLog (result.errorText);
        throw FileException (FileErrorKeys::writeError);
    }
}

void DataFiles::readFile (const juce::File& source, const std::function<void (juce::InputStream&)>& readContent)
{
    // Never the framework's file stream: it would wait forever on a named
    // pipe in the file's place.
    platform::RegularFileInputStream input (source);
    if (! input.openedOk())
    {
        juce::Logger::writeToLog (input.getErrorText());
        throw FileException (FileErrorKeys::failedToOpen);
    }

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
