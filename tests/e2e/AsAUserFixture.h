#pragma once

// What the tests that work one model by hand share: the editor program under
// this test's X display against the device emulator program playing the
// model on a private JACK dummy server, in the language the test is given
// (LANG), with the ways a user answers the editor's windows. Pictures go to
// the folder named by PLAVION_E2E_SCREENSHOTS when it is set (to look at,
// never to compare).

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "JackDummyServer.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace e2e
{
    inline constexpr auto bootTime = std::chrono::seconds (90);
    inline constexpr auto transferTime = std::chrono::seconds (20);

    // Where the device select page's first row and its OK button are (pixels
    // from the main window's top left; no window manager, so no frame).
    inline constexpr int deviceRowX = 367, deviceRowY = 170, deviceOkX = 526, deviceOkY = 449;

    class AsAUserFixture : public ::testing::TestWithParam<const char*>
    {
    protected:
        /** The emulator plays `code`; it names its device `deviceName` in its log. */
        AsAUserFixture (const char* code, const char* deviceName) : modelCode (code), device (deviceName) {}

        void SetUp() override
        {
            ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the editor needs an X display";
            windows.xdotool = emulator::harness::ChildProcess::findInPath ("xdotool");
            ASSERT_FALSE (windows.xdotool.empty()) << "xdotool is needed to work the editor's windows";
            pointer = std::make_unique<PointerKeeper> (windows.xdotool);

            std::string error;
            server = emulator::harness::JackDummyServer::start (error);
            ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;

            ASSERT_TRUE (useScratchFolders (scratch).has_value());
            ::setenv ("LANG", GetParam(), 1);

            ASSERT_TRUE (emulatorProgram.start (built_programs::deviceEmulator, { "--api", "jack", "--verbose", modelCode }, error)) << error;
            ASSERT_TRUE (emulatorProgram.waitForLogText ("READY", std::chrono::seconds (10))) << emulatorProgram.readLog();

            if (const char* folder = std::getenv ("PLAVION_E2E_SCREENSHOTS"))
                screenshots = juce::File (juce::String (folder));
        }

        void TearDown() override
        {
            // No key may stay held in the display for the tests that follow.
            if (! windows.xdotool.empty())
                runTool (windows.xdotool, { "keyup", "ctrl", "shift", "alt", "Control_L", "Shift_L", "Alt_L", "Return" });
            editor.stop();
            emulatorProgram.stop();
            server.reset();
            removeScratchFolders (scratch);
            pointer.reset();
        }

        std::string language() const { return juce::String (GetParam()).upToFirstOccurrenceOf ("_", false, false).toStdString(); }

        void picture (const std::string& window, const std::string& name)
        {
            if (screenshots == juce::File())
                return;
            screenshots.createDirectory();
            windows.capture (window, screenshots.getChildFile (juce::String (modelCode).toLowerCase() + "-" + language() + "-" + name + ".png"));
        }

        bool startEditor (const std::vector<std::string>& arguments)
        {
            std::string error;
            if (! editor.start (built_programs::editor, arguments, error))
                return false;
            windows.pid = editor.getPid();
            return true;
        }

        /** The main window: the one whose title names the program. */
        std::string mainWindow()
        {
            for (int i = 0; i < 100; ++i, juce::Thread::sleep (100))
                for (const auto& id : windows.all())
                    if (const auto title = runTool (windows.xdotool, { "getwindowname", id }); title && title->rfind ("Telm Plavion Editor", 0) == 0)
                        return id;
            return {};
        }

        /** Waits until the editor's log holds `text` `times` times. */
        bool logged (const std::string& text, int times)
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) std::chrono::milliseconds (transferTime).count();
            while (juce::Time::getMillisecondCounter() < end)
            {
                if (count (editor.readLog(), text) >= times)
                    return true;
                juce::Thread::sleep (50);
            }
            return false;
        }

        /** The device select page's first device, until the editor asks it
            for its scenes. */
        bool chooseTheDevice (const std::string& main)
        {
            const auto w = windows.geometryOf (main);
            return windows.chooseDevice (w.x + deviceRowX, w.y + deviceRowY, w.x + deviceOkX, w.y + deviceOkY, [this] {
                return editor.readLog().find ("Communication: receive scene set started") != std::string::npos;
            });
        }

        /** Save As with a file name, through the chooser. */
        bool saveAs (const std::string& main, const juce::File& file)
        {
            const auto chooser = windows.pressForOtherWindow (main, "ctrl+shift+s");
            return ! chooser.empty() && windows.enterPath (chooser, file) && windows.waitUntilOnly (main);
        }

        /** The block the emulator logged as the device stopped ("scene 2", "global"). */
        std::vector<std::uint8_t> memoryOf (const std::string& log, const std::string& block) const
        {
            return printedMemory (log, device, block);
        }

        /** The device's requests in the emulator's log so far, each as
            "<- F0 ..." followed by "|". */
        std::string requestsSeen()
        {
            std::string seen;
            for (const auto& line : juce::StringArray::fromLines (juce::String (emulatorProgram.readLog())))
                if (line.contains ("<- F0 7E 7F") || line.contains ("<- F0 42 40"))
                    seen += line.fromFirstOccurrenceOf (juce::String (device) + " ", false, false).toStdString() + "|";
            return seen;
        }

        const char* modelCode;
        std::string device;
        juce::File scratch = juce::File::createTempFile ("e2e-as-a-user");
        juce::File screenshots;
        std::unique_ptr<emulator::harness::JackDummyServer> server;
        emulator::harness::ChildProcess emulatorProgram, editor;
        Windows windows;
        std::unique_ptr<PointerKeeper> pointer;
    };

    inline std::string languageName (const ::testing::TestParamInfo<const char*>& language)
    {
        return juce::String (language.param).startsWith ("ja") ? "Japanese" : "English";
    }
}
