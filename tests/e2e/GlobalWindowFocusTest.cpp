// The keyboard focus after a transfer started in a global window: the
// editor program under this test's X display, alone or with a window
// manager, against the device emulator program on a private JACK dummy
// server, every step a click or key through the editor's test hook. The
// user opens the global window, receives, writes (answering the warning),
// and then clicks once into the window's name field and types: the text
// lands in the field. Each dialog on the way takes the focus; as it closes,
// the window is active again with the focus on the button that started the
// transfer. Without a window manager nobody but the editor gives the focus
// back, and a click into the field used to lose it again to the window.
//
// A case is a model whose global window has a text field, and the
// display's window manager.

#include "E2eHelpers.h"
#include "EditorSession.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
    using e2e::WindowManager;

    /** The models whose global window has a text field: the wireless
        device name. */
    const char* const devices[] { "Q2110", "Q2120" };

    const std::string nameField = "GlobalEdit/DeviceName";

    using Param = std::tuple<const char*, WindowManager>;

    std::string nameOf (const ::testing::TestParamInfo<Param>& info)
    {
        return std::string (std::get<0> (info.param)) + "_" + e2e::nameOf (std::get<1> (info.param));
    }

    class FocusAfterTransfer : public ::testing::TestWithParam<Param>
    {
    protected:
        void SetUp() override
        {
            std::string error;
            ASSERT_TRUE (session.prepare (true, error)) << error;
            ASSERT_TRUE (e2e::startWindowManager (std::get<1> (GetParam()), windowManager, error)) << error;
            ASSERT_TRUE (session.startDevices ({ device }, error)) << error;
            ASSERT_TRUE (session.startEditor ({}, error)) << error;
            ASSERT_TRUE (session.editor.waitForLogText ("Boot (finished scanning devices)", e2e::EditorHook::patience)) << session.logs();
            ASSERT_TRUE (session.chooseDevice()) << session.logs();
            ASSERT_TRUE (session.logged ("Communication: receive global data succeeded")) << session.logs();
            ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
        }

        /** Once no dialog is open: the button `button` has the focus, in
            the window that has the display's. */
        bool focusIsBackOn (const std::string& button)
        {
            if (! hook.waitUntilNoModal())
                return false;
            const auto found = hook.find (button);
            return found["focused"] == "1" && found["active"] == "1";
        }

        const char* const device = std::get<0> (GetParam());
        emulator::harness::ChildProcess windowManager; // outlives the editor
        e2e::EditorSession session { "e2e-global-focus" };
        e2e::EditorHook& hook = session.hook;
    };
}

TEST_P (FocusAfterTransfer, OneClickIntoTheNameFieldTakesTheTypedText)
{
    // The strip's Global button.
    ASSERT_TRUE (hook.click ("SceneSelectComponent/:TextButton")) << session.logs();
    const auto name = hook.waitFor (nameField)["text"];
    ASSERT_FALSE (name.empty()) << "no name in " << nameField << "\n"
                                << session.logs();

    ASSERT_TRUE (hook.click ("GlobalEdit/Receive")) << session.logs();
    ASSERT_TRUE (session.logged ("Communication: receive global data succeeded", 2)) << session.logs();
    EXPECT_TRUE (focusIsBackOn ("GlobalEdit/Receive")) << session.logs();

    ASSERT_TRUE (hook.click ("GlobalEdit/Write")) << session.logs();
    ASSERT_TRUE (session.confirmWithReturn()) << "no warning before writing\n"
                                              << session.logs();
    ASSERT_TRUE (session.logged ("Communication: write global data succeeded")) << session.logs();
    EXPECT_TRUE (focusIsBackOn ("GlobalEdit/Write")) << session.logs();

    // One click, and the keys typed after it.
    ASSERT_TRUE (hook.click (nameField)) << session.logs();
    ASSERT_TRUE (hook.key ("End") && hook.type ("X2")) << session.logs();
    ASSERT_TRUE (hook.waitUntilIdle().is ("idle")) << session.logs();
    const auto field = hook.find (nameField);
    EXPECT_EQ (field["text"], name + "X2") << session.logs();
    EXPECT_EQ (field["focused"], "1") << session.logs();
}

INSTANTIATE_TEST_SUITE_P (GlobalWindows, FocusAfterTransfer,
                          ::testing::Combine (::testing::ValuesIn (devices), ::testing::ValuesIn (e2e::windowManagers)), nameOf);
