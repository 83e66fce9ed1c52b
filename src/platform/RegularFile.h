#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace platform
{
    /** Why a path could not be read as a file. */
    enum class FileProblem {
        none,
        missing,
        folder,
        namedPipe,
        socket,
        device,
        cannotOpen, // permissions, too many links, ...: see the error number
        tooLarge,
        readFailed,
        nameNotText, // the path stands for a name whose bytes are not text (pathHasNameNotText)
    };

    /** The problem in words, naming the path. */
    juce::String describeFileProblem (FileProblem problem, const juce::File& file, int errorNumber = 0);

    /**
        An input stream over a regular file, for every reader of a path the
        user or the settings folder names.

        Opening never blocks: a named pipe, a socket, a device or a folder in
        the file's place is refused before anything waits on it (the
        framework's own file stream opens a named pipe with a plain open(),
        which waits for a writer that never comes). A symbolic link is
        followed; what it leads to must be a regular file too. A path that
        stands for a name that is not text is refused: it could only reach
        another file.
    */
    class RegularFileInputStream : public juce::InputStream
    {
    public:
        explicit RegularFileInputStream (const juce::File& file);
        ~RegularFileInputStream() override;

        bool openedOk() const noexcept { return descriptor >= 0; }
        FileProblem getProblem() const noexcept { return problem; }
        juce::String getErrorText() const { return describeFileProblem (problem, file, errorNumber); }

        juce::int64 getTotalLength() override;
        bool isExhausted() override;
        int read (void* destination, int maxBytesToRead) override;
        juce::int64 getPosition() override;
        bool setPosition (juce::int64 newPosition) override;

        /** Reads up to numBytes, retrying short reads; what was read, or -1
            after an error. */
        juce::int64 readFully (void* destination, std::size_t numBytes);

    private:
        juce::File file;
        int descriptor = -1;
        FileProblem problem = FileProblem::none;
        int errorNumber = 0;
        juce::int64 length = 0;
        juce::int64 position = 0;

        JUCE_DECLARE_NON_COPYABLE (RegularFileInputStream)
    };

    /** Reads the whole of a regular file (as RegularFileInputStream opens
        it) into bytes. A file longer than maxBytes is refused as tooLarge
        without being read. */
    FileProblem readRegularFile (const juce::File& file, juce::MemoryBlock& bytes, std::size_t maxBytes,
                                 juce::String* errorText = nullptr);
}
