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

        // No more often than the bar looks at its figure: a closer reading
        // shows nothing more. Stopping the thread wakes it at once.
        wait (readingIntervalMilliseconds);
    }
}

//==============================================================================
Q2150_TransferDialogs::Q2150_TransferDialogs (DialogService& dialogService)
    : findDialogs ([&dialogService] { return &dialogService; })
{
}

Q2150_TransferDialogs::Q2150_TransferDialogs (std::function<DialogService*()> find)
    : findDialogs (std::move (find))
{
}

bool Q2150_TransferDialogs::confirmDeviceWrite()
{
    auto* dialogs = findDialogs ? findDialogs() : nullptr;
    return dialogs != nullptr
        && dialogs->showMessageBox (DialogService::Icon::warning, TRANS ("warning"), TRANS ("warning_on_device_write"), true);
}

std::unique_ptr<communicator::ProgressWindow> Q2150_TransferDialogs::openProgressWindow (const juce::String& title)
{
    // Before the window takes the focus; a later phase's window finds it
    // noted already.
    if (focusReturn == nullptr)
        focusReturn = std::make_unique<FocusReturn>();
    return std::make_unique<DeviceCommunicationProgress> (title);
}

void Q2150_TransferDialogs::showError (const juce::String& text)
{
    if (auto* dialogs = findDialogs ? findDialogs() : nullptr)
        dialogs->showMessageBox (DialogService::Icon::warning, TRANS ("window_title_error"), text, false);

    // The transfer's end may have been handled in the box's loop, its last
    // window closed behind the box: the box was the last to go.
    if (! communicator::isTransferPending())
        giveFocusBack();
}

void Q2150_TransferDialogs::giveFocusBack()
{
    // A box still up gives the focus back to where it was as it opened, a
    // transfer window that has gone since: kept until the box has gone too.
    if (focusReturn == nullptr || juce::Component::getNumCurrentlyModalComponents() > 0)
        return;

    const auto noted = std::move (focusReturn);
    noted->giveBack();
}
