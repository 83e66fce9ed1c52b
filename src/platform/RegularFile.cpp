/*
 * Opens a path only when it is a regular file: its kind is checked with stat before opening and
 * with fstat after, and it is read through a plain descriptor. RegularFileInputStream keeps the
 * problem and errno in its fields, and getErrorText puts them into words through
 * describeFileProblem. readRegularFile builds on the stream: it compares the size with the cap,
 * reads one byte past it, and on any problem empties the bytes and fills in the text.
 */
#include "platform/RegularFile.h"

#include "platform/FileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
    namespace
    {
        // Anything that is not a regular file, folder, pipe or socket counts as a device:
        // character or block devices, and any other kind.
        FileProblem kindProblem (mode_t mode)
        {
            if (S_ISREG (mode))
                return FileProblem::none;
            if (S_ISDIR (mode))
                return FileProblem::folder;
            if (S_ISFIFO (mode))
                return FileProblem::namedPipe;
            if (S_ISSOCK (mode))
                return FileProblem::socket;
            return FileProblem::device;
        }
    }

    juce::String describeFileProblem (FileProblem problem, const juce::File& file, int errorNumber)
    {
        const auto path = "\"" + file.getFullPathName() + "\"";
        // An error number of zero, the default, is shown as "unknown error" rather than as
        // strerror's text for success.
        const auto reason = errorNumber != 0 ? juce::String (std::strerror (errorNumber)) : juce::String ("unknown error");

        switch (problem)
        {
            case FileProblem::none: return {};
            case FileProblem::missing: return path + " does not exist.";
            case FileProblem::folder: return path + " is a folder, not a file.";
            case FileProblem::namedPipe: return path + " is a named pipe (FIFO), not a file.";
            case FileProblem::socket: return path + " is a socket, not a file.";
            case FileProblem::device: return path + " is a device, not a file.";
            case FileProblem::cannotOpen: return path + " cannot be opened: " + reason + ".";
            case FileProblem::tooLarge: return path + " is too large to be read.";
            case FileProblem::readFailed: return path + " could not be read: " + reason + ".";
            case FileProblem::nameNotText: return path + " cannot be reached by its name: the name holds bytes that are not text.";
        }
        return {};
    }

    RegularFileInputStream::RegularFileInputStream (const juce::File& fileToRead)
        : file (fileToRead)
    {
        const auto path = file.getFullPathName();
        if (path.isEmpty())
        {
            problem = FileProblem::missing;
            return;
        }

        if (pathHasNameNotText (file))
        {
            problem = FileProblem::nameNotText;
            return;
        }

        // The kind is looked at before opening, so that nothing with side
        // effects on open (a device) is opened; it is looked at again on the
        // descriptor, since the path may have changed in between. O_NONBLOCK
        // keeps open() itself from waiting on a named pipe put there meanwhile.
        struct stat info
        {};
        if (::stat (path.toRawUTF8(), &info) != 0)
        {
            errorNumber = errno;
            // ENOTDIR, a path that runs through something that is not a folder, counts as missing,
            // just like ENOENT.
            problem = errorNumber == ENOENT || errorNumber == ENOTDIR ? FileProblem::missing : FileProblem::cannotOpen;
            return;
        }

        if ((problem = kindProblem (info.st_mode)) != FileProblem::none)
            return;

        const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
        {
            errorNumber = errno;
            // ENXIO, what open gives for a socket file, is reported as a socket.
            problem = errorNumber == ENOENT ? FileProblem::missing
                : errorNumber == ENXIO      ? FileProblem::socket
                                            : FileProblem::cannotOpen;
            return;
        }

        // The fstat result decides the kind, since it describes what was actually opened;
        // errorNumber is taken only when fstat itself failed.
        if (::fstat (fd, &info) != 0 || (problem = kindProblem (info.st_mode)) != FileProblem::none)
        {
            if (problem == FileProblem::none)
            {
                errorNumber = errno;
                problem = FileProblem::cannotOpen;
            }
            ::close (fd);
            return;
        }

        // Regular files ignore the flag; it is cleared all the same.
        ::fcntl (fd, F_SETFL, ::fcntl (fd, F_GETFL) & ~O_NONBLOCK);

        descriptor = fd;
        // The length is taken once, here; a file that grows later still reports this size, which
        // readRegularFile checks by asking for one byte more.
        length = (juce::int64) info.st_size;
    }

    RegularFileInputStream::~RegularFileInputStream()
    {
        if (descriptor >= 0)
            ::close (descriptor);
    }

    juce::int64 RegularFileInputStream::getTotalLength() { return length; }

    bool RegularFileInputStream::isExhausted() { return position >= length; }

    juce::int64 RegularFileInputStream::getPosition() { return position; }

    bool RegularFileInputStream::setPosition (juce::int64 newPosition)
    {
        if (descriptor < 0 || newPosition < 0)
            return false;

        if (::lseek (descriptor, (off_t) newPosition, SEEK_SET) < 0)
            return false;

        position = newPosition;
        return true;
    }

    juce::int64 RegularFileInputStream::readFully (void* destination, std::size_t numBytes)
    {
        if (descriptor < 0)
            return -1;

        auto* out = static_cast<char*> (destination);
        std::size_t done = 0;

        while (done < numBytes)
        {
            const auto got = ::read (descriptor, out + done, numBytes - done);
            // A read cut short by a signal is retried; any other error is recorded so that
            // getProblem and getErrorText report it.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                errorNumber = errno;
                problem = FileProblem::readFailed;
                return -1;
            }
            // Zero bytes means end of file: what was read so far is returned, so a result below
            // numBytes means the file was shorter.
            if (got == 0)
                break;
            done += (std::size_t) got;
        }

        position += (juce::int64) done;
        return (juce::int64) done;
    }

    int RegularFileInputStream::read (void* destination, int maxBytesToRead)
    {
        if (maxBytesToRead <= 0)
            return 0;

        const auto got = readFully (destination, (std::size_t) maxBytesToRead);
        // An error comes back as 0 bytes, the same as the end of the file; getProblem tells the
        // two apart.
        return got < 0 ? 0 : (int) got;
    }

    FileProblem readRegularFile (const juce::File& file, juce::MemoryBlock& bytes, std::size_t maxBytes,
                                 juce::String* errorText)
    {
        RegularFileInputStream in (file);
        auto problem = in.getProblem();

        // The size from fstat is compared first, so a file already over the cap is refused without
        // being read.
        if (problem == FileProblem::none && (std::uint64_t) in.getTotalLength() > maxBytes)
            problem = FileProblem::tooLarge;

        if (problem == FileProblem::none)
        {
            // One byte more than allowed shows a file that grew since it was
            // looked at.
            const auto wanted = std::min<std::uint64_t> ((std::uint64_t) in.getTotalLength() + 1, (std::uint64_t) maxBytes + 1);
            // Example with maxBytes 1000: a 100-byte file asks for 101 bytes and keeps what it
            // gets; a 1000-byte file asks for 1001, and getting all 1001 means it grew past the
            // cap, so it is tooLarge.
            bytes.setSize ((size_t) wanted, false);
            const auto got = in.readFully (bytes.getData(), bytes.getSize());

            if (got < 0)
                problem = in.getProblem();
            else if ((std::uint64_t) got > maxBytes)
                problem = FileProblem::tooLarge;
            else
                bytes.setSize ((size_t) got, false);
        }

        if (problem != FileProblem::none)
        {
            // Every problem empties the block, so a caller is not left with part of a file.
            bytes.reset();
            // The stream's own text, which includes the errno, is used only when the problem is
            // the stream's; tooLarge, which is set here, is described without an error number.
            if (errorText != nullptr)
                *errorText = in.getErrorText().isNotEmpty() && in.getProblem() == problem
                    ? in.getErrorText()
                    : describeFileProblem (problem, file);
        }

        return problem;
    }
}
