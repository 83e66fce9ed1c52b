// MIDI ports chosen by hand, as a user does it: the editor program under this
// test's X display, the device emulator program on a private JACK dummy
// server. The user opens Edit > Preferences, ticks "Set MIDI ports
// manually", picks the device's ports and presses OK; the editor started
// again goes straight to those ports without a scan, receives from the
// device on them, and once the device is gone says so instead of failing
// silently. Every step goes through the editor's test hook. The device's
// ports are named as the emulator names them, and once with a Latin-1
// letter before their names, as any client may name its ports: the lists
// and the settings file show a mark for it, and the next run finds the
// ports again by that text and opens them by their bytes.

#include "E2eHelpers.h"
#include "EditorSession.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
    /** What the device's program saw: lines "<port> <- <bytes>". */
    int countReceived (const std::string& log, const std::string& bytes) { return e2e::count (log, "<- " + bytes); }

    // The Q2010 program's device search request and its scene dump request.
    const std::string searchRequest = "F0 42 50 00";
    const std::string sceneDumpRequest = "F0 42 40 00 01 02 00 1F 10 00 F7";

    struct PortNaming
    {
        const char* what;
        std::string prefix; ///< the bytes the emulator puts before every port name
        std::u32string shown; ///< what the editor shows of them
    };

    const PortNaming namings[] {
        { "AsTheDeviceNamesThem", "", U"" },
        { "AfterALatin1Letter", "caf\xe9 ", U"caf\ufffd " },
    };

    class ManualPorts : public ::testing::TestWithParam<PortNaming>
    {
    };

    std::string nameOf (const ::testing::TestParamInfo<PortNaming>& info) { return info.param.what; }

    juce::String textOf (const std::u32string& codePoints)
    {
        juce::String text;
        for (auto c : codePoints)
            text += juce::String::charToString ((juce::juce_wchar) c);
        return text;
    }
}

TEST_P (ManualPorts, ChosenInThePreferencesTheyCarryTheNextRunWithoutAScan)
{
    const auto& naming = GetParam();
    const auto shown = textOf (naming.shown);
    e2e::EditorSession session ("e2e-manual-ports");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;
    ASSERT_TRUE (session.startDevices ({ "--prefix", naming.prefix, "Q2010" }, error)) << error;
    const auto settingsFile = session.config->getChildFile ("Telm/TelmPlavionEditor/PreferencesData.xml");

    // First run: the scan finds the device; the user sets its ports by hand.
    ASSERT_TRUE (session.startEditor ({}, error)) << error;
    ASSERT_TRUE (session.logged ("Boot (finished scanning devices)")) << session.logs();

    ASSERT_TRUE (hook.waitUntilNoModal() && hook.key ("ctrl+comma")) << session.logs();
    ASSERT_EQ (hook.waitForModal(), "Preferences") << "Edit > Preferences opened no dialog\n"
                                                   << session.logs();
    const auto found = hook.find ("modal");
    EXPECT_EQ (std::make_pair (found.bounds().width, found.bounds().height), std::make_pair (480, 345)) << found["bounds"];

    ASSERT_TRUE (hook.click ("Preferences/MidiPortManualSetting")) << session.logs();
    for (const auto* box : { "Preferences/MidiInDevice", "Preferences/MidiOutDevice" })
    {
        ASSERT_TRUE (session.chooseItem (box, 0)) << box << "\n"
                                                  << session.logs();
    }
    EXPECT_EQ (juce::String::fromUTF8 (hook.find ("Preferences/MidiInDevice")["text"].c_str()), shown + "Brasko MIDI 1 Out");
    ASSERT_TRUE (hook.click ("Preferences/OkButton")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();

    {
        // Written at OK, while the program still runs.
        const auto root = juce::XmlDocument::parse (settingsFile);
        ASSERT_NE (root, nullptr) << "no settings file after OK\n"
                                  << session.logs();
        auto valueOf = [&root] (const char* tag) {
            auto* e = root->getChildByName (tag);
            return e != nullptr ? e->getStringAttribute ("Value") : juce::String ("<missing>");
        };
        EXPECT_EQ (valueOf ("MidiPortManualSetting"), "true");
        EXPECT_EQ (valueOf ("MidiInPortName"), shown + "Brasko MIDI 1 Out");
        EXPECT_EQ (valueOf ("MidiOutPortName"), shown + "Brasko MIDI 1 In");
    }
    ASSERT_TRUE (session.quit()) << "Quit did not end the editor\n"
                                 << session.logs();

    // Second run, with a Q2010 document named on the command line: no scan,
    // and a receive talks to the device on the stored ports.
    const auto document = session.scratch.getChildFile ("scene.brasko_data");
    const auto bytes = e2e::q2010SceneSetFile();
    ASSERT_TRUE (document.replaceWithData (bytes.getData(), bytes.getSize()));

    ASSERT_TRUE (session.startEditor ({ document.getFullPathName().toStdString() }, error)) << error;
    ASSERT_TRUE (session.logged ("DeviceEnvironment is changed.")) << session.logs();
    EXPECT_NE (session.editor.readLog().find ("Boot (manual MIDI port setting)"), std::string::npos) << session.logs();
    EXPECT_EQ (session.editor.readLog().find ("Scan finished"), std::string::npos) << session.logs();

    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor - scene.brasko_data")) << session.logs();
    ASSERT_TRUE (hook.key ("ctrl+l")) << session.logs();
    ASSERT_TRUE (session.logged ("Communication: receive scene set succeeded")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();

    // The device goes away; the next command cannot open its ports, and the
    // dialog stays to say so: it shows its OK, which it does only when it
    // waits for the user (it closes by itself only after a success).
    ASSERT_TRUE (session.device.stop());
    const auto deviceLog = session.device.readLog();
    EXPECT_EQ (countReceived (deviceLog, searchRequest), 1) << "only the first run scanned:\n"
                                                            << deviceLog;
    EXPECT_EQ (countReceived (deviceLog, sceneDumpRequest), 1) << deviceLog;

    ASSERT_TRUE (hook.key ("ctrl+l")) << session.logs();
    ASSERT_EQ (hook.waitForModal(), "Communication") << "the failure went by without a dialog\n"
                                                     << session.logs();
    ASSERT_TRUE (hook.waitFor ("Communication/Button").is ("ok")) << session.logs();
    EXPECT_EQ (hook.waitForModal(), "Communication") << "the failure dialog closed by itself";
    EXPECT_EQ (session.editor.readLog().find ("receive scene set failed"), std::string::npos) << "not before its OK";

    // Its OK closes it; the command has failed, and the editor carries on.
    ASSERT_TRUE (hook.click ("Communication/Button")) << session.logs();
    EXPECT_TRUE (hook.waitUntilNoModal()) << session.logs();
    EXPECT_TRUE (session.logged ("Communication: receive scene set failed")) << session.logs();
    EXPECT_TRUE (session.editor.isRunning());
}

INSTANTIATE_TEST_SUITE_P (PortNames, ManualPorts, ::testing::ValuesIn (namings), nameOf);
