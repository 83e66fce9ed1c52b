#include "platform/WebViewChild.h"

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace platform
{
    namespace
    {
        extern "C" void exitNormally (int)
        {
            _exit (0);
        }
    }

    bool prepareWebViewChildProcess (int argc, const char* const* argv)
    {
        if (argc < 2 || argv[1] == nullptr || std::strcmp (argv[1], "--juce-gtkwebkitfork-child") != 0)
            return false;

        struct sigaction action = {};
        action.sa_handler = exitNormally;
        sigemptyset (&action.sa_mask);
        sigaction (SIGTERM, &action, nullptr);
        return true;
    }

    void keepWebViewLibraryLoaded()
    {
        // The name the framework loads it by. Marked not to be unloaded, the
        // library (and what it needs) outlives the framework's own close;
        // the reference taken here is never given back on purpose.
        dlopen ("libwebkit2gtk-4.0.so", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
