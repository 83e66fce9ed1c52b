/*
 * Checks the two modal dialog runners and the service that wraps them. Each run is ended from
 * inside by a FinishingContent, which polls until its window is showing, runs an optional check
 * against that window, then ends the modal loop with a chosen result. The runner without a close
 * button takes and deletes its content, while the native-title runner leaves the content to the
 * caller. The service deletes the content for both runners. A last case sends every mouse callback
 * straight to a ProgressBarComponent and expects its value unchanged.
 */
#include "gui/window/DialogService.h"
#include "gui/window/NativeTitleDialogWindow.h"
#include "gui/window/ProgressBarComponent.h"
#include "gui/window/TempDialogWithNoCloseButton.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    /** Content that ends its dialog with a given result once it is showing,
        and reports its own deletion. */
    class FinishingContent : public juce::Component, private juce::Timer
    {
    public:
        FinishingContent (int resultToReturn, bool& deletedFlag, std::function<void (juce::Component&)> whileRunning = {})
            : result (resultToReturn), deleted (deletedFlag), duringRun (std::move (whileRunning))
        {
            setSize (320, 120);
            // Polls every 50 ms instead of acting at once, because the content is built before any
            // runner has put it in a window.
            startTimer (50);
        }

        // Sets the caller's flag so a test can see whether the runner deleted the content; the
        // flag must outlive this object.
        ~FinishingContent() override { deleted = true; }

        // The top-level window the content sat in when it ended the run, or null if it never
        // showed.
        juce::Component* windowSeen = nullptr;

    private:
        void timerCallback() override
        {
            // Until the content is on screen there is no modal window to end, so this tick is
            // skipped and the timer keeps going.
            if (! isShowing())
                return;
            // Stopped before the check and the exit, so the window is ended only once.
            stopTimer();
            windowSeen = getTopLevelComponent();
            if (duringRun)
                duringRun (*this);
            // The enclosing window leaves its modal loop, and the runner returns this value (7 in
            // the first test, 3 in the second).
            getTopLevelComponent()->exitModalState (result);
        }

        int result;
        bool& deleted;
        std::function<void (juce::Component&)> duringRun;
    };
}

TEST (DialogRunners, TheWindowWithoutCloseButtonReturnsTheResultAndDeletesTheContent)
{
    bool deleted = false;
    bool closeIgnored = false;
    bool hadNoButtons = false;

    auto content = std::make_unique<FinishingContent> (7, deleted, [&] (juce::Component& c) {
        auto* window = dynamic_cast<juce::DocumentWindow*> (c.getTopLevelComponent());
        ASSERT_NE (window, nullptr);
        hadNoButtons = window->getCloseButton() == nullptr && window->getMinimiseButton() == nullptr
            && window->getMaximiseButton() == nullptr;
        // A close request from the window manager must not end the command.
        window->userTriedToCloseWindow();
        // If the window is still modal after the close request, the request was ignored.
        closeIgnored = window->isCurrentlyModal();
        EXPECT_EQ (window->getName(), "Communication");
    });

    // The content is moved in, so whether it is deleted is up to the runner; the flag shows that
    // it was.
    const int result = TempDialogWithNoCloseButton::runModal ("Communication", std::move (content), nullptr);

    EXPECT_EQ (result, 7);
    EXPECT_TRUE (deleted);
    EXPECT_TRUE (closeIgnored);
    EXPECT_TRUE (hadNoButtons);
}

TEST (DialogRunners, TheNativeTitleDialogReturnsTheResultAndLeavesTheContentToTheCaller)
{
    bool deleted = false;
    FinishingContent content (3, deleted, [] (juce::Component& c) {
        auto* window = dynamic_cast<juce::DialogWindow*> (c.getTopLevelComponent());
        ASSERT_NE (window, nullptr);
        EXPECT_TRUE (window->isUsingNativeTitleBar());
        EXPECT_FALSE (window->isResizable());
        EXPECT_EQ (window->getName(), "Preferences");
    });

    const int result = NativeTitleDialogWindow::showModalDialog ("Preferences", &content, nullptr,
                                                                 juce::Colours::black, false, false, false);
    EXPECT_EQ (result, 3);
    // Passed by pointer, the content is not deleted, and once the run is over it no longer has the
    // window as its parent.
    EXPECT_FALSE (deleted);
    EXPECT_EQ (content.getParentComponent(), nullptr) << "the dialog window let go of the content";
}

TEST (DialogRunners, TheProgramsDialogServiceDeletesTheContentOfBothRunners)
{
    JuceDialogService service;

    bool deletedA = false;
    // Passed as unique_ptr through the service, the content is deleted after the run, and the
    // result comes back unchanged.
    EXPECT_EQ (service.runDialogWithoutCloseButton ("Communication", std::make_unique<FinishingContent> (1, deletedA), nullptr), 1);
    EXPECT_TRUE (deletedA);

    bool deletedB = false;
    // The native-title runner leaves its content alone when called directly, yet through the
    // service its content is deleted as well.
    EXPECT_EQ (service.runNativeTitleDialog ("Preferences", std::make_unique<FinishingContent> (0, deletedB), nullptr, {}), 0);
    EXPECT_TRUE (deletedB);
}

TEST (DialogRunners, TheProgressBarIgnoresTheMouse)
{
    ProgressBarComponent bar ("progress");
    bar.setRange (0.0, 100.0, 1.0);
    bar.setValue (40.0);
    bar.setSize (200, 20);

    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // A press at x 190 of the 200-pixel bar, far from where the value 40 of 0 to 100 sits, so any
    // mouse handling would move the value.
    const juce::MouseEvent down (source, juce::Point<float> (190.0f, 10.0f), juce::ModifierKeys(), 1.0f,
                                 0.0f, 0.0f, 0.0f, 0.0f, &bar, &bar, now, juce::Point<float> (10.0f, 10.0f), now, 1, false);
    bar.mouseDown (down);
    bar.mouseDrag (down);
    bar.mouseUp (down);
    bar.mouseDoubleClick (down);
    // A wheel step of one upward, which a slider taking wheel input would turn into a change of
    // value.
    bar.mouseWheelMove (down, { 0.0f, 1.0f, false, false, false });

    EXPECT_EQ (bar.getValue(), 40.0);
}
