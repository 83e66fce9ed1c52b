/*
 * Runs the connection dialog modally against the emulated device behind a CommandTestRig and
 * checks its result, texts, layout, lock and ports. TestGate opens the rig's ports and counts the
 * dialog's lock and port calls. OkPresser polls the dialog during the modal loop, records a
 * Snapshot once the OK button is shown and enabled, and then presses it. runDialog builds the
 * dialog around one command and the gate, runs it, and returns the result, the elapsed time, the
 * snapshot and the undo steps left after closing. A final test paints the dialog at three progress
 * values and samples its progress bar's pixels.
 */
#include "CommandTestRig.h"

#include "core/Message4Param.h"
#include "gui/connection/ConnectionDialog.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/window/TempDialogWithNoCloseButton.h"
#include "midi/commands/ConnectionCommandWithModeCheck.h"
#include "midi/commands/ConnectionPortGate.h"
#include "midi/commands/DeviceCommands.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace command_tests;

namespace
{
    // The commands take the model family while the rig takes the model id, so both forms of the
    // q2020 model are kept.
    constexpr int q2020Family = model_traits::q2020.familyId;
    constexpr int q2020ModelId = test_support::q2020Id;

    /** Opens the rig's master port on the emulated device and counts what the
        dialog does with the lock and the ports. */
    class TestGate : public ConnectionPortGate
    {
    public:
        // The rig is held by reference, so it must outlive the gate; each test declares the rig
        // first.
        explicit TestGate (CommandTestRig& rigToUse) : rig (rigToUse) {}

        // lockDepth goes up and down while lockEntries only goes up, so depth 0 with entries 1
        // shows one balanced enter and exit pair.
        void enterConnectionLock() override
        {
            ++lockDepth;
            ++lockEntries;
        }
        void exitConnectionLock() override { --lockDepth; }

        // An open is counted before any check, so a refused open still counts. A null id or
        // failOpen returns false without touching the ports. Otherwise the in port opens first,
        // and because of && the out port is not tried if the in port fails.
        bool openPorts (const DeviceId* id) override
        {
            ++opens;
            if (failOpen || id == nullptr)
                return false;
            return rig.port->MidiInOpenByName (id->getMidiInName()) && rig.port->MidiOutOpenByName (id->getMidiOutName());
        }

        // Both rig ports are closed whichever of them opened, so one call leaves the rig with
        // nothing open.
        void closePorts() override
        {
            ++closes;
            rig.port->MidiInClose();
            rig.port->MidiOutClose();
        }

        CommandTestRig& rig;
        // Set by a test before the run to make openPorts refuse whatever id it is given.
        bool failOpen = false;
        int lockDepth = 0, lockEntries = 0, opens = 0, closes = 0;
    };

    /** What the dialog showed when its OK button came up; the button is then pressed. */
    struct Snapshot
    {
        // Stays false when the timer never saw an enabled OK button, as when a successful run
        // closes the dialog by itself.
        bool okShown = false;
        juce::String status, detail;
        bool detailShown = false;
        // A progress of -1 means the snapshot was never taken.
        int height = 0, progress = -1;
        juce::Rectangle<int> progressBounds, detailBounds, okBounds;
    };

    // The timer fires on the message thread inside the modal loop that runDialog starts, polling
    // every 20 ms until OK appears.
    class OkPresser : private juce::Timer
    {
    public:
        explicit OkPresser (ConnectionDialog& dialogToWatch) : dialog (dialogToWatch) { startTimer (20); }

        Snapshot seen;

    private:
        void timerCallback() override
        {
            // OK must be both shown and enabled; until then the presser waits for the next tick.
            if (! dialog.isOkButtonShown() || ! dialog.isOkButtonEnabled())
                return;

            // The timer is stopped first, so the snapshot is taken and the button clicked only
            // once.
            stopTimer();
            seen.okShown = true;
            seen.status = dialog.getStatusText();
            seen.detail = dialog.getDetailText();
            seen.detailShown = dialog.isDetailShown();
            seen.height = dialog.getHeight();
            seen.progress = dialog.getProgressShown();
            // Children are found by component name. The button's bounds are recorded before it is
            // clicked, so the snapshot shows the dialog as it was before closing.
            for (auto* child : dialog.getChildren())
            {
                if (child->getName() == "ProgressBar")
                    seen.progressBounds = child->getBounds();
                if (child->getName() == "DetailMessage")
                    seen.detailBounds = child->getBounds();
                if (child->getName() == "Button")
                {
                    seen.okBounds = child->getBounds();
                    if (auto* button = dynamic_cast<juce::Button*> (child))
                        button->triggerClick();
                }
            }
        }

        // A reference to the dialog whose ownership runDialog hands to the modal run.
        ConnectionDialog& dialog;
    };

    struct DialogRun
    {
        // -1 in result and undoStepsWhenClosed marks a value that was never set.
        int result = -1;
        juce::uint32 elapsedMs = 0;
        Snapshot seen;
        int undoStepsWhenClosed = -1;
    };

    // The presser is created before runModal so that its timer is already running during the modal
    // loop. The device id is copied into a local because the dialog receives a pointer to it, and
    // the local lives until the run ends.
    DialogRun runDialog (CommandTestRig& rig, TestGate& gate, ConnectionCommandBase& command, bool waitForOk)
    {
        DialogRun run;
        DeviceId id = rig.environment->getDeviceId();
        auto dialog = std::make_unique<ConnectionDialog> (waitForOk, rig.environment.get(), &id, &command, &gate);
        OkPresser presser (*dialog);

        // The millisecond counter is unsigned, so the difference stays correct even if the counter
        // wraps during the run.
        const auto started = juce::Time::getMillisecondCounter();
        run.result = TempDialogWithNoCloseButton::runModal ("Communication", std::move (dialog), nullptr);
        run.elapsedMs = juce::Time::getMillisecondCounter() - started;
        run.seen = presser.seen;
        // The undo steps are counted after the dialog has closed, which shows whether the received
        // data was stored before the close.
        run.undoStepsWhenClosed = rig.undoManager->getUndoDescriptions().size();
        return run;
    }
}

// With waitForOk false and a 250 ms success pause, the dialog closes by itself without showing OK.
// The lock is entered and left once, and the ports are closed once.
TEST (ConnectionDialog, SuccessClosesByItselfAfterTheStoreAndReleasesThePorts)
{
    CommandTestRig rig ("Q2020", q2020ModelId, false);
    TestGate gate (rig);
    PlavionReceiveSceneSetCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());
    setSuccessPause (command, 250);

    const auto run = runDialog (rig, gate, command, false);

    EXPECT_EQ (run.result, 1);
    EXPECT_FALSE (run.seen.okShown);
    EXPECT_GE (run.elapsedMs, 250u) << "the success text stays up for the pause";
    EXPECT_EQ (run.undoStepsWhenClosed, 1) << "the scenes are stored before the dialog closes";
    EXPECT_EQ (rig.sent().size(), 17u);
    EXPECT_EQ (gate.lockEntries, 1);
    EXPECT_EQ (gate.lockDepth, 0);
    EXPECT_EQ (gate.closes, 1);
    EXPECT_FALSE (rig.port->IsMidiInOpen());
    EXPECT_FALSE (rig.port->IsMidiOutOpen());
}

// With waitForOk true, a success stops at an enabled OK button, at 100 per cent and at the plain
// height.
TEST (ConnectionDialog, WaitForOkKeepsTheSuccessShown)
{
    CommandTestRig rig ("Q2020", q2020ModelId, false);
    TestGate gate (rig);
    PlavionReceiveGlobalDataCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());
    setSuccessPause (command, 0);

    const auto run = runDialog (rig, gate, command, true);

    EXPECT_EQ (run.result, 1);
    EXPECT_TRUE (run.seen.okShown);
    EXPECT_EQ (run.seen.status, "Global Data is received.");
    EXPECT_EQ (run.seen.progress, 100);
    EXPECT_EQ (run.seen.height, ConnectionDialog::plainHeight);
    EXPECT_EQ (run.seen.progressBounds, juce::Rectangle<int> (24, 64, 350, 24));
    EXPECT_EQ (run.seen.okBounds, juce::Rectangle<int> (282, 104, 88, 24));
}

// When the emulator answers with a negative acknowledge, the run returns 0, shows OK without a
// detail, stores nothing and still leaves the lock.
TEST (ConnectionDialog, FailureWaitsForOkWithTheFailedStepsText)
{
    CommandTestRig rig ("Q2020", q2020ModelId, false);
    TestGate gate (rig);
    rig.device->changeSettings ([] (emulator::DeviceSettings& s) { s.faults.negativeAcknowledge = true; });
    PlavionReceiveSceneSetCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());
    setSuccessPause (command, 0);

    const auto run = runDialog (rig, gate, command, false);

    EXPECT_EQ (run.result, 0);
    EXPECT_TRUE (run.seen.okShown);
    EXPECT_EQ (run.seen.status, "Received an error message...");
    EXPECT_FALSE (run.seen.detailShown);
    EXPECT_EQ (run.undoStepsWhenClosed, 0);
    EXPECT_EQ (gate.lockDepth, 0);
    EXPECT_FALSE (rig.port->IsMidiInOpen());
}

// A device mode of 1 makes the wrapping mode check fail. The detail text pushes the progress bar
// and OK down 45 pixels (64 to 109, 104 to 149), and the dialog grows to heightWithDetail.
TEST (ConnectionDialog, ModeErrorMakesTheDialogTaller)
{
    CommandTestRig rig ("Q2020", q2020ModelId, false);
    TestGate gate (rig);
    rig.device->changeSettings ([] (emulator::DeviceSettings& s) { s.mode = 1; });
    ConnectionCommandWithModeCheck command (rig.port.get(), q2020Family, 0,
                                            new PlavionReceiveSceneSetCommand (rig.port.get(), q2020Family, 0, rig.environment.get()));
    setSuccessPause (command, 0);

    const auto run = runDialog (rig, gate, command, false);

    EXPECT_EQ (run.result, 0);
    EXPECT_EQ (run.seen.status, "Telm Plavion Editor cannot communicate with the device while it is in Telm Native Mode.");
    EXPECT_TRUE (run.seen.detailShown);
    EXPECT_EQ (run.seen.detail, "Please quit the application that uses Telm Native Mode.");
    EXPECT_EQ (run.seen.height, ConnectionDialog::heightWithDetail);
    EXPECT_EQ (run.seen.detailBounds, juce::Rectangle<int> (24, 58, 350, 40));
    EXPECT_EQ (run.seen.progressBounds, juce::Rectangle<int> (24, 109, 350, 24));
    EXPECT_EQ (run.seen.okBounds, juce::Rectangle<int> (282, 149, 88, 24));
}

// When the ports do not open, nothing is sent and the command never gets a thread. The lock is
// still entered and left once, and closePorts is not called because nothing was opened.
TEST (ConnectionDialog, PortsThatDoNotOpenStartNothing)
{
    CommandTestRig rig ("Q2020", q2020ModelId, false);
    TestGate gate (rig);
    gate.failOpen = true;
    PlavionReceiveSceneSetCommand command (rig.port.get(), q2020Family, 0, rig.environment.get());

    const auto run = runDialog (rig, gate, command, false);

    EXPECT_EQ (run.result, 0);
    EXPECT_EQ (run.seen.status, "Failed to open the MIDI port.");
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_EQ (command.getThread(), nullptr);
    EXPECT_EQ (gate.lockEntries, 1);
    EXPECT_EQ (gate.lockDepth, 0);
    EXPECT_EQ (gate.closes, 0);
}

namespace
{
    /** A command that is never run; the dialog only reads its progress. */
    class ProgressOnlyCommand : public ConnectionCommandBase
    {
    public:
        // The base gets a null port. execute is never called here; the dialog only reads
        // getProgress.
        ProgressOnlyCommand() : ConnectionCommandBase (nullptr) {}
        int execute() override { return 1; }
        int getProgress() const override { return progress; }
        int progress = 0;
    };

    /** WCAG relative luminance of an opaque colour. */
    double relativeLuminance (juce::Colour c)
    {
        // The channel is linearised. For example, 0x2d gives s = 45/255 ≈ 0.176, which is above
        // 0.03928, so ((0.176 + 0.055) / 1.055)^2.4 ≈ 0.026. For a grey, every channel is the same
        // and the weights sum to 1, so the track's luminance is about 0.026.
        auto channel = [] (juce::uint8 v) {
            const auto s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
    }

    double contrastRatio (juce::Colour a, juce::Colour b)
    {
        const auto la = relativeLuminance (a), lb = relativeLuminance (b);
        // The ratio is (brighter + 0.05) / (darker + 0.05) and runs from 1 to 21. Against a track
        // of luminance 0.026, a ratio of at least 3 requires a fill luminance of at least about
        // 0.18.
        return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
    }
}

TEST (ConnectionDialog, TheProgressBarFillsBrighterThanItsTrack)
{
    // The dialog is painted with this look and feel. It is reset to null at the end so that later
    // tests do not use an object that has gone.
    ParameterLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    ProgressOnlyCommand command;
    DeviceId id;
    // The dialog has no environment and no gate. It is never run modally; it is only given
    // progress messages.
    ConnectionDialog dialog (false, nullptr, &id, &command, nullptr);
    const juce::Colour track (0xff2d2d2d); // the dialog's ground: the bar draws no track of its own

    // Where along the bar (per cent of its width) the fill must and must not be.
    struct Probe
    {
        int at;
        bool filled;
    };
    struct Case
    {
        int progress;
        std::vector<Probe> probes;
    };
    // At 50 per cent the probes sit at 45 and 55, which leaves a margin on each side of the fill's
    // edge.
    const Case cases[] = {
        { 0, { { 2, false }, { 50, false }, { 98, false } } },
        { 50, { { 2, true }, { 45, true }, { 55, false }, { 98, false } } },
        { 100, { { 2, true }, { 50, true }, { 98, true } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.progress);
        command.progress = c.progress;
        // A commandProgress message makes the dialog read command.getProgress(), and the ASSERT
        // confirms that it took the new value.
        dialog.handleMessage (Message4Param (MessageType::commandProgress));
        ASSERT_EQ (dialog.getProgressShown(), c.progress);

        juce::Rectangle<int> bar;
        for (auto* child : dialog.getChildren())
            if (child->getName() == "ProgressBar")
                bar = child->getBounds();
        ASSERT_FALSE (bar.isEmpty());

        const auto snapshot = dialog.createComponentSnapshot (dialog.getLocalBounds(), true, 1.0f);
        for (const auto& p : c.probes)
        {
            // This maps a percentage to a pixel column inside the bar. For example, for a bar at x
            // 24 that is 350 wide, 50 gives 24 + 349 * 50 / 100 = 198 and 98 gives 366.
            const auto x = bar.getX() + (bar.getWidth() - 1) * p.at / 100;
            const auto pixel = snapshot.getPixelAt (x, bar.getCentreY());
            if (p.filled)
            {
                EXPECT_GT (relativeLuminance (pixel), relativeLuminance (track)) << "at " << p.at << " %: " << pixel.toDisplayString (false);
                EXPECT_GE (contrastRatio (pixel, track), 3.0) << "at " << p.at << " %: " << pixel.toDisplayString (false);
            }
            else
            {
                // An unfilled probe must match the ground colour exactly, because the bar draws no
                // track there.
                EXPECT_EQ (pixel, track) << "at " << p.at << " %: " << pixel.toDisplayString (false);
            }
        }
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
