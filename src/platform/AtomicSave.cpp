/*
 * Saves bytes to a file without ever leaving a half-written file under its name. The bytes go into
 * a temporary file in the target's own folder, which is flushed, size-checked and then renamed
 * over the target. Symbolic links are followed first, so a link stays a link and the file it leads
 * to is the one replaced. A nameless O_TMPFILE file is tried first; if it cannot be given a name,
 * the bytes are written again into a named temporary file. Temporary names carry a host hash and a
 * process id, so leftovers from ended saves can be found and removed.
 */
#include "platform/AtomicSave.h"

#include "platform/FileNames.h"
#include "platform/OutsideText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace platform
{
    /** removeStaleTemporaryFiles in the folder open as this descriptor. */
    int removeStaleTemporaryFilesIn (int folderDescriptor);

    namespace
    {
        // The SaveStep whose failure is faked. While it is none, every step runs for real; it is
        // atomic because tests may set it from another thread.
        std::atomic<int> injectedFailure { (int) SaveStep::none };
        // While this is false, run skips the nameless way and always writes a named temporary
        // file.
        std::atomic<bool> namelessAllowed { true };

        // When the step matches, this sets errno as the failing system call would, so the caller
        // takes its usual failure path.
        bool injected (SaveStep step, int errorNumber)
        {
            if (injectedFailure.load() != (int) step)
                return false;

            errno = errorNumber;
            return true;
        }

        // Separates the target's part of a temporary name from the host, process and random parts.
        // parseTemporaryName finds it with rfind.
        constexpr const char* marker = ".plavion-save.";
        // A temporary file last modified more than 60 seconds ago is removed whoever made it.
        constexpr time_t staleAfterSeconds = 60;
        // Keeps temporary names short. The dot, 120 bytes of the name, the marker, 8 host digits,
        // the pid and 6 random characters stay well under the usual 255-byte name limit.
        constexpr size_t maxTargetPartOfName = 120;
        // A chain of links longer than this ends with ELOOP, which also catches loops.
        constexpr int maxLinkHops = 40;

        //==============================================================================
        std::string hostTag()
        {
            // The buffer is zeroed and gethostname gets one byte less than its size, so the name
            // stays terminated even when it is cut short.
            char name[256] {};
            ::gethostname (name, sizeof (name) - 1);

            // A 32-bit FNV-1a hash of the host name, printed as exactly 8 lowercase hex digits,
            // which is the form parseTemporaryName accepts.
            std::uint32_t hash = 2166136261u; // FNV-1a
            for (const char* c = name; *c != 0; ++c)
                hash = (hash ^ (std::uint8_t) *c) * 16777619u;

            char text[9];
            std::snprintf (text, sizeof (text), "%08x", hash);
            return text;
        }

        std::string temporaryNameFor (const std::string& targetName)
        {
            // The subtraction below leaves out the terminating null, so only the 62 letters and
            // digits are drawn.
            static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
            auto& random = juce::Random::getSystemRandom();
            std::string suffix;
            for (int i = 0; i < 6; ++i)
                suffix += alphabet[random.nextInt ((int) sizeof (alphabet) - 1)];

            // Cut before a letter, never inside one: the temporary file
            // shows in its folder for a moment, and its name must be text.
            auto kept = std::min (targetName.size(), maxTargetPartOfName);
            // UTF-8 continuation bytes start with the bits 10. For 119 ASCII bytes followed by a
            // two-byte letter, kept starts at 120, which is a continuation byte, so it steps back
            // to 119 and the whole letter is dropped.
            while (kept > 0 && kept < targetName.size() && ((unsigned char) targetName[kept] & 0xc0) == 0x80)
                --kept;

            return "." + targetName.substr (0, kept) + marker + hostTag() + "."
                + std::to_string ((long) ::getpid()) + "." + suffix;
        }

        // The host tag and process id read back out of a temporary name.
        struct TemporaryNameParts
        {
            std::string host;
            long process = 0;
        };

        // Accepts only the exact shape temporaryNameFor makes. The last marker is used, so a
        // target name that itself contains the marker still parses. at < 2 rejects names with no
        // target part before the marker.
        std::optional<TemporaryNameParts> parseTemporaryName (const std::string& name)
        {
            const auto at = name.rfind (marker);
            if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2)
                return std::nullopt;

            const auto rest = name.substr (at + std::strlen (marker));
            const auto firstDot = rest.find ('.');
            // Stays npos whenever either dot is missing.
            const auto secondDot = firstDot == std::string::npos ? std::string::npos : rest.find ('.', firstDot + 1);
            if (secondDot == std::string::npos)
                return std::nullopt;

            const auto host = rest.substr (0, firstDot);
            const auto process = rest.substr (firstDot + 1, secondDot - firstDot - 1);
            const auto random = rest.substr (secondDot + 1);

            auto all = [] (const std::string& s, auto predicate) {
                for (auto c : s)
                    if (! predicate ((unsigned char) c))
                        return false;
                return true;
            };

            // The host part must be 8 lowercase hex digits, the process part 1 to 10 digits and
            // the random part 6 letters or digits; anything else is not one of ours.
            if (host.size() != 8 || ! all (host, [] (unsigned char c) { return std::isdigit (c) || (c >= 'a' && c <= 'f'); })
                || process.empty() || process.size() > 10 || ! all (process, [] (unsigned char c) { return std::isdigit (c) != 0; })
                || random.size() != 6 || ! all (random, [] (unsigned char c) { return std::isalnum (c) != 0; }))
                return std::nullopt;

            return TemporaryNameParts { host, std::stol (process) };
        }

        //==============================================================================
        /** The file a chain of symbolic links leads to (which need not exist
            yet); the path itself when it is no link. False for a chain that
            loops or cannot be read. */
        bool resolveLinks (std::string path, std::string& resolved, int& error)
        {
            // Each hop uses lstat, which looks at the link itself. A path that is missing or is
            // not a link ends the chain there.
            for (int hop = 0; hop < maxLinkHops; ++hop)
            {
                struct stat info
                {};
                if (::lstat (path.c_str(), &info) != 0)
                {
                    // A missing file is one the save will create. A missing folder is left for the
                    // folder's open step to report.
                    if (errno == ENOENT || errno == ENOTDIR)
                    {
                        resolved = path; // a new file, or a folder that is not there (the open step tells)
                        return true;
                    }
                    error = errno;
                    return false;
                }

                if (! S_ISLNK (info.st_mode))
                {
                    resolved = path;
                    return true;
                }

                // The buffer allows the link's reported size plus PATH_MAX, since some file
                // systems report a size of 0 for links.
                std::vector<char> buffer ((size_t) std::max<off_t> (info.st_size, 0) + PATH_MAX);
                // readlink does not add a terminator, so the returned length is what bounds the
                // text.
                const auto length = ::readlink (path.c_str(), buffer.data(), buffer.size() - 1);
                if (length < 0)
                {
                    error = errno;
                    return false;
                }

                std::string destination (buffer.data(), (size_t) length);
                if (destination.empty())
                {
                    error = ENOENT;
                    return false;
                }

                // A relative destination is taken from the link's own folder: /home/u/a pointing
                // to "b/c" gives /home/u/b/c.
                if (destination[0] != '/')
                    destination = std::filesystem::path (path).parent_path().string() + "/" + destination;

                path = destination;
            }

            // Reaching this point means 40 links were followed without arriving at a file.
            error = ELOOP;
            return false;
        }

        // Writes the pieces in order. It retries after EINTR and continues after short writes; a
        // write of 0 bytes is reported as ENOSPC so the loop cannot spin.
        bool writeAll (int fd, std::initializer_list<BytesToSave> pieces)
        {
            if (injected (SaveStep::write, ENOSPC))
                return false;

            for (const auto& piece : pieces)
            {
                const auto* from = static_cast<const char*> (piece.data);
                size_t left = piece.size;

                while (left > 0)
                {
                    const auto written = ::write (fd, from, left);
                    if (written < 0 && errno == EINTR)
                        continue;
                    if (written < 0)
                        return false;
                    if (written == 0)
                    {
                        errno = ENOSPC;
                        return false;
                    }
                    from += written;
                    left -= (size_t) written;
                }
            }

            return true;
        }

        /** Links a nameless file into the folder. The descriptor form needs a
            capability ordinary users lack; /proc's form does not. */
        bool linkNameless (int fd, int folder, const std::string& name)
        {
            // AT_EMPTY_PATH links the open descriptor itself rather than a path.
            if (::linkat (fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
                return true;

            // The name is already taken. The /proc form would fail the same way, so the caller
            // moves on to a temporary name.
            if (errno == EEXIST)
                return false;

            const auto procPath = "/proc/self/fd/" + std::to_string (fd);
            // AT_SYMLINK_FOLLOW makes the /proc entry lead to the open file instead of linking the
            // entry itself.
            return ::linkat (AT_FDCWD, procPath.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        }

        // Only called for targets that are neither regular files nor replaceable, so anything else
        // left over is described as a device.
        const char* describeKind (mode_t mode)
        {
            if (S_ISDIR (mode))
                return "a folder";
            if (S_ISFIFO (mode))
                return "a named pipe (FIFO)";
            if (S_ISSOCK (mode))
                return "a socket";
            return "a device";
        }

        // One save, run exactly once through run(). Its steps share the resolved path, the
        // target's name, the open folder descriptor and the old file's stat. The destructor closes
        // the folder.
        class Save
        {
        public:
            Save (const juce::File& targetFile, std::initializer_list<BytesToSave> piecesToWrite, const SaveOptions& optionsToUse)
                : target (targetFile), pieces (piecesToWrite), options (optionsToUse)
            {
                // The total of all pieces is what the size check compares against.
                for (const auto& piece : pieces)
                    totalSize += piece.size;
            }

            ~Save()
            {
                if (folder >= 0)
                    ::close (folder);
            }

            // The order is: check the name, follow links, classify whatever exists at the target,
            // open its folder, clear stale files, then save the nameless way and, failing that,
            // the named way.
            SaveResult run()
            {
                const auto path = target.getFullPathName().toStdString();
                if (path.empty())
                    return fail (SaveStep::target, EINVAL, "no file was named");

                // The file the user meant has a name that is not text: a file
                // of the name shown would be another one.
                if (pathHasNameNotText (target))
                    return fail (SaveStep::target, EINVAL, "its name holds bytes that are not text");

                int error = 0;
                // From here on only the resolved path is used, so the link itself is never
                // replaced.
                if (! resolveLinks (path, resolved, error))
                    return fail (SaveStep::target, error, "the symbolic link cannot be followed");

                // An empty parent is taken as the root folder.
                const std::filesystem::path resolvedPath (resolved);
                name = resolvedPath.filename().string();
                auto folderPath = resolvedPath.parent_path().string();
                if (folderPath.empty())
                    folderPath = "/";

                struct stat info
                {};
                // If stat fails, nothing is at the target and a new file is made. A regular file
                // is kept as old so that its mode and owner carry over. A FIFO or socket is
                // replaced only when the options allow it. Anything else fails, with EISDIR for
                // folders.
                if (::stat (resolved.c_str(), &info) == 0)
                {
                    const bool replaceable = options.replaceFifoOrSocket && (S_ISFIFO (info.st_mode) || S_ISSOCK (info.st_mode));

                    if (S_ISREG (info.st_mode))
                        old = info;
                    else if (! replaceable)
                        return fail (SaveStep::target, S_ISDIR (info.st_mode) ? EISDIR : EINVAL,
                                     std::string ("it is ") + describeKind (info.st_mode) + ", not a file");
                }

                // Every later call works relative to this descriptor, so the temporary file and
                // the target share one folder and the rename never crosses file systems.
                folder = ::open (folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (folder < 0)
                    return fail (SaveStep::open, errno, "its folder cannot be opened");

                // By the open folder: the links may have led to a path whose
                // bytes are not text.
                removeStaleTemporaryFilesIn (folder);

                // An O_TMPFILE file has no name while it is written, so a crash leaves nothing
                // behind. If the file system refuses, fd is negative and the named way is used.
                if (namelessAllowed.load())
                {
                    const int fd = ::openat (folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
                    if (fd >= 0)
                    {
                        // No result means the bytes were written but could not be named. The
                        // descriptor is already closed, and saveNamed writes everything again.
                        auto result = saveNameless (fd);
                        if (result.has_value())
                            return *result;
                        // No way to give it a name: written again the named way.
                    }
                }

                return saveNamed();
            }

        private:
            // For example, a failed write gives a message like: "/a/b" could not be saved: writing
            // failed (No space left on device). The old file was left as it was.
            SaveResult fail (SaveStep step, int errorNumber, const std::string& what)
            {
                SaveResult result;
                result.failedStep = step;
                result.errorNumber = errorNumber;
                result.errorText = "\"" + target.getFullPathName() + "\" could not be saved: " + juce::String::fromUTF8 (what.c_str())
                    + (errorNumber != 0 ? " (" + textFromOutsideString (std::strerror (errorNumber)) + ")" : juce::String())
                    + ". " + (old.has_value() ? "The old file was left as it was." : "No file was made.");
                return result;
            }

            /** Writes, keeps the old file's mode, flushes and checks the size;
                a failure's result, or nothing when all is well. */
            std::optional<SaveResult> writeAndCheck (int fd)
            {
                // The old file's owner and mode are applied only after the bytes are written.
                if (! writeAll (fd, pieces))
                    return fail (SaveStep::write, errno, "writing failed");

                // Changing the owner clears the set-id bits, so fchown must come before fchmod.
                // fchown is tried only when the owner differs, and its failure is ignored, since
                // ordinary users cannot give files away.
                if (old.has_value())
                {
                    // Ownership first: changing it clears the set-id bits.
                    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
                        [[maybe_unused]]
                        const auto ignored = ::fchown (fd, old->st_uid, old->st_gid);
                    ::fchmod (fd, old->st_mode & 07777);
                }

                // The data must be on disk before the name points at it; otherwise a crash could
                // leave an empty file under the target's name.
                if (injected (SaveStep::flush, EIO) || ::fsync (fd) != 0)
                    return fail (SaveStep::flush, errno, "flushing it to the disk failed");

                struct stat written
                {};
                if (::fstat (fd, &written) != 0)
                    return fail (SaveStep::sizeCheck, errno, "its size cannot be read back");
                // An injected size failure uses errno 0, so its message has no system text.
                if (injected (SaveStep::sizeCheck, 0) || (std::uint64_t) written.st_size != (std::uint64_t) totalSize)
                    return fail (SaveStep::sizeCheck, 0, "the disk holds " + std::to_string ((long long) written.st_size) + " of its " + std::to_string (totalSize) + " bytes");
                return std::nullopt;
            }

            SaveResult replaceWith (const std::string& temporaryName)
            {
                // Within one folder renameat replaces the target in a single step. errno is saved
                // before unlinkat can change it.
                if (injected (SaveStep::rename, EIO) || ::renameat (folder, temporaryName.c_str(), folder, name.c_str()) != 0)
                {
                    const auto error = errno;
                    ::unlinkat (folder, temporaryName.c_str(), 0);
                    return fail (SaveStep::rename, error, "the old file could not be replaced");
                }

                ::fsync (folder); // the rename itself on the disk; not every file system can
                // The default result is the one returned on success, as at the nameless link
                // below.
                return {};
            }

            /** The result, or nothing when the file was written but cannot be
                given a name here. */
            std::optional<SaveResult> saveNameless (int fd)
            {
                // Closes the nameless file's descriptor on every return path.
                struct Closer
                {
                    int fd;
                    ~Closer() { ::close (fd); }
                } closer { fd };

                if (auto failure = writeAndCheck (fd))
                    return failure;

                // A new file takes its name in one step, which cannot replace
                // anything; an existing one is replaced by a rename.
                if (! old.has_value())
                {
                    // The injected rename failure applies to this link as well, since it is how a
                    // new file gets its name.
                    if (injected (SaveStep::rename, EIO))
                        return fail (SaveStep::rename, errno, "the file could not be given its name");

                    // If a file appeared under the name after stat, the link fails with EEXIST and
                    // the code below replaces that file through a temporary name.
                    if (linkNameless (fd, folder, name))
                    {
                        ::fsync (folder);
                        return SaveResult {};
                    }
                }

                // For an existing target, the file is linked under a temporary name and then
                // renamed over the target.
                const auto temporaryName = temporaryNameFor (name);
                // The file cannot be named here, so run falls back to the named way.
                if (! linkNameless (fd, folder, temporaryName))
                    return std::nullopt;

                return replaceWith (temporaryName);
            }

            SaveResult saveNamed()
            {
                // O_EXCL ensures an existing file of that name is never reused.
                const auto temporaryName = temporaryNameFor (name);
                const int fd = injected (SaveStep::open, EACCES)
                    ? -1
                    : ::openat (folder, temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd < 0)
                    return fail (SaveStep::open, errno, "no temporary file can be made in its folder");

                auto failure = writeAndCheck (fd);
                // A failure to close is reported only when no earlier step failed, so the first
                // failure is the one the caller sees.
                if (::close (fd) != 0 && ! failure.has_value())
                    failure = fail (SaveStep::flush, errno, "closing it failed");

                // On any failure the temporary file is removed and the target is left untouched.
                if (failure.has_value())
                {
                    ::unlinkat (folder, temporaryName.c_str(), 0);
                    return *failure;
                }

                return replaceWith (temporaryName);
            }

            const juce::File target;
            // These pieces are read only while saveFileAtomically is running, which is the whole
            // life of a Save.
            const std::initializer_list<BytesToSave> pieces;
            const SaveOptions options;
            size_t totalSize = 0;
            std::string resolved, name;
            // Set only when a regular file already exists. It decides between creating and
            // replacing, and which sentence ends the failure message.
            std::optional<struct stat> old;
            // Stays -1 until the folder is opened, so the destructor closes only a real
            // descriptor.
            int folder = -1;
        };
    }

    SaveResult saveFileAtomically (const juce::File& target, std::initializer_list<BytesToSave> pieces, const SaveOptions& options)
    {
        // The open step's injected failure is taken by the first way to make
        // a temporary file: the nameless one is skipped.
        if (injectedFailure.load() == (int) SaveStep::open)
        {
            // Turns off the nameless way for this one call, so the named openat is the step that
            // meets the injected EACCES; the previous setting is restored afterwards.
            const bool allowed = namelessAllowed.exchange (false);
            auto result = Save (target, pieces, options).run();
            namelessAllowed = allowed;
            return result;
        }

        return Save (target, pieces, options).run();
    }

    SaveResult saveFileAtomically (const juce::File& target, const void* data, std::size_t size, const SaveOptions& options)
    {
        // The single-buffer form is one piece of the list form.
        return saveFileAtomically (target, { BytesToSave { data, size } }, options);
    }

    juce::String temporaryFileNameFor (const juce::String& targetName)
    {
        return juce::String::fromUTF8 (temporaryNameFor (targetName.toStdString()).c_str());
    }

    bool isTemporaryFileName (const juce::String& name)
    {
        return parseTemporaryName (name.toStdString()).has_value();
    }

    // A folder that cannot be opened counts as having nothing removed, so the result is 0.
    int removeStaleTemporaryFiles (const juce::File& folderToClean)
    {
        const int folder = ::open (folderToClean.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return 0;

        const int removed = removeStaleTemporaryFilesIn (folder);
        ::close (folder);
        return removed;
    }

    // Duplicating the descriptor means closedir closes only the copy, and the caller's descriptor
    // stays open.
    int removeStaleTemporaryFilesIn (int folderDescriptor)
    {
        // The listing takes a descriptor of its own, which it closes.
        const int own = ::fcntl (folderDescriptor, F_DUPFD_CLOEXEC, 0);
        DIR* listing = own >= 0 ? ::fdopendir (own) : nullptr;
        if (listing == nullptr)
        {
            if (own >= 0)
                ::close (own);
            return 0;
        }
        // A descriptor that was read from before starts where it stopped.
        ::rewinddir (listing);

        // Taken once so every entry in the listing is compared against the same host tag and time.
        const auto ourHost = hostTag();
        const auto now = std::time (nullptr);
        const int folder = ::dirfd (listing);
        int removed = 0;

        // Only names starting with a dot can be temporary files. Links and anything that is not a
        // regular file are skipped, because fstatat does not follow links here.
        while (auto* entry = ::readdir (listing))
        {
            if (entry->d_name[0] != '.')
                continue;

            const std::string name (entry->d_name);
            const auto parts = parseTemporaryName (name);
            if (! parts.has_value())
                continue;

            struct stat info
            {};
            if (::fstatat (folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || ! S_ISREG (info.st_mode))
                continue;

            // A file made on this host by another process is removed at once when kill reports
            // ESRCH, meaning no such process exists. EPERM means the process exists, so its file
            // is kept. A file from another host is removed only once it is old.
            const bool old = now - info.st_mtime > staleAfterSeconds;
            const bool saverEnded = parts->host == ourHost && parts->process != (long) ::getpid()
                && ::kill ((pid_t) parts->process, 0) != 0 && errno == ESRCH;

            if ((old || saverEnded) && ::unlinkat (folder, name.c_str(), 0) == 0)
                ++removed;
        }

        ::closedir (listing);
        return removed;
    }

    // Makes every later save fail at this step until it is set back to none.
    void failSavesAtForTesting (SaveStep step) { injectedFailure = (int) step; }

    // Lets tests force the named way on file systems that support O_TMPFILE.
    void allowNamelessTemporaryFilesForTesting (bool allow) { namelessAllowed = allow; }
}
