// The transfers' windows on screen: the modal progress window is up while a
// transfer runs and goes once its completion is handled; the write warning
// and the error box go through the program's dialog service.

#include "TransferFixture.h"

#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "sequencer/gui/DeviceCommunicationProgress.h"
#include "support/MessageLoop.h"

#include <set>

namespace
{
    using namespace transfer_test;

    /** Answers the write warning from a flag and records every box. */
    class ScriptedDialogs : public DialogService
    {
    public:
        bool showMessageBox (Icon, const juce::String& title, const juce::String& message, bool withCancel) override
        {
            boxes.add (title + ": " + message);
            return withCancel ? answerOk : true;
        }

        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override { return Answer::cancel; }
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override { return {}; }
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override { return 0; }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*, const NativeDialogStyle&) override { return 0; }

        bool answerOk = true;
        juce::StringArray boxes;
    };

    /** The program's transfer windows, counting the progress windows opened. */
    class CountingDialogs : public Q2150_TransferDialogs
    {
    public:
        using Q2150_TransferDialogs::Q2150_TransferDialogs;

        std::unique_ptr<communicator::ProgressWindow> openProgressWindow (const juce::String& title) override
        {
            titles.add (title);
            return Q2150_TransferDialogs::openProgressWindow (title);
        }

        juce::StringArray titles;
    };

    template <typename Wanted>
    int countChildren (juce::Component& parent)
    {
        int count = 0;
        for (auto* child : parent.getChildren())
            count += (dynamic_cast<Wanted*> (child) != nullptr ? 1 : 0) + countChildren<Wanted> (*child);
        return count;
    }

    juce::AlertWindow* findProgressWindow()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    class TransferWindows : public TransferTest
    {
    protected:
        void SetUp() override
        {
            // The framework makes the progress window with the default
            // look-and-feel: the program's, as the editor runs.
            juce::LookAndFeel::setDefaultLookAndFeel (&programLook);
            TransferTest::SetUp();
            windows = std::make_shared<CountingDialogs> (dialogs);
            communicator::setUserInterface (windows);
        }

        void TearDown() override
        {
            TransferTest::TearDown();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        /** Waits, with the message loop running, for the next completion and
            handles it as the editor does; the code. */
        int handleNextCompletion (int timeoutMilliseconds = test_support::hangMilliseconds)
        {
            if (! test_support::pumpUntil ([this] { return completions->size() > 0; }, timeoutMilliseconds))
                return -1;

            const auto code = completions->pop (std::chrono::milliseconds (0));
            communicator::handleTransferEnded (code);
            communicator::handleTransferFinished();
            communicator::continueChain();
            return code;
        }

        ParameterLookAndFeel programLook;
        ScriptedDialogs dialogs;
        std::shared_ptr<CountingDialogs> windows;
    };

    TEST_F (TransferWindows, TheProgressWindowStaysUpUntilTheCompletionIsHandled)
    {
        // Three scales arrive, then the device falls silent for 1.5 s.
        setFaults ([] (emulator::FaultSettings& f) { f.disconnectAfter = 3; });

        ASSERT_EQ (communicator::receiveAllScales(), communicator::started);
        // The waits for the three keep the real time-out; the fourth, after
        // the device has gone quiet, runs out after 1.5 s.
        ASSERT_TRUE (test_support::pumpUntil ([this] { return device->waitForReceivedMessages (3, 0); }));
        communicator::setTimeScaleForTesting (0.15);
        ASSERT_TRUE (test_support::pumpUntil ([] { return communicator::getProgress().done == 3; }));
        EXPECT_EQ (communicator::getProgress().total, 6);

        auto* window = findProgressWindow();
        ASSERT_NE (window, nullptr) << "a modal window is up";
        EXPECT_TRUE (window->isShowing());
        EXPECT_TRUE (window->isOnDesktop());
        EXPECT_EQ (window->getName(), "Receive All Scales");
        EXPECT_EQ (countChildren<juce::ProgressBar> (*window), 1);
        EXPECT_EQ (countChildren<juce::Button> (*window), 0) << "no cancel button";

        // Neither a key through its window nor the window manager's close
        // request ends it.
        auto* peer = window->getPeer();
        ASSERT_NE (peer, nullptr);
        for (const int key : { juce::KeyPress::escapeKey, juce::KeyPress::returnKey, juce::KeyPress::spaceKey })
            peer->handleKeyPress (juce::KeyPress (key));
        peer->handleUserClosingWindow();
        ASSERT_TRUE (test_support::deliverPosted());
        EXPECT_EQ (findProgressWindow(), window);

        // The window draws something of its own: not a single colour.
        const auto image = window->createComponentSnapshot (window->getLocalBounds());
        std::set<juce::uint32> colours;
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                colours.insert (image.getPixelAt (x, y).getARGB());
        EXPECT_GT (colours.size(), 2u);

        // Completion on the watchdog's thread: the window is still up until
        // the editor has handled it.
        ASSERT_TRUE (test_support::pumpUntil ([this] { return completions->size() > 0; }));
        EXPECT_EQ (findProgressWindow(), window);

        const auto code = completions->pop (std::chrono::milliseconds (0));
        EXPECT_EQ (code, communicator::timedOut);
        communicator::handleTransferEnded (code);
        communicator::handleTransferFinished();
        EXPECT_TRUE (test_support::pumpUntil ([] { return findProgressWindow() == nullptr; }));
        EXPECT_EQ (dialogs.boxes, juce::StringArray ("Error: Communication timed out."));
    }

    TEST_F (TransferWindows, EveryPhaseOfAChainShowsItsWindowAndNoneIsLeft)
    {
        ASSERT_EQ (communicator::receiveAll(), communicator::started);

        std::vector<int> codes;
        while (communicator::isTransferPending())
            codes.push_back (handleNextCompletion());

        EXPECT_EQ (codes, (std::vector<int> { 0, 0, 0, 0 }));
        EXPECT_EQ (windows->titles, juce::StringArray ({ "Receive All Projects", "Receive All Scales", "Receive All Control Mappings", "Receive Globals" }));
        EXPECT_TRUE (test_support::pumpUntil ([] { return findProgressWindow() == nullptr; }));
        EXPECT_TRUE (dialogs.boxes.isEmpty());
    }

    TEST_F (TransferWindows, TheWriteWarningAsksThroughTheDialogService)
    {
        preferences->setWarningBeforeWriting (true);

        dialogs.answerOk = false;
        EXPECT_EQ (communicator::writeScale (0), communicator::started);
        EXPECT_EQ (dialogs.boxes, juce::StringArray ("Warning: This operation will rewrite data on the device. Are you sure?"));
        EXPECT_TRUE (windows->titles.isEmpty());
        EXPECT_TRUE (sent().empty());

        dialogs.answerOk = true;
        ASSERT_EQ (communicator::writeScale (0), communicator::started);
        EXPECT_EQ (handleNextCompletion(), communicator::success);
        EXPECT_EQ (windows->titles, juce::StringArray ("Write Current Scale"));
    }
}
