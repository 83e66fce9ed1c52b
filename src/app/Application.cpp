/*
 * Carries the program through the framework's life cycle. The constructor prepares the X server
 * before JUCE connects. initialise either hands the command line to an editor already running and
 * quits, or boots Host and starts it with the first file argument. shutdown releases, in turn,
 * whatever initialise created. A later start of the program arrives through anotherInstanceStarted
 * on the message thread, which queues an open request when the file's extension is supported;
 * coreAcquired records whether Host must be released at shutdown.
 */
#include "app/Application.h"

#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "app/TestHook.h"
#include "core/CommandLine.h"
#include "core/MessageEngine.h"
#include "core/registry/SupportedFileFormats.h"
#include "core/registry/SupportedModels.h"
#include "platform/BareXServer.h"
#include "platform/FileNames.h"
#include "platform/QueuedXEvents.h"
#include "platform/SingleInstance.h"

Application::Application()
{
    // Before JUCE opens its own connection to the X server.
    platform::prepareBareXServer();
}

Application::~Application() = default;

bool Application::bootCore()
{
    // On failure Host is released so a partly created core is not left acquired; the caller only
    // records the success.
    auto* host = Host::acquire();
    if (host == nullptr)
        return false;

    host->createManagers();
    if (host->isReady())
        return true;

    Host::release();
    return false;
}

bool Application::handOverToRunningInstance (const juce::String& commandLine)
{
    singleInstance = std::make_unique<platform::SingleInstance>();
    // The primary instance listens for later starts and goes on booting (false). A secondary
    // instance sends its command line and quits with return value 0 when it was delivered, 1
    // otherwise.
    if (singleInstance->isPrimary())
    {
        singleInstance->startListening ([] (const juce::String& line) {
            // Arrives on the listener thread; the core lives on the message thread.
            juce::MessageManager::callAsync ([line] {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->anotherInstanceStarted (line);
            });
        });
        return false;
    }

    const bool delivered = singleInstance->sendToPrimary (command_line::forHandOver (commandLine, platform::currentWorkingFolder()));
    if (! delivered)
        juce::Logger::writeToLog ("Could not reach the running editor.");
    setApplicationReturnValue (delivered ? 0 : 1);
    return true;
}

void Application::initialise (const juce::String& commandLine)
{
    if (handOverToRunningInstance (commandLine))
    {
        // Returns without touching the core; coreAcquired stays false, so shutdown does not
        // release Host.
        quit();
        return;
    }

    // Before the first window: what it uncovers when it closes must be
    // repainted at once, not at the next mouse movement.
    queuedXEvents = std::make_unique<platform::QueuedXEventDispatch>();

    testHook = TestHook::startIfAsked (platform::SingleInstance::getDefaultFolder());

    coreAcquired = bootCore();
    if (! coreAcquired)
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::NoIcon, "Error",
                                           "Failed to boot this application..", "OK");
        setApplicationReturnValue (1);
        quit();
        return;
    }

    // Stores the first file argument in bootFile for Host::start; the returned copy is not needed
    // here.
    getFirstFileArgument (commandLine);

    // A failed start quits; shutdown still releases Host, because coreAcquired is already true.
    if (! Host::peek()->start (bootFile))
        quit();
}

void Application::shutdown()
{
    // A drag dropped nowhere fades its image out on the desktop's animator.
    // Left to the framework's own shutdown, that fade's window would be closed
    // after the connection to the display, which crashes.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);

    // The test hook goes first, before Host is released.
    testHook.reset();

    if (coreAcquired)
    {
        Host::release();
        coreAcquired = false;
    }
    singleInstance.reset();
    queuedXEvents.reset();
}

juce::File Application::getFirstFileArgument (const juce::String& commandLine)
{
    bootFile = command_line::firstFileArgument (commandLine, platform::currentWorkingFolder());
    return bootFile;
}

void Application::anotherInstanceStarted (const juce::String& commandLine)
{
    bootFile = juce::File();
    getFirstFileArgument (commandLine);

    auto* host = Host::peek();
    auto* models = SupportedModels::peek();
    // An empty bootFile means the second start named no file, and nothing is opened.
    if (bootFile == juce::File() || host == nullptr || models == nullptr)
        return;

    const auto formats = models->createSupportedFileFormats();
    if (formats == nullptr)
        return;

    const auto name = bootFile.getFileName();
    // The extension keeps its dot, so "song.xyz" gives ".xyz"; a name without a dot gives an empty
    // extension.
    const int dot = name.lastIndexOfChar ('.');
    const auto extension = dot >= 0 ? name.substring (dot) : juce::String();

    if (formats->isSupported (extension))
    {
        // The file is parked on Host and a message is posted, so the opening happens through the
        // message engine rather than inside this call.
        host->setPendingFile (bootFile);
        ::postMessage (new Message4Param (MessageType::openDocumentRequest));
    }
}

void Application::systemRequestedQuit()
{
    auto* host = Host::peek();
    if (host == nullptr || host->getMasterGuiManager() == nullptr)
        return;

    // Goes through the main window's close button, so a system quit takes the same path as closing
    // the window by hand.
    if (auto* window = host->getMasterGuiManager()->getMainWindow())
        window->closeButtonPressed();
}
