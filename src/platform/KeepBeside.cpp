/*
 * Keeps a file under a dated second name beside it before a save replaces it. keepBeside stats the
 * path, builds a stem from the name, the label and the local time, and then tries numbered names
 * in turn. For each name it first makes a hard link to the file. When linking fails for any reason
 * but a taken name, it copies a regular file through copyInto instead. Either success flushes the
 * parent folder so that the new name is on the disk. A failure comes back as a KeepResult whose
 * text names the file.
 */
#include "platform/KeepBeside.h"

#include "platform/OutsideText.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform
{
    namespace
    {
        // Far more than a person keeps of one file in one second; past it
        // something is wrong with the folder, and nothing is replaced.
        constexpr int maxNamesPerSecond = 1000;

        // A zero error number adds nothing, so the words stand alone; otherwise the system's
        // message follows in parentheses.
        juce::String inWords (const char* what, int errorNumber)
        {
            return what + (errorNumber != 0 ? " (" + textFromOutsideString (std::strerror (errorNumber)) + ")" : juce::String());
        }

        KeepResult failure (const juce::File& file, const juce::String& why)
        {
            KeepResult result;
            result.outcome = KeepResult::Outcome::failed;
            // For example, the file /a/b with why "it cannot be looked at (Permission denied)"
            // gives: "/a/b" could not be kept: it cannot be looked at (Permission denied).
            result.errorText = "\"" + file.getFullPathName() + "\" could not be kept: " + why + ".";
            return result;
        }

        // A rename or link is on the disk only once its folder is.
        void flushFolder (const juce::File& folder)
        {
            // A folder that cannot be opened is passed over: the new name already exists, and only
            // the flush is skipped.
            const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0)
            {
                ::fsync (fd);
                ::close (fd);
            }
        }

        /** Copies a regular file's bytes into a new file of the name, which
            must not exist yet; 0, or the error number (EEXIST when the name
            is taken) with why in words. What was written goes again after a
            failure. */
        int copyInto (const juce::File& from, const std::string& to, mode_t mode, juce::String& why)
        {
            RegularFileInputStream in (from);
            if (! in.openedOk())
            {
                // Trailing full stops are trimmed from the stream's text because failure adds its
                // own.
                why = "no second name can be made for it, and " + in.getErrorText().trimCharactersAtEnd (".");
                return EIO;
            }

            // O_EXCL makes a name taken since linkat failed come back as EEXIST, so the caller
            // moves to the next number and overwrites nothing. O_NOFOLLOW refuses a symbolic link
            // at that name. Only the permission bits of the source's mode are kept.
            const int fd = ::open (to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode & 0777);
            if (fd < 0)
            {
                const auto error = errno;
                why = inWords ("no copy can be made of it", error);
                return error;
            }

            int error = 0;
            std::vector<char> buffer (64 * 1024);
            for (;;)
            {
                // The loop takes a count below the buffer size as the end of the file, and a
                // negative count as a failure to read.
                const auto got = in.readFully (buffer.data(), buffer.size());
                if (got < 0)
                {
                    error = EIO;
                    break;
                }

                for (juce::int64 done = 0; done < got && error == 0;)
                {
                    const auto written = ::write (fd, buffer.data() + done, (size_t) (got - done));
                    // An interrupted write is retried. A write of zero bytes is taken as a full
                    // disk (ENOSPC).
                    if (written < 0 && errno == EINTR)
                        continue;
                    if (written <= 0)
                        error = written < 0 ? errno : ENOSPC;
                    else
                        done += written;
                }

                if (error != 0 || got < (juce::int64) buffer.size())
                    break;
            }

            // The bytes are flushed before the name counts as kept. A close error is kept only
            // when nothing failed before it.
            if (error == 0 && ::fsync (fd) != 0)
                error = errno;
            if (::close (fd) != 0 && error == 0)
                error = errno;
            // On any failure the partial copy is unlinked, so no cut-short file is left under a
            // dated name.
            if (error != 0)
            {
                why = inWords ("no copy can be made of it", error);
                ::unlink (to.c_str());
            }
            return error;
        }
    }

    KeepResult keepBeside (const juce::File& file, const juce::String& label)
    {
        const auto path = file.getFullPathName().toStdString();

        struct stat info
        {};
        // stat follows a symbolic link, so the kind tested below is that of the file the link
        // leads to.
        if (::stat (path.c_str(), &info) != 0)
        {
            const auto error = errno;
            // When nothing is at the path, or the path runs through something that is not a
            // folder, there is nothing to keep, and the default result (nothingToKeep) goes back.
            if (error == ENOENT || error == ENOTDIR)
                return {};
            return failure (file, inWords ("it cannot be looked at", error));
        }

        if (S_ISDIR (info.st_mode) || S_ISCHR (info.st_mode) || S_ISBLK (info.st_mode))
            return {};

        // For example, notes.txt with the label backup gives the stem
        // notes.txt.backup-<date>-<time>, where %Y%m%d gives eight digits and %H%M%S gives six.
        const auto stem = file.getFileName() + "." + label + "-" + juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");

        for (int number = 1; number <= maxNamesPerSecond; ++number)
        {
            // Number 1 takes the bare stem, and 2 onward add "-2", "-3", ..., so at most
            // maxNamesPerSecond names are tried.
            const auto kept = file.getSiblingFile (number == 1 ? stem : stem + "-" + juce::String (number));
            const auto keptPath = kept.getFullPathName().toStdString();

            // Following the link: what a save replaces is the file it leads to.
            if (::linkat (AT_FDCWD, path.c_str(), AT_FDCWD, keptPath.c_str(), AT_SYMLINK_FOLLOW) == 0)
            {
                flushFolder (file.getParentDirectory());
                return { KeepResult::Outcome::kept, kept, {} };
            }

            const auto linkError = errno;
            // A taken name moves on to the next number: linkat fails on an existing name rather
            // than replacing it.
            if (linkError == EEXIST)
                continue;

            // Only a regular file can be copied. Any other kind left here, such as a FIFO or a
            // socket, fails with the link's error.
            if (! S_ISREG (info.st_mode))
                return failure (file, inWords ("no second name can be made for it", linkError));

            juce::String why;
            const auto copyError = copyInto (file, keptPath, info.st_mode, why);
            // A name taken between the link attempt and the copy also moves on to the next number.
            if (copyError == EEXIST)
                continue;
            if (copyError != 0)
                return failure (file, why);

            flushFolder (file.getParentDirectory());
            return { KeepResult::Outcome::kept, kept, {} };
        }

        // All maxNamesPerSecond names for this stem are taken.
        return failure (file, "every name to keep it under is taken");
    }
}
