#pragma once

#include <functional>

namespace test_support
{
    /** Runs the message loop for the given time. Call on the message thread. */
    void pumpMessages (int milliseconds);

    /** Runs the message loop until the condition holds or the time is up;
        returns the condition's last value. */
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);
}
