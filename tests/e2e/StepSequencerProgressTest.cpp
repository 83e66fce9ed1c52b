// The step sequencer's progress windows hold the user until the last item,
// as a user meets them: the editor program under this test's X display,
// alone or with a window manager, the device emulator program playing a
// slow step sequencer fresh from the factory (each reply a while after its
// request) on a private JACK dummy server. Through the Receive All that
// choosing the device starts and a Write All, while a window of a phase
// that moves item by item is up and items are still to come, the user
// presses Escape, Return and space, clicks the window, asks for it to be
// closed (through the window manager when there is one), clicks the main
// window and asks for the main window to be closed, over and over. Each
// window stays up until its phase's last item has been asked for, each
// phase shows its window once, the main window does not change (nor asks
// its save question, nor quits), and the device is asked and written what
// an undisturbed run asks and writes: every item once, in order, and back
// exactly what it sent. Once the chain is over, the same close request on
// the main window asks the save question again.
//
// With PLAVION_E2E_SCREENSHOTS naming a folder, each progress window is kept
// there as it first shows ("Receive-All-Projects.png", ...).

#include "E2eHelpers.h"
#include "EditorSession.h"
#include "MappedWindows.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace
{
    using e2e::WindowManager;

    const std::string deviceName = "Ostrel MIDI 1";

    /** Long enough that every phase of a chain lasts seconds (the six
        scales too), well short of the silence after which the editor asks
        again (three quarters of a second). */
    constexpr int replyDelayMilliseconds = 300;

    /** A message as the device's log prints it ("F0 42 ... F7"). */
    using Message = std::string;

    Message sequencerMessage (int function, std::optional<int> index = {})
    {
        char text[64];
        if (index)
            std::snprintf (text, sizeof (text), "F0 42 30 00 01 60 %02X %02X F7", function, *index);
        else
            std::snprintf (text, sizeof (text), "F0 42 30 00 01 60 %02X F7", function);
        return text;
    }

    std::string functionOf (const Message& message) { return message.size() >= 20 ? message.substr (18, 2) : std::string(); }

    /** One phase of a chain: the title of its window and the functions of
        its messages to the device. */
    struct Phase
    {
        std::string title;
        std::set<std::string> functions;
        bool allItems = true; // item by item, not the single global exchange
    };

    const std::vector<Phase> receivePhases {
        { "Receive All Projects", { "1D", "70" } },
        { "Receive All Scales", { "17" } },
        { "Receive All Control Mappings", { "15" } },
        { "Receive Globals", { "0E" }, false },
    };

    const std::vector<Phase> writePhases {
        { "Write All Projects", { "4E" } },
        { "Write All Scales", { "4F" } },
        { "Write All Control Mappings", { "45" } },
        { "Write Globals", { "50" }, false },
    };

    /** The device's messages after `from` in its log, given ("<-") or sent
        ("->"), each as often as it came. Reads are dropped from what a
        write chain gives when `writes` (only the editor's watchdog reads
        there, to learn whether a delete it heard nothing of was done). */
    std::vector<Message> messages (const std::string& log, size_t from, const std::string& arrow, bool writes = false)
    {
        static const std::set<std::string> reads { "0E", "15", "17", "18", "19", "1D", "70" };
        auto found = e2e::deviceMessages (log, from, deviceName, arrow);
        if (writes)
            found.erase (std::remove_if (found.begin(), found.end(), [] (const Message& m) { return reads.count (functionOf (m)) > 0; }), found.end());
        return found;
    }

    /** `run` with each message repeated at once taken once: how far a run
        has come (a copy sent again is no step further). */
    std::vector<Message> folded (std::vector<Message> run)
    {
        run.erase (std::unique (run.begin(), run.end()), run.end());
        return run;
    }

    /** What the editor's log says it sent again after a silence since
        `from`, by its description of each ("F0 42 30 00 01 60 1D 05 F7 (9 bytes)"). */
    std::multiset<std::string> sentAgain (const std::string& log, size_t from)
    {
        const juce::String prefix ("Step sequencer: sent again: ");
        std::multiset<std::string> found;
        for (const auto& line : juce::StringArray::fromLines (juce::String (log.substr (std::min (from, log.size())))))
            if (line.startsWith (prefix))
                found.insert (line.substring (prefix.length()).toStdString());
        return found;
    }

    /** The editor's description of a message: its first nine bytes and its length. */
    std::string describe (const Message& message)
    {
        const auto bytes = juce::StringArray::fromTokens (juce::String (message), " ", {});
        juce::String text;
        for (int i = 0; i < std::min (bytes.size(), 9); ++i)
            text << bytes[i] << " ";
        return (text + "(" + juce::String (bytes.size()) + " bytes)").toStdString();
    }

    /** What a Receive All asks of a device with no project and no user
        scale: each project (then the end of its transfer), each scale,
        each control mapping, the global data. */
    std::vector<Message> receiveAllRequests()
    {
        std::vector<Message> expected;
        for (int n = 0; n < 64; ++n)
        {
            expected.push_back (sequencerMessage (0x1d, n));
            expected.push_back (sequencerMessage (0x70));
        }
        for (int n = 0; n < 6; ++n)
            expected.push_back (sequencerMessage (0x17, n));
        for (int n = 0; n < 16; ++n)
            expected.push_back (sequencerMessage (0x15, n));
        expected.push_back (sequencerMessage (0x0e));
        return expected;
    }

    /** What a Write All of what such a device sent writes: each empty
        project and scale deleted, each control mapping and the global
        data as the device sent them. */
    std::vector<Message> writeAllOfWhatWasReceived (const std::vector<Message>& replies)
    {
        std::vector<Message> expected;
        for (int n = 0; n < 64; ++n)
            expected.push_back (sequencerMessage (0x4e, n));
        for (int n = 0; n < 6; ++n)
            expected.push_back (sequencerMessage (0x4f, n));
        for (const auto* function : { "45", "50" })
            for (const auto& reply : replies)
                if (functionOf (reply) == function)
                    expected.push_back (reply);
        return expected;
    }

    /** Where the last message of a phase stands in a chain's messages. */
    size_t lastIndexOf (const std::vector<Message>& run, const Phase& phase)
    {
        size_t last = 0;
        for (size_t i = 0; i < run.size(); ++i)
            if (phase.functions.count (functionOf (run[i])) > 0)
                last = i;
        return last;
    }

    std::string join (const std::vector<Message>& run)
    {
        std::string text;
        for (const auto& m : run)
            text += m + "\n";
        return text;
    }

    std::string nameOf (const ::testing::TestParamInfo<WindowManager>& info) { return e2e::nameOf (info.param); }

    const char* const escape = "Escape";
    const char* const returnKey = "Return";
    const char* const space = "space";
    const char* const clickOnWindow = "a click on the window";
    const char* const closeRequest = "a close request";
    const char* const clickOnMainWindow = "a click on the main window";
    const char* const closeRequestOnMainWindow = "a close request on the main window";
    const char* const disturbances[] = { escape, returnKey, space, clickOnWindow, closeRequest, clickOnMainWindow, closeRequestOnMainWindow };

    bool isMainWindow (const e2e::MappedWindows::Window& w)
    {
        return ! w.goneAt && juce::String (w.title).startsWithIgnoreCase ("TELM PLAVION Editor");
    }

    class ProgressWindows : public ::testing::TestWithParam<WindowManager>
    {
    protected:
        void SetUp() override
        {
            std::string error;
            ASSERT_TRUE (session.prepare (true, error)) << error;
            ASSERT_TRUE (e2e::startWindowManager (GetParam(), windowManager, error)) << error;
            if (const auto problem = mapped.start())
                FAIL() << *problem;
            xdotool = emulator::harness::ChildProcess::findInPath ("xdotool");
            ASSERT_FALSE (xdotool.empty()) << "xdotool is needed";
            ASSERT_TRUE (session.startDevices ({ "Q2150,fault=slow-reply:" + std::to_string (replyDelayMilliseconds) }, error)) << error;
            ASSERT_TRUE (session.startEditor ({}, error)) << error;
            ASSERT_TRUE (session.logged ("Found device: Ostrel (model 0)")) << session.logs();
        }

        size_t logMark() { return session.device.readLog().size(); }
        size_t editorLogMark() { return session.editor.readLog().size(); }

        /** The device's messages since `mark` against an undisturbed run's,
            allowing the copies the editor logged sending again since
            `editorMark`: where they part, or empty. */
        std::string differenceFrom (const std::vector<Message>& expected, size_t mark, size_t editorMark, bool writes)
        {
            auto again = sentAgain (session.editor.readLog(), editorMark);
            return e2e::differenceFromUndisturbedRun (messages (session.device.readLog(), mark, "<-", writes), expected, [&] (const Message& m) {
                const auto found = again.find (describe (m));
                if (found == again.end())
                    return false;
                again.erase (found);
                return true;
            });
        }

        /** How many of a chain's messages the device has been given since
            `mark`, a copy sent again not counted. */
        size_t given (size_t mark, bool writes) { return folded (messages (session.device.readLog(), mark, "<-", writes)).size(); }

        /** The windows titled `title` mapped since `since` (the watcher's clock). */
        int windowsTitled (const std::string& title, double since)
        {
            int n = 0;
            for (const auto& window : mapped.seen())
                n += window.title == title && window.mappedAt >= since ? 1 : 0;
            return n;
        }

        /** Whether the SCALE page shows (the PROJECT page does at first). */
        bool scalePageShows() { return hook.find ("Note D").is ("ok"); }

        /** A click of the display's pointer on the main window's SCALE tab,
            through the X server as a user's; the pointer goes aside again
            after it (the hook's own clicks want it there). */
        bool clickScaleTabOnTheDisplay()
        {
            const auto tab = hook.find ("SCALE");
            const auto screen = e2e::runTool (xdotool, { "getdisplaygeometry" });
            const auto size = juce::StringArray::fromTokens (juce::String (screen.value_or ("")), " ", {});
            if (! tab.is ("ok") || size.size() < 2)
                return false;
            const auto box = tab.bounds();
            const std::vector<std::string> click { "mousemove", "--sync", std::to_string (box.x + box.width / 2),
                                                   std::to_string (box.y + box.height / 2), "click", "1" };
            const std::vector<std::string> aside { "mousemove", std::to_string (size[0].getIntValue() - 1),
                                                   std::to_string (size[1].getIntValue() - 1) };
            return e2e::runTool (xdotool, click) && e2e::runTool (xdotool, aside);
        }

        /** Asks for the newest window that `matches` to be closed, as a
            click on its title bar's close button does. True when asked, or
            when the window has gone already. */
        bool askToClose (const std::function<bool (const e2e::MappedWindows::Window&)>& matches)
        {
            if (! mapped.waitFor (matches, e2e::EditorHook::patience))
                return false;
            std::optional<e2e::MappedWindows::Window> newest;
            for (const auto& window : mapped.seen())
                if (matches (window))
                    newest = window;
            return newest->goneAt || mapped.askToClose (*newest, GetParam() == WindowManager::openbox);
        }

        /** Does `what` to the progress window titled `title`; false when it
            could not be done while the window is up. */
        bool disturb (const char* what, const std::string& title)
        {
            bool done = false;
            if (what == escape || what == returnKey || what == space)
                done = hook.key (what);
            else if (what == clickOnWindow)
                done = hook.click ("modal");
            else if (what == closeRequest)
                done = askToClose ([&] (const e2e::MappedWindows::Window& w) { return w.title == title; });
            else if (what == closeRequestOnMainWindow)
                return closeMainWindowBehind (title);
            else
                done = clickScaleTabOnTheDisplay();

            // A window that closed as it was reached (its last item came)
            // could not take it.
            return done || hook.waitUntilIdle().modalWindow() != title;
        }

        /** Asks for the main window to be closed while the window titled
            `title` is up, and waits until the editor has taken the request
            (with a window manager it comes later, from there): it logs
            that it kept itself open, or something else happens, which the
            caller finds. */
        bool closeMainWindowBehind (const std::string& title)
        {
            const auto refusals = e2e::count (session.editor.readLog(), e2e::closeRequestRefused);
            if (! askToClose (isMainWindow))
                return false;
            const auto handled = [&] (const e2e::HookAnswer& a) {
                return e2e::count (session.editor.readLog(), e2e::closeRequestRefused) > refusals || a.modalWindow() != title;
            };
            return hook.waitUntilIdle (handled).is ("idle") || ! session.editor.isRunning();
        }

        /** Works the windows of a running chain, whose messages are
            `expected`, until it ends: whenever the window of a phase that
            moves item by item is up and the phase's last item is still to
            be asked for, the next disturbance in turn, after which the
            window must still be up unless that item has been asked for
            meanwhile. The main window is clicked and asked to close only
            while many items are still to come, so that neither can fall
            between two phases or after the chain.
            Counts which disturbances each window took. */
        void disturbChain (const std::vector<Phase>& phases, const std::vector<Message>& expected, size_t mark, bool writes)
        {
            // The device has been given the message at `index` of the chain.
            const auto asked = [&] (size_t index) { return given (mark, writes) > index; };
            size_t turn = 0;
            for (;;)
            {
                const auto now = hook.waitUntilIdle();
                ASSERT_TRUE (now.is ("idle")) << session.logs();
                const auto title = now.modalWindow();
                const auto phase = std::find_if (phases.begin(), phases.end(), [&] (const Phase& p) { return p.title == title; });
                const auto last = phase != phases.end() ? lastIndexOf (expected, *phase) : 0;

                // A few rounds a window: enough to try each way on it more
                // than once without crowding a busy machine.
                constexpr int roundsPerWindow = 4;
                int times = 0;
                for (const auto& [kind, n] : taken[title])
                    times += n;

                if (phase == phases.end() || ! phase->allItems || asked (last) || times >= roundsPerWindow * (int) std::size (disturbances))
                {
                    // Between windows, or in one with nothing left to
                    // disturb: on to the next, or the chain's end.
                    const auto ended = [&] { return title.empty() && asked (expected.size() - 1); };
                    if (ended())
                        return;
                    ASSERT_TRUE (hook.waitUntilIdle ([&] (const e2e::HookAnswer& a) { return a.modalWindow() != title || ended(); }).is ("idle"))
                        << session.logs();
                    continue;
                }

                // The window as the user first sees it: a bar, no button.
                if (times == 0)
                {
                    EXPECT_TRUE (hook.find ("modal/:Button").is ("none")) << "a button in \"" << title << "\"";
                    if (const auto* folder = std::getenv ("PLAVION_E2E_SCREENSHOTS"))
                    {
                        const auto picture = juce::File (folder).getChildFile (juce::String (title).replaceCharacter (' ', '-') + ".png");
                        hook.ask ({ "snapshot", "modal", picture.getFullPathName().toStdString() });
                    }
                }

                const auto* what = disturbances[turn++ % std::size (disturbances)];
                if ((what == clickOnMainWindow || what == closeRequestOnMainWindow) && (last < 10 || asked (last - 10)))
                    continue;

                ASSERT_TRUE (disturb (what, title)) << what << "\n"
                                                    << session.logs();
                const auto after = hook.waitUntilIdle();
                ASSERT_TRUE (after.is ("idle")) << session.logs();
                ASSERT_NE (after.modalWindow(), "Confirm") << "the save question came over \"" << title << "\" after " << what << "\n"
                                                           << session.logs();
                if (after.modalWindow() != title)
                {
                    EXPECT_TRUE (asked (last)) << "\"" << title << "\" went after " << what << " before its last item (" << expected[last].substr (0, 40)
                                               << ") was asked for\n"
                                               << session.logs();
                    continue;
                }
                ++taken[title][what];
                if (what == clickOnMainWindow)
                {
                    EXPECT_FALSE (scalePageShows()) << "the click behind \"" << title << "\" reached the main window";
                }
            }
        }

        /** Each phase that moves item by item took disturbances, the
            projects (seconds long) every kind of them; each phase showed
            its window once since `since`. */
        void expectEveryWindowTookThemOnce (const std::vector<Phase>& phases, double since)
        {
            for (const auto& phase : phases)
            {
                SCOPED_TRACE (phase.title);
                EXPECT_EQ (windowsTitled (phase.title, since), 1) << mapped.describe();
                if (! phase.allItems)
                    continue;
                const auto& kinds = taken[phase.title];
                EXPECT_FALSE (kinds.empty()) << "no disturbance reached the window";
                if (phase.title.find ("Projects") != std::string::npos)
                {
                    EXPECT_EQ (kinds.size(), std::size (disturbances));
                }
                std::string tally;
                for (const auto& [what, times] : kinds)
                    tally += " " + std::to_string (times) + " x " + what + ";";
                std::cout << phase.title << ":" << tally << "\n";
            }
        }

        emulator::harness::ChildProcess windowManager; // outlives the editor
        e2e::MappedWindows mapped;
        e2e::EditorSession session { "e2e-step-sequencer-progress" };
        e2e::EditorHook& hook = session.hook;
        std::string xdotool;
        std::map<std::string, std::map<std::string, int>> taken;
    };
}

TEST_P (ProgressWindows, StayUpUntilTheLastItemWhateverTheUserDoes)
{
    // 1. Chosen, the step sequencer receives everything by itself.
    const auto expectedReceive = receiveAllRequests();
    auto mark = logMark();
    auto editorMark = editorLogMark();
    auto since = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (session.chooseDevice()) << session.logs();
    ASSERT_NO_FATAL_FAILURE (disturbChain (receivePhases, expectedReceive, mark, false));
    const auto afterReceive = session.device.readLog();
    EXPECT_EQ (differenceFrom (expectedReceive, mark, editorMark, false), "") << "what the device was asked:\n"
                                                                              << join (messages (afterReceive, mark, "<-"));
    expectEveryWindowTookThemOnce (receivePhases, since);

    // 2. Write All (Ctrl+T), after the warning answered with Return.
    const auto expectedWrite = writeAllOfWhatWasReceived (folded (messages (afterReceive, mark, "->")));
    mark = logMark();
    editorMark = editorLogMark();
    since = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (hook.key ("ctrl+t")) << session.logs();
    ASSERT_TRUE (session.confirmWithReturn()) << "no warning before writing\n"
                                              << session.logs();
    ASSERT_NO_FATAL_FAILURE (disturbChain (writePhases, expectedWrite, mark, true));
    EXPECT_EQ (differenceFrom (expectedWrite, mark, editorMark, true), "") << "what the device was given:\n"
                                                                           << join (messages (session.device.readLog(), mark, "<-", true));
    expectEveryWindowTookThemOnce (writePhases, since);

    // The same click, with no window up, shows the SCALE page; and the
    // same close request, on the main window, asks about the received
    // data (No, the middle button: the editor ends).
    EXPECT_FALSE (scalePageShows());
    ASSERT_TRUE (clickScaleTabOnTheDisplay());
    EXPECT_TRUE (hook.waitFor ("Note D").is ("ok")) << "the click did not reach the window\n"
                                                    << session.logs();
    ASSERT_TRUE (askToClose (isMainWindow)) << mapped.describe();
    ASSERT_EQ (hook.waitForModal(), "Confirm") << session.logs();
    ASSERT_TRUE (hook.click ("modal/:TextButton#1")) << session.logs();
    EXPECT_TRUE (session.editor.waitForExit (e2e::EditorHook::patience)) << session.logs();
}

INSTANTIATE_TEST_SUITE_P (Displays, ProgressWindows, ::testing::ValuesIn (e2e::windowManagers), nameOf);
