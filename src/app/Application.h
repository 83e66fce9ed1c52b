#pragma once

#include "core/util/CoreUtilities.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
    class QueuedXEventDispatch;
    class SingleInstance;
}

class TestHook;

/**
    The program's entry into the framework's life cycle: boots the core, picks
    the file named on the command line, hands a second start over to the
    running editor and releases the core at shutdown.
*/
class Application : public juce::JUCEApplication
{
public:
    Application();
    ~Application() override;

    const juce::String getApplicationName() override { return "TELM PLAVION Editor"; }
    const juce::String getApplicationVersion() override { return getVersionString(); }

    // JUCE's own single-instance hand-over does nothing on Linux but make the
    // second process quit, losing its file. We say yes here and hand over
    // through our own socket in initialise().
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    /** Splits the command line and keeps its first file argument as the boot file. */
    juce::File getFirstFileArgument (const juce::String& commandLine);

    const juce::File& getBootFile() const noexcept { return bootFile; }

    /** Acquires Host and its managers; false (with Host released) when the
        core is incomplete. */
    static bool bootCore();

private:
    bool handOverToRunningInstance (const juce::String& commandLine);

    juce::File bootFile;
    std::unique_ptr<platform::SingleInstance> singleInstance;
    std::unique_ptr<platform::QueuedXEventDispatch> queuedXEvents;
    std::unique_ptr<TestHook> testHook;
    bool coreAcquired = false;
};
