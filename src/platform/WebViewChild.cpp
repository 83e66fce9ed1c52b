#include "platform/WebViewChild.h"

#include <csignal>
#include <cstring>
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
}
