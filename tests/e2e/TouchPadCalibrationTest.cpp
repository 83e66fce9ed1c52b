// The Q2110's touch-pad calibration worked by hand: the editor program under
// this test's X display, the device emulator program playing a Q2110 of
// channel 4 on a private JACK dummy server, every step a click through the
// editor's test hook once the editor says it can take it. The user chooses
// the device, opens the global window holding Ctrl and Shift (so that it
// has its Calibration page) and calibrates: with a double click on Start
// and on Next at each corner the device still gets steps 1, 2, 3 and 4, in
// order, each once, even when its answer to the first click shows before
// the second. A device that refuses the top-left corner, does not
// answer it, or goes away leaves words on the page saying so, and Cancel
// still ends the calibration with step 16.

#include "E2eHelpers.h"
#include "EditorSession.h"

#include <gtest/gtest.h>

namespace
{
    using e2e::HookAnswer;

    const std::string deviceName = "Brasko Studio MIDI 1";

    // The calibration steps to the device of channel 4, byte 2 4ch = 43:
    // F0 42 43 00 01 36 03 00 00 1D 01 s F7.
    std::string stepSent (const char* s) { return deviceName + " <- F0 42 43 00 01 36 03 00 00 1D 01 " + s + " F7"; }

    const std::string topLeft = "Touch the top-left corner of the touch pad, and click the Next button.";
    const std::string bottomRight = "Touch the bottom-right corner of the touch pad, and click the Next button.";
    const std::string beforeStart = "If your input in the touch pad is not detected as you expect, you should calibrate the touch pad.";

    /** The steps the device's log says it kept, in order. */
    std::vector<std::string> keptSteps (const std::string& log)
    {
        std::vector<std::string> kept;
        for (const auto& line : juce::StringArray::fromLines (juce::String (log)))
            if (line.startsWith (deviceName + ": calibration step "))
                kept.push_back (line.fromLastOccurrenceOf (" ", false, false).trim().toStdString());
        return kept;
    }

    const std::string next = "GlobalEdit/CalibrationNext";
    const std::string cancel = "GlobalEdit/CalibrationCancel";

    class TouchPadCalibration : public ::testing::Test
    {
    protected:
        /** The device that `device` (the emulator's argument) plays chosen
            in the editor, its data received, and the global window opened
            with Ctrl and Shift held on its Calibration page. */
        void open (const std::string& device)
        {
            std::string error;
            ASSERT_TRUE (session.prepare (true, error)) << error;
            ASSERT_TRUE (session.startDevices ({ device }, error)) << error;
            ASSERT_TRUE (session.startEditor ({}, error)) << error;
            ASSERT_TRUE (session.logged ("Boot (finished scanning devices)")) << session.logs();
            ASSERT_TRUE (session.chooseDevice()) << session.logs();
            ASSERT_TRUE (session.logged ("Communication: receive global data succeeded")) << session.logs();
            ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();

            // The strip's Global button.
            ASSERT_TRUE (hook.clickHolding ("ctrl+shift", "SceneSelectComponent/:TextButton")) << session.logs();
            ASSERT_TRUE (hook.click ("GlobalEdit/Calibration")) << "no Calibration tab\n"
                                                                << session.logs();
            ASSERT_TRUE (shows (beforeStart)) << session.logs();
        }

        /** Waits until the page's first line reads `text`. */
        bool shows (const std::string& text)
        {
            return hook.waitFor ("GlobalEdit/CalibrationLine1", [&] (const HookAnswer& a) { return a["text"] == text; }).is ("ok");
        }

        std::string lineTwo() { return hook.find ("GlobalEdit/CalibrationLine2")["text"]; }
        bool enabled (const std::string& button) { return hook.find (button)["enabled"] == "1"; }

        /** Waits until the device's log holds `text` `times` times. */
        bool deviceLogged (const std::string& text, int times = 1)
        {
            return e2e::pollUntil ([&] { return e2e::count (session.device.readLog(), text) >= times; }, e2e::EditorHook::patience);
        }

        /** Once the device has kept step 4: it kept steps 1 to 4 in order,
            each sent once, and no Cancel. */
        void expectEachStepOnceInOrder()
        {
            ASSERT_TRUE (deviceLogged (deviceName + ": calibration step 4")) << session.logs();
            const auto log = session.device.readLog();
            EXPECT_EQ (keptSteps (log), (std::vector<std::string> { "1", "2", "3", "4" })) << log;
            for (const auto* step : { "01", "02", "03", "04" })
                EXPECT_EQ (e2e::count (log, stepSent (step)), 1) << step << "\n"
                                                                 << log;
            EXPECT_EQ (e2e::count (log, stepSent ("10")), 0) << "no Cancel";
        }

        e2e::EditorSession session { "e2e-calibration" };
        e2e::EditorHook& hook = session.hook;
    };
}

TEST_F (TouchPadCalibration, DoubleClicksOnStartAndNextSendEveryStepOnceInOrder)
{
    ASSERT_NO_FATAL_FAILURE (open ("Q2110,channel=4"));

    // Each a double click; the second click finds the button disabled while
    // the device has yet to answer the first.
    for (const auto* after : { &topLeft, &bottomRight })
    {
        ASSERT_TRUE (hook.doubleClick (next)) << session.logs();
        ASSERT_TRUE (shows (*after)) << session.logs();
    }
    ASSERT_TRUE (hook.doubleClick (next)) << session.logs();
    ASSERT_TRUE (shows ("Calibration completed.")) << session.logs();
    EXPECT_EQ (lineTwo(), "Please reboot the Brasko Studio to enable calibration.");
    EXPECT_FALSE (enabled (next));
    EXPECT_FALSE (enabled (cancel));

    expectEachStepOnceInOrder();
}

namespace
{
    /** The gap between a double click's two clicks. */
    class TouchPadCalibrationDoubleClick : public TouchPadCalibration,
                                           public ::testing::WithParamInterface<int>
    {
    };
}

TEST_P (TouchPadCalibrationDoubleClick, ItsSecondClickDoesNotAnswerTheNextPrompt)
{
    // The emulator answers at once, as a real device does: the second click
    // may come after the bottom-right prompt has shown, and must not send
    // its step. The next click of its own does.
    ASSERT_NO_FATAL_FAILURE (open ("Q2110,channel=4"));
    ASSERT_TRUE (hook.click (next)) << session.logs();
    ASSERT_TRUE (shows (topLeft)) << session.logs();

    ASSERT_TRUE (hook.doubleClick (next, std::chrono::milliseconds (GetParam()))) << session.logs();
    ASSERT_TRUE (deviceLogged (stepSent ("02"))) << session.logs();
    // The page waits at the bottom-right prompt until Next takes a click
    // again; a step 3 sent would have ended the calibration.
    const auto settled = hook.waitFor ("GlobalEdit/CalibrationLine1", [&] (const HookAnswer& line) {
        return (line["text"] == bottomRight && enabled (next)) || line["text"] == "Calibration completed.";
    });
    ASSERT_TRUE (settled.is ("ok")) << session.logs();
    ASSERT_EQ (settled["text"], bottomRight) << session.logs();
    EXPECT_EQ (e2e::count (session.device.readLog(), stepSent ("03")), 0) << session.device.readLog();

    ASSERT_TRUE (hook.click (next)) << session.logs();
    ASSERT_TRUE (shows ("Calibration completed.")) << session.logs();
    expectEachStepOnceInOrder();
}

INSTANTIATE_TEST_SUITE_P (Apart, TouchPadCalibrationDoubleClick, ::testing::Values (20, 80),
                          [] (const ::testing::TestParamInfo<int>& gap) { return std::to_string (gap.param) + "ms"; });

namespace
{
    struct Failure
    {
        const char* name;
        const char* device; ///< the emulator's argument
        bool next; ///< Next pressed at the top-left corner; else the device goes there
        const char* words; ///< the page's first line then
        const char* answer = nullptr; ///< the device's answer to step 2, where it gives one
    };

    // clang-format off
    const Failure failures[] {
        { "Refused",    "Q2110,channel=4,fault=calibration-nak:2",     true,  "Received an error message...", "F0 42 43 00 01 36 01 00 00 24 F7" },
        { "Unanswered", "Q2110,channel=4,fault=calibration-silence:2", true,  "Timeout..." },
        { "DeviceGone", "Q2110,channel=4",                             false, "The Brasko Studio is no longer connected." },
    };
    // clang-format on

    void PrintTo (const Failure& failure, std::ostream* out) { *out << failure.name; }

    std::string nameOf (const ::testing::TestParamInfo<Failure>& param) { return param.param.name; }

    class TouchPadCalibrationFailure : public TouchPadCalibration,
                                       public ::testing::WithParamInterface<Failure>
    {
    };
}

TEST_P (TouchPadCalibrationFailure, SaysWhyInWordsAndCancelEndsIt)
{
    const auto& row = GetParam();
    ASSERT_NO_FATAL_FAILURE (open (row.device));

    ASSERT_TRUE (hook.click (next)) << session.logs();
    ASSERT_TRUE (shows (topLeft)) << session.logs();
    if (row.next)
    {
        ASSERT_TRUE (hook.click (next)) << session.logs();
    }
    else
    {
        ASSERT_TRUE (session.device.stop());
    }

    ASSERT_TRUE (shows (row.words)) << session.logs();
    EXPECT_EQ (lineTwo(), "Click the Cancel button to end the calibration.");
    EXPECT_FALSE (enabled (next));
    EXPECT_TRUE (enabled (cancel));

    ASSERT_TRUE (hook.click (cancel)) << session.logs();
    ASSERT_TRUE (shows (beforeStart)) << session.logs();
    EXPECT_EQ (lineTwo(), "To start calibration, click the Start button.");
    EXPECT_TRUE (hook.waitFor (next).is ("ok")) << "Start takes clicks once its prompt has settled";

    if (row.next)
    {
        // Step 2 went out once; the device kept step 1 and Cancel's 16.
        ASSERT_TRUE (deviceLogged (deviceName + ": calibration step 16")) << session.logs();
        const auto log = session.device.readLog();
        EXPECT_EQ (e2e::count (log, stepSent ("02")), 1) << log;
        EXPECT_EQ (keptSteps (log), (std::vector<std::string> { "1", "16" })) << log;
        if (row.answer != nullptr)
        {
            EXPECT_EQ (e2e::count (log, deviceName + " -> " + row.answer), 1) << log;
        }
    }
    EXPECT_TRUE (session.editor.isRunning());
}

INSTANTIATE_TEST_SUITE_P (Devices, TouchPadCalibrationFailure, ::testing::ValuesIn (failures), nameOf);
