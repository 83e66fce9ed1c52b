#pragma once

#include <functional>

/**
    Runs `function` on the message thread and waits until it has run.

    Work that must happen on the message thread (performing undo actions, the
    data those touch) but is produced on another thread, such as the data a
    device command receives on its worker thread, goes through here.

    - Called on the message thread itself, it runs the function at once.
    - Otherwise it posts the call and waits; the message thread must be running
      its loop (a modal dialog's loop counts). While the call has not started,
      the wait gives up when the message loop is stopping or gone, and the
      function never runs.
    - An exception thrown by the function is rethrown to the caller.

    Returns true when the function ran. `posted`, when given, is called on
    the calling thread once the call waits in the message queue.
*/
bool callOnMessageThreadAndWait (std::function<void()> function, const std::function<void()>& posted = {});
