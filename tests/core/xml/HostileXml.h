#pragma once

#include "support/MessageLoop.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

/** Inputs that the framework's own XML parser cannot take, for the tests of
    every reader of outside XML. */
namespace hostile_xml
{
    struct Input
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    /** Each made the framework's parser loop forever at full load or read past
        the end of the text. */
    inline std::vector<Input> reproducers()
    {
        // clang-format off
        static const unsigned char processingInstructionThenText[] = { 0x3c, 0x61, 0x3e, 0x3c, 0x3f, 0x78, 0x3f, 0x3e, 0x62, 0x3c, 0x2f, 0x61, 0x3e };
        static const unsigned char invalidUtf8InInstruction[]      = { 0x3c, 0x61, 0x3e, 0x3c, 0x3f, 0xff, 0x3f, 0x3e };
        static const unsigned char unterminatedCharacterRef[]      = { 0x3c, 0x61, 0x3e, 0x26, 0x23, 0x78 };
        // clang-format on

        return {
            { "<a><?x?>b</a>", { processingInstructionThenText, sizeof (processingInstructionThenText) } },
            { "<a><?\\xff?>", { invalidUtf8InInstruction, sizeof (invalidUtf8InInstruction) } },
            { "<a>&#x", { unterminatedCharacterRef, sizeof (unterminatedCharacterRef) } },
        };
    }

    /** Ends the process with a message when the scope it guards is not left in
        time, so that a reader which hangs fails the test instead of running
        into the test runner's time-out. The readers' hangs were endless loops,
        so the time can be as generous as a busy machine needs. */
    class HangGuard
    {
    public:
        explicit HangGuard (const char* whatToName, int milliseconds = test_support::hangMilliseconds)
            : what (whatToName),
              watcher ([this, milliseconds] {
                  std::unique_lock<std::mutex> lock (mutex);
                  if (! wake.wait_for (lock, std::chrono::milliseconds (milliseconds), [this] { return done; }))
                  {
                      std::fprintf (stderr, "HANG: %s did not finish within %d ms\n", what, milliseconds);
                      std::fflush (stderr);
                      std::_Exit (1);
                  }
              })
        {
        }

        ~HangGuard()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                done = true;
            }
            wake.notify_one();
            watcher.join();
        }

    private:
        const char* what;
        std::mutex mutex;
        std::condition_variable wake;
        bool done = false;
        std::thread watcher;

        JUCE_DECLARE_NON_COPYABLE (HangGuard)
    };
}
