#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

class ConnectionCommandBase;
class ConnectionDialog;
class DeviceEnvironment;
class DeviceId;

/**
    The worker that runs one device command: execute() on this thread, then
    message 6 (command finished) with the command as its data. Nothing here is
    owned; the dialog owns the thread and outlives it.
*/
class ConnectionThread : public juce::Thread
{
public:
    ConnectionThread (ConnectionDialog* dialog, DeviceEnvironment* environment,
                      DeviceId* deviceId, ConnectionCommandBase* command);
    ~ConnectionThread() override;

    void run() override;

    /** 0 until the command has run, then its result. */
    int getResult() const noexcept { return result.load(); }

private:
    ConnectionDialog* const dialog;
    DeviceEnvironment* const environment;
    DeviceId* const deviceId;
    ConnectionCommandBase* const command;
    std::atomic<int> result { 0 };
};
