#pragma once

#include <functional>

namespace test_support
{
    /** How long a test waits for something the program does at once (a
        message handled, a dialog closed, a scan ended) before it calls the
        program hung. Generous: CI machines are shared and busy, and a wait
        ends as soon as what it waits for has happened, so only a hang ever
        waits this long. */
    constexpr int hangMilliseconds = 30000;

    /** Runs the message loop for the given time, then on while messages or
        window-system events are pending. Call on the message thread. */
    void pumpMessages (int milliseconds);

    /** Delivers every message posted to the message loop so far, and what
        those post in turn, until nothing is pending (window-system events
        that have arrived included); false when something went on posting
        for the hang time. What a timer or another thread will post later
        is not waited for: pumpUntil waits for that. Call on the message
        thread. */
    bool deliverPosted();

    /** Runs the message loop until the condition holds or the time is up;
        returns the condition's last value. */
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = hangMilliseconds);
}
