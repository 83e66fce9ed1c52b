// MIDI ports chosen by hand, as a user does it: the editor program under this
// test's X display, the device emulator program on a private JACK dummy
// server. The user opens Edit > Preferences, ticks "Set MIDI ports
// manually", picks the device's ports and presses OK; the editor started
// again goes straight to those ports without a scan, receives from the
// device on them, and once the device is gone says so instead of failing
// silently. Everything is done with xdotool on the windows, as by hand.

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "JackDummyServer.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
    using e2e::PointerKeeper;
    using e2e::q2010SceneSetFile;
    using e2e::runTool;
    using e2e::Windows;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;

    /** What the device's program saw: lines "<port> <- <bytes>". */
    int countReceived (const std::string& log, const std::string& bytes)
    {
        return e2e::count (log, "<- " + bytes);
    }

    // The Q2010 program's device search request and its scene dump request.
    const std::string searchRequest = "F0 42 50 00";
    const std::string sceneDumpRequest = "F0 42 40 00 01 02 00 1F 10 00 F7";
}

TEST (ManualPorts, ChosenInThePreferencesTheyCarryTheNextRunWithoutAScan)
{
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the editor needs an X display";
    Windows windows;
    windows.xdotool = ChildProcess::findInPath ("xdotool");
    ASSERT_FALSE (windows.xdotool.empty()) << "xdotool is needed to work the editor's windows";
    const PointerKeeper pointer (windows.xdotool);

    std::string error;
    const auto server = JackDummyServer::start (error);
    ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;

    const auto scratch = juce::File::createTempFile ("e2e-manual-ports");
    const e2e::ScratchFoldersGuard removedAtTheEnd { scratch };
    const auto config = e2e::useScratchFolders (scratch);
    ASSERT_TRUE (config.has_value());
    const auto settingsFile = config->getChildFile ("Telm/TelmPlavionEditor/PreferencesData.xml");

    ChildProcess device;
    ASSERT_TRUE (device.start (built_programs::deviceEmulator, { "--api", "jack", "--verbose", "Q2010" }, error)) << error;
    ASSERT_TRUE (device.waitForLogText ("READY", std::chrono::seconds (10))) << device.readLog();

    // First run: the scan finds the device; the user sets its ports by hand.
    {
        ChildProcess editor;
        ASSERT_TRUE (editor.start (built_programs::editor, {}, error)) << error;
        windows.pid = editor.getPid();
        ASSERT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", std::chrono::seconds (90))) << editor.readLog();

        const auto main = windows.waitFor ("Telm Plavion Editor");
        ASSERT_FALSE (main.empty()) << editor.readLog();
        ASSERT_FALSE (windows.pressForOtherWindow (main, "ctrl+comma").empty()) << "Edit > Preferences opened no dialog";
        const auto dialog = windows.waitFor ("Preferences");
        ASSERT_FALSE (dialog.empty()) << "Edit > Preferences opened no dialog";
        const auto g = windows.geometryOf (dialog);
        EXPECT_EQ (g.width, 480);
        EXPECT_EQ (g.height, 345);

        ASSERT_TRUE (windows.clickAt (g.x + 60, g.y + 52)); // "Set MIDI ports manually"
        ASSERT_TRUE (windows.pickFirstItem (g.x + 280, g.y + 84)); // MIDI IN
        ASSERT_TRUE (windows.pickFirstItem (g.x + 280, g.y + 124)); // MIDI OUT
        ASSERT_TRUE (windows.clickAt (g.x + 424, g.y + 316)); // OK
        EXPECT_TRUE (windows.waitUntilGone ("Preferences"));

        // Written at OK, while the program still runs.
        const auto root = juce::XmlDocument::parse (settingsFile);
        ASSERT_NE (root, nullptr) << "no settings file after OK";
        auto valueOf = [&root] (const char* tag) {
            auto* e = root->getChildByName (tag);
            return e != nullptr ? e->getStringAttribute ("Value") : juce::String ("<missing>");
        };
        EXPECT_EQ (valueOf ("MidiPortManualSetting"), "true");
        EXPECT_EQ (valueOf ("MidiInPortName"), "Brasko MIDI 1 Out");
        EXPECT_EQ (valueOf ("MidiOutPortName"), "Brasko MIDI 1 In");

        // (xdotool may report a failure here: the window can be gone before it is done with it.)
        windows.pressUntil (main, "ctrl+q", [&] { return ! editor.isRunning(); });
        EXPECT_TRUE (editor.waitForExit (std::chrono::seconds (10))) << "Quit did not end the editor";
    }

    // Second run, with a Q2010 document named on the command line: no scan,
    // and a receive talks to the device on the stored ports.
    const auto document = scratch.getChildFile ("scene.brasko_data");
    const auto bytes = q2010SceneSetFile();
    ASSERT_TRUE (document.replaceWithData (bytes.getData(), bytes.getSize()));

    ChildProcess editor;
    ASSERT_TRUE (editor.start (built_programs::editor, { document.getFullPathName().toStdString() }, error)) << error;
    windows.pid = editor.getPid();
    ASSERT_TRUE (editor.waitForLogText ("DeviceEnvironment is changed.", std::chrono::seconds (30))) << editor.readLog();
    EXPECT_NE (editor.readLog().find ("Boot (manual MIDI port setting)"), std::string::npos) << editor.readLog();
    EXPECT_EQ (editor.readLog().find ("Scan finished"), std::string::npos) << editor.readLog();

    const auto main = windows.waitFor ("Telm Plavion Editor - scene.brasko_data");
    ASSERT_FALSE (main.empty()) << editor.readLog();
    const auto receives = [&] (const char* what) { return e2e::count (editor.readLog(), what); };
    int presses = 0;
    const auto pressReceive = [&] {
        ++presses;
        windows.press (main, "ctrl+l");
    };
    ASSERT_TRUE (windows.untilTaken (pressReceive, [&] { return receives ("receive scene set started") > 0; }))
        << editor.readLog();
    // A press the editor took late (the next one goes after ten seconds)
    // starts a receive of its own once the one before has ended: every
    // press has its time to come, and every receive to end.
    for (int i = 0; i < 100 && receives ("receive scene set started") < presses; ++i)
        juce::Thread::sleep (100);
    for (int i = 0; i < 200 && receives ("receive scene set succeeded") < receives ("receive scene set started"); ++i)
        juce::Thread::sleep (100);
    ASSERT_EQ (receives ("receive scene set succeeded"), receives ("receive scene set started")) << editor.readLog();
    EXPECT_TRUE (windows.waitUntilGone ("Communication"));

    // The device goes away; the next command cannot open its ports, and the
    // dialog stays to say so (it closes by itself only after a success).
    ASSERT_TRUE (device.stop());
    const auto deviceLog = device.readLog();
    EXPECT_EQ (countReceived (deviceLog, searchRequest), 1) << "only the first run scanned:\n"
                                                            << deviceLog;
    // One dump request per receive: a key press repeated because the editor
    // took the first one late runs a second receive.
    EXPECT_EQ (countReceived (deviceLog, sceneDumpRequest), e2e::count (editor.readLog(), "receive scene set started")) << deviceLog;

    const auto before = editor.readLog().size();
    ASSERT_TRUE (windows.pressUntil (main, "ctrl+l", [&] { return editor.readLog().find ("receive scene set started", before) != std::string::npos; }))
        << editor.readLog();
    const auto failure = windows.waitFor ("Communication", 20);
    ASSERT_FALSE (failure.empty()) << "the failure went by without a dialog";
    juce::Thread::sleep (1000);
    ASSERT_FALSE (windows.find ("Communication").empty()) << "the failure dialog closed by itself";
    EXPECT_EQ (editor.readLog().find ("receive scene set failed"), std::string::npos) << "not before its OK";

    // Its OK closes it; the command has failed, and the editor carries on.
    const auto f = windows.geometryOf (failure);
    ASSERT_TRUE (windows.clickAt (f.x + f.width - 65, f.y + f.height - 34));
    EXPECT_TRUE (windows.waitUntilGone ("Communication"));
    EXPECT_TRUE (editor.waitForLogText ("Communication: receive scene set failed", std::chrono::seconds (5)))
        << editor.readLog();
    EXPECT_TRUE (editor.isRunning());

    editor.stop();
}
