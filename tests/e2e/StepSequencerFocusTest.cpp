// Where the user is after the step sequencer's transfers: the editor
// program under this test's X display, alone or with a window manager,
// against the device emulator program on a private JACK dummy server. The
// Receive All that choosing the device starts, a Receive All chosen from
// the Communication menu (its title and its item clicked on the display,
// as a user does), and a single item's transfer (the GLOBAL page's
// Receive, Ctrl+Shift+L) each show progress windows of their own, and a
// failure its error box after them. Once the last of them has gone, the
// main window is the active one and has the keyboard focus: a key typed on
// the display reaches it (Ctrl+comma opens the preferences), and the first
// click on a menu title opens the menu. Without a window manager nobody but
// the editor gives the focus back; with one, the window it makes active has
// no component with the focus unless the editor gives it back too. The
// click on the menu's item must leave the focus with the main window: a
// popup menu's window that took it went with it, and the editor found no
// window of its own to give it back to.
//
// A case is a device (a sound one, or one that answers "no data" to every
// request, which ends a chain at the control mappings and fails the global
// data) and the display's window manager.

#include "E2eHelpers.h"
#include "EditorSession.h"
#include "MappedWindows.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
    using e2e::WindowManager;

    /** How the user starts a transfer. */
    enum class Start {
        choosingTheDevice, ///< the automatic Receive All
        communicationMenu, ///< Communication > Receive All, the title and the item clicked on the display
        globalPageKey ///< the GLOBAL page's Receive Current (Ctrl+Shift+L)
    };

    /** What the user does once its windows have gone. */
    enum class Then {
        typeAKey,
        clickAMenuTitle
    };

    struct Step
    {
        const char* what;
        Start start;
        Then then;
    };

    struct Device
    {
        const char* name;
        const char* emulated;
        bool fails;
        std::vector<Step> steps;
    };

    // Each way of starting is followed by each check with one of the devices.
    const Device devices[] {
        { "Sound",
          "Q2150",
          false,
          { { "the Receive All of the chosen device", Start::choosingTheDevice, Then::clickAMenuTitle },
            { "a Receive All from the menu", Start::communicationMenu, Then::typeAKey },
            { "a single item's transfer", Start::globalPageKey, Then::clickAMenuTitle } } },
        { "Failing",
          "Q2150,fault=no-data",
          true,
          { { "the Receive All of the chosen device", Start::choosingTheDevice, Then::typeAKey },
            { "a Receive All from the menu", Start::communicationMenu, Then::clickAMenuTitle },
            { "a single item's transfer", Start::globalPageKey, Then::typeAKey } } },
    };

    const std::string globalRequest = "Ostrel MIDI 1 <- F0 42 30 00 01 60 0E F7";

    // The menu bar's titles, in order.
    const std::string communicationTitle = ":MenuBar/#2", helpTitle = ":MenuBar/#3";

    using Param = std::tuple<Device, WindowManager>;

    std::string nameOf (const ::testing::TestParamInfo<Param>& info)
    {
        return std::string (std::get<0> (info.param).name) + "_" + e2e::nameOf (std::get<1> (info.param));
    }

    bool isMenu (const std::string& title) { return title == "menu"; }

    class FocusAfterTransfers : public ::testing::TestWithParam<Param>
    {
    protected:
        void SetUp() override
        {
            std::string error;
            ASSERT_TRUE (session.prepare (true, error)) << error;
            ASSERT_TRUE (e2e::startWindowManager (std::get<1> (GetParam()), windowManager, error)) << error;
            if (const auto problem = mapped.start())
                FAIL() << *problem;
            xdotool = emulator::harness::ChildProcess::findInPath ("xdotool");
            ASSERT_FALSE (xdotool.empty()) << "xdotool is needed";
            ASSERT_TRUE (session.startDevices ({ device.emulated }, error)) << error;
            ASSERT_TRUE (session.startEditor ({}, error)) << error;
            ASSERT_TRUE (session.logged ("Found device: Ostrel (model 0)")) << session.logs();
        }

        /** Starts the transfer, and waits until it has asked the device
            what it asks of it (a sound device the global data last). */
        void start (Start how)
        {
            switch (how)
            {
                case Start::choosingTheDevice: ASSERT_TRUE (session.chooseDevice()) << session.logs(); break;
                case Start::communicationMenu:
                {
                    const auto opened = juce::Time::getMillisecondCounterHiRes();
                    ASSERT_TRUE (clickOnTheDisplay (communicationTitle));
                    ASSERT_EQ (hook.waitForModal (isMenu), "menu") << session.logs();
                    // The pointer stays over the window while the chain
                    // runs, as a user's does.
                    ASSERT_NO_FATAL_FAILURE (clickAnItem ("menu/#0", opened));
                    break;
                }
                case Start::globalPageKey:
                    ASSERT_TRUE (hook.click ("GLOBAL")) << session.logs();
                    ASSERT_TRUE (hook.key ("ctrl+shift+l")) << session.logs();
                    break;
            }
            // A failing chain ends before the global data.
            if (! device.fails || how == Start::globalPageKey)
                ++globalRequests;
            ASSERT_TRUE (e2e::pollUntil ([&] { return e2e::count (session.device.readLog(), globalRequest) >= globalRequests; },
                                         e2e::EditorHook::patience))
                << session.logs();
        }

        /** Once every transfer window has gone, and the failure's box been
            answered with its button. */
        void waitForTheLastWindow()
        {
            if (device.fails)
            {
                ASSERT_EQ (hook.waitForModal ([] (const std::string& title) { return title == "Error"; }), "Error") << session.logs();
                ASSERT_TRUE (session.answerBox (0)) << session.logs();
            }
            ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
        }

        /** A click of the display's pointer in the middle of what
            `selector` finds, through the X server as a user's; the pointer
            stays there. */
        bool clickOnTheDisplay (const std::string& selector)
        {
            const auto found = hook.find (selector);
            const auto box = found.bounds();
            return found.is ("ok")
                && e2e::runTool (xdotool, { "mousemove", "--sync", std::to_string (box.x + box.width / 2), std::to_string (box.y + box.height / 2), "click", "1" });
        }

        /** A click of the display's pointer on the item `selector` finds in
            the popup menu opened after `since` (the watcher's clock). The
            framework's menu takes the release of the press that opened it
            for no choice, and so drops any click in its first quarter
            second: the click goes once the menu's window has been on the
            screen that long, as the X server told of its mapping. */
        void clickAnItem (const std::string& selector, double since)
        {
            const auto menu = mapped.waitFor (
                [&] (const e2e::MappedWindows::Window& w) { return w.title == "menu" && w.pid == session.editor.getPid() && w.mappedAt >= since; },
                e2e::EditorHook::patience);
            ASSERT_TRUE (menu.has_value()) << "no menu window was mapped\n"
                                           << mapped.describe();
            constexpr double ignoresClicksFor = 250.0 + 1.0; // its clock counts whole milliseconds
            ASSERT_TRUE (e2e::pollUntil ([&] { return juce::Time::getMillisecondCounterHiRes() > menu->mappedAt + ignoresClicksFor; },
                                         std::chrono::seconds (1)));
            ASSERT_TRUE (clickOnTheDisplay (selector)) << session.logs();
        }

        /** Waits until the main window is the active one and has the
            keyboard focus: a window manager may make it active a moment
            after the editor has gone idle. */
        bool mainWindowHasTheFocus()
        {
            return hook.waitUntilIdle ([&] (const e2e::HookAnswer&) {
                           const auto window = mainWindow();
                           return window["active"] == "1" && window["focused"] == "1";
                       })
                .is ("idle");
        }

        /** The display's pointer out of every window's way, where the
            hook's clicks want it. */
        bool pointerAside()
        {
            const auto screen = e2e::runTool (xdotool, { "getdisplaygeometry" });
            const auto size = juce::StringArray::fromTokens (juce::String (screen.value_or ("")), " ", {});
            return size.size() >= 2
                && e2e::runTool (xdotool, { "mousemove", std::to_string (size[0].getIntValue() - 1), std::to_string (size[1].getIntValue() - 1) });
        }

        /** A key typed on the display, which goes where the display's
            keyboard focus is: Ctrl+comma, the preferences. */
        void typeAKey()
        {
            ASSERT_TRUE (e2e::runTool (xdotool, { "key", "ctrl+comma" }));
            // The dialog the key opens takes its release: let go of both
            // for certain before anything else is typed.
            ASSERT_TRUE (e2e::runTool (xdotool, { "keyup", "ctrl", "comma" }));
            ASSERT_EQ (hook.waitForModal(), "Preferences") << "the key did not reach the main window\n"
                                                           << session.logs();
            ASSERT_TRUE (hook.click ("Preferences/CancelButton")) << session.logs();
            ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
        }

        /** A click of the display's pointer on the Help menu's title: the
            menu opens, and is still open once the window has the display's
            focus (whatever the click made the window manager do) until
            Escape closes it. */
        void clickAMenuTitle()
        {
            ASSERT_TRUE (clickOnTheDisplay (helpTitle));
            EXPECT_EQ (hook.waitForModal (isMenu), "menu") << "the first click did not open the menu\n"
                                                           << session.logs();
            const auto open = hook.waitUntilIdle ([&] (const e2e::HookAnswer& a) {
                                      return ! isMenu (a.modalWindow()) || mainWindow()["active"] == "1";
                                  })
                                  .modalWindow();
            EXPECT_EQ (open, "menu") << "the menu the first click opened went again\n"
                                     << session.logs();
            if (isMenu (open))
            {
                EXPECT_TRUE (hook.key ("Escape")) << session.logs();
            }
            EXPECT_TRUE (hook.waitUntilNoModal()) << session.logs();
            ASSERT_TRUE (pointerAside());
        }

        e2e::HookAnswer mainWindow() { return hook.find (":DocumentWindow"); }

        const Device device = std::get<0> (GetParam());
        emulator::harness::ChildProcess windowManager; // outlives the editor
        e2e::EditorSession session { "e2e-step-sequencer-focus" };
        e2e::EditorHook& hook = session.hook;
        e2e::MappedWindows mapped;
        std::string xdotool;
        int globalRequests = 0;
    };
}

TEST_P (FocusAfterTransfers, TheMainWindowIsActiveWithTheFocusOnceTheLastWindowHasGone)
{
    for (const auto& step : device.steps)
    {
        SCOPED_TRACE (std::string ("after ") + step.what);
        ASSERT_NO_FATAL_FAILURE (start (step.start));
        ASSERT_NO_FATAL_FAILURE (waitForTheLastWindow());

        ASSERT_TRUE (mainWindowHasTheFocus()) << mainWindow().line << "\n"
                                              << session.logs();
        ASSERT_TRUE (pointerAside());
        ASSERT_NO_FATAL_FAILURE (step.then == Then::typeAKey ? typeAKey() : clickAMenuTitle());
    }
}

INSTANTIATE_TEST_SUITE_P (StepSequencer, FocusAfterTransfers,
                          ::testing::Combine (::testing::ValuesIn (devices), ::testing::ValuesIn (e2e::windowManagers)), nameOf);
