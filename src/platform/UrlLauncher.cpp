/*
 * Checks that an address is an absolute http or https URL with a non-empty host, made only of
 * printable ASCII, before any program sees it. openWith runs that check, starts the opener with
 * posix_spawnp, and passes the address as one argv entry. It then reaps the child on a detached
 * thread. openInBrowser is openWith with the default opener.
 */
#include "platform/UrlLauncher.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform
{
    namespace
    {
        bool isSchemeAllowed (const juce::String& scheme)
        {
            return scheme.equalsIgnoreCase ("http") || scheme.equalsIgnoreCase ("https");
        }

        bool hasOnlyPrintableAscii (const juce::String& text)
        {
            for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            {
                const auto c = *p;
                // Rejects space (0x20) and every control character below it, DEL (0x7f) and every
                // non-ASCII character, so an address never carries blanks or line breaks.
                if (c <= 0x20 || c >= 0x7f)
                    return false;
            }
            return true;
        }
    }

    bool UrlLauncher::isLaunchableUrl (const juce::String& address)
    {
        if (address.isEmpty() || ! hasOnlyPrintableAscii (address))
            return false;

        const auto colon = address.indexOfChar (':');
        // A colon at position 0 means an empty scheme, and -1 means there is no colon; either way
        // the address is refused.
        if (colon <= 0)
            return false;

        const auto scheme = address.substring (0, colon);
        if (! isSchemeAllowed (scheme))
            return false;

        const auto rest = address.substring (colon + 1);
        if (! rest.startsWith ("//"))
            return false;

        // The host runs up to the first '/', '?' or '#'; it must not be empty.
        const auto afterSlashes = rest.substring (2);
        const auto hostEnd = afterSlashes.indexOfAnyOf ("/?#");
        const auto authority = hostEnd < 0 ? afterSlashes : afterSlashes.substring (0, hostEnd);
        const auto host = authority.fromLastOccurrenceOf ("@", false, false).upToFirstOccurrenceOf (":", false, false);
        return host.isNotEmpty();
    }

    bool UrlLauncher::openInBrowser (const juce::String& address)
    {
        return openWith (defaultOpener, address);
    }

    bool UrlLauncher::openWith (const juce::String& program, const juce::String& address)
    {
        if (program.isEmpty() || ! isLaunchableUrl (address))
            return false;

        const auto programUtf8 = program.toStdString();
        const auto addressUtf8 = address.toStdString();
        // argv needs writable char pointers, so the strings are copied into mutable std::strings
        // that live until posix_spawnp returns.
        std::string arg0 = programUtf8, arg1 = addressUtf8;
        char* argv[] = { arg0.data(), arg1.data(), nullptr };

        // The browser may outlive us: it gets none of our descriptors (MIDI,
        // X connection, sockets) beyond the standard three.
        posix_spawn_file_actions_t actions;
        if (posix_spawn_file_actions_init (&actions) != 0)
            return false;
        posix_spawn_file_actions_addclosefrom_np (&actions, 3);

        pid_t child = 0;
        const int spawned = posix_spawnp (&child, programUtf8.c_str(), &actions, nullptr, argv, environ);
        // The file actions are destroyed whatever the spawn result, because posix_spawnp is
        // finished with them once it returns.
        posix_spawn_file_actions_destroy (&actions);
        if (spawned != 0)
            return false;

        // The opener may outlive this call by a while (some wait for the
        // browser); reap it off the caller's thread.
        std::thread ([child] {
            int status = 0;
            // waitpid is retried only when a signal interrupted it; any other error ends the loop.
            while (waitpid (child, &status, 0) < 0 && errno == EINTR)
            {}
        }).detach();

        return true;
    }
}
