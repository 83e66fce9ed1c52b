#pragma once

#include "support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace test_support
{
    /**
        A file system of a few pages (tmpfs with a size limit) mounted on a
        fresh folder, to see what saves do when the disk fills up.

        It needs root or CAP_SYS_ADMIN: the calling thread first moves to a
        mount namespace of its own, where nothing it mounts is seen by other
        processes, and which goes away with the process, so a test that
        crashes leaves no mount behind. Where that is not allowed,
        isMounted() is false and whyNot() says why.
    */
    class SmallFileSystem
    {
    public:
        explicit SmallFileSystem (int kilobytes)
        {
            if (! folder.createDirectory().wasOk())
            {
                reason = "no folder to mount on";
                return;
            }

            if (::unshare (CLONE_NEWNS) != 0)
            {
                reason = juce::String ("no mount namespace of our own: ") + juce::String (std::strerror (errno));
                return;
            }

            // Nothing mounted here may reach the machine's namespace.
            if (::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            {
                reason = juce::String ("mounts cannot be made private: ") + juce::String (std::strerror (errno));
                return;
            }

            const auto options = "size=" + juce::String (kilobytes) + "k,mode=0755";
            if (::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV,
                         options.toRawUTF8())
                != 0)
            {
                reason = juce::String ("tmpfs cannot be mounted: ") + juce::String (std::strerror (errno));
                return;
            }

            mounted = true;
        }

        ~SmallFileSystem()
        {
            if (mounted)
                ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
            removeTree (folder);
        }

        bool isMounted() const noexcept { return mounted; }
        const juce::String& whyNot() const noexcept { return reason; }
        const juce::File& getFolder() const noexcept { return folder; }

        /** Fills the file system with a file of zeros ("filler") but for
            about the given number of bytes; the filler, to delete again. */
        juce::File fillAllBut (juce::int64 bytesLeft) const
        {
            const auto filler = folder.getChildFile ("filler");
            juce::FileOutputStream out (filler);
            const juce::MemoryBlock zeros ((size_t) std::max<juce::int64> (0, folder.getBytesFreeOnVolume() - bytesLeft), true);
            out.write (zeros.getData(), zeros.getSize());
            return filler;
        }

    private:
        const juce::File folder = uniqueTempChild ("small-file-system");
        bool mounted = false;
        juce::String reason;

        JUCE_DECLARE_NON_COPYABLE (SmallFileSystem)
    };
}
