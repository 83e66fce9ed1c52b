#pragma once

#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/window/DialogService.h"
#include "gui/window/FocusReturn.h"
#include "sequencer/transfer/DeviceCommunicator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The progress window's look: the program's, with labels drawn as nothing. */
class ProgressLookAndFeel : public CommonLookAndFeel
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override {}
};

/**
    The modal progress window of one step-sequencer transfer: the framework's
    progress window with a bar and no cancel button, centred on the screen.
    Its thread shows how far the transfer has come (a moving bar while a
    single item or the global data is on its way) until the window is
    deleted, which the completion handling does: the window stays up, and
    the editor blocked, until the transfer's completion has been handled.

    Message thread, except run().
*/
class DeviceCommunicationProgress : public juce::ThreadWithProgressWindow,
                                    public plavion_editor::q2150::device_communicator::ProgressWindow
{
public:
    /** Shows the window at once. */
    explicit DeviceCommunicationProgress (const juce::String& title);
    ~DeviceCommunicationProgress() override;

    void run() override;

    /** Stopping the thread may take this long before the window goes. */
    static constexpr int threadStopTimeoutMilliseconds = 10000;

    /** How often the thread reads the transfer's progress: as often as the
        framework's bar looks at its figure. */
    static constexpr int readingIntervalMilliseconds = 30;

private:
    ProgressLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (DeviceCommunicationProgress)
};

/**
    The boxes and windows of the step sequencer's transfers, installed with
    device_communicator::setUserInterface: the write warning and the error
    box through the program's dialog service, the progress window above.
    Without a dialog service a write counts as refused and no error shows.

    The keyboard focus is noted as the first progress window of a run opens
    (a chain's first phase, or a single item) and given back once the last
    has closed, the error box after it included (giveFocusBack): the
    windows of a chain come one after the other, and each takes the focus
    away with it as it goes.
    Message thread.
*/
class Q2150_TransferDialogs : public plavion_editor::q2150::device_communicator::UserInterface
{
public:
    /** The dialog service must outlive this object. */
    explicit Q2150_TransferDialogs (DialogService& dialogs);

    /** The dialog service is looked up for each box (null: none). */
    explicit Q2150_TransferDialogs (std::function<DialogService*()> findDialogs);

    bool confirmDeviceWrite() override;
    std::unique_ptr<plavion_editor::q2150::device_communicator::ProgressWindow> openProgressWindow (const juce::String& title) override;
    void showError (const juce::String& text) override;

    /** Once no transfer is left to show a window: the focus back where it
        was as the first window opened (nothing when none opened since). A
        box still open (the failure's) keeps it until the box has gone. */
    void giveFocusBack();

private:
    std::function<DialogService*()> findDialogs;
    std::unique_ptr<FocusReturn> focusReturn;
};
