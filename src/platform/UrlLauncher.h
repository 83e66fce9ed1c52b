#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
    /**
        Opens a web address in the user's browser by starting the desktop's
        opener with the address as its one argument. No shell ever sees the
        address, so quotes, `$(...)` or `;` in it are just characters of the
        address.

        Only absolute http and https addresses with a host are opened; anything
        else (file:, javascript:, relative paths, text with blanks or control
        characters) is refused, because the opener would hand those to
        whatever program claims them.

        Thread-safe: nothing is shared between calls. The child is reaped on a
        detached thread so no zombie is left behind.
    */
    class UrlLauncher
    {
    public:
        /** True when the address may be handed to the browser. */
        static bool isLaunchableUrl (const juce::String& address);

        /** Starts the opener with the address; false when the address is
            refused or the program could not be started. Does not wait for
            the browser. */
        static bool openInBrowser (const juce::String& address);

        /** As openInBrowser, with the program to start (found on PATH). */
        static bool openWith (const juce::String& program, const juce::String& address);

        static constexpr const char* defaultOpener = "xdg-open";
    };
}
