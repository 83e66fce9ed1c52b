#include "sequencer/gui/DeviceCommunicationProgress.h"

namespace communicator = plavion_editor::q2150::device_communicator;

DeviceCommunicationProgress::DeviceCommunicationProgress (const juce::String& title)
    : juce::ThreadWithProgressWindow (title, true, false, threadStopTimeoutMilliseconds, {}, nullptr)
{
    getAlertWindow()->setLookAndFeel (&lookAndFeel);
    launchThread (juce::Thread::Priority::normal);
}

DeviceCommunicationProgress::~DeviceCommunicationProgress()
{
    // The thread first, then the window lets go of the look-and-feel that
    // dies before the framework's part of this object.
    stopThread (threadStopTimeoutMilliseconds);
    getAlertWindow()->setLookAndFeel (nullptr);
}

void DeviceCommunicationProgress::run()
{
    while (! threadShouldExit())
    {
        const auto reading = communicator::getProgress();

        // A negative value makes the framework's bar move without a figure.
        setProgress (reading.total > 0 ? double (reading.done) / double (reading.total) : -1.0);
        wait (1);
    }
}

//==============================================================================
Q2150_TransferDialogs::Q2150_TransferDialogs (DialogService& dialogService)
    : dialogs (dialogService)
{
}

bool Q2150_TransferDialogs::confirmDeviceWrite()
{
    return dialogs.showMessageBox (DialogService::Icon::warning, TRANS ("warning"), TRANS ("warning_on_device_write"), true);
}

std::unique_ptr<communicator::ProgressWindow> Q2150_TransferDialogs::openProgressWindow (const juce::String& title)
{
    return std::make_unique<DeviceCommunicationProgress> (title);
}

void Q2150_TransferDialogs::showError (const juce::String& text)
{
    dialogs.showMessageBox (DialogService::Icon::warning, TRANS ("window_title_error"), text, false);
}
