// The editor as a user starts it: a private JACK dummy server, the device
// emulator program playing two controllers, and the editor program under this
// test's X display with PLAVION_MIDI_API=jack. What the editor found is read
// from its log.

#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "E2eHelpers.h"
#include "EditorHook.h"
#include "JackDummyServer.h"
#include "MappedWindows.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
    using e2e::q2010SceneSetFile;
    using emulator::harness::ChildProcess;
    using emulator::harness::JackDummyServer;

    struct FoundDevice
    {
        std::string name, in, out, version;
        int model = -1;
    };

    /** The editor's lines 'Found device: NAME (model N), in "...", out "...", version X.Y'. */
    std::vector<FoundDevice> parseFoundDevices (const std::string& log)
    {
        const auto quoted = [] (const juce::String& text, const juce::String& opening) {
            return text.fromFirstOccurrenceOf (opening + "\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        };

        std::vector<FoundDevice> found;
        for (const auto& l : juce::StringArray::fromLines (juce::String (log)))
        {
            if (! l.contains ("Found device: ") || ! l.contains (" (model ") || ! l.contains (", version "))
                continue;
            const auto rest = l.fromFirstOccurrenceOf ("Found device: ", false, false);
            found.push_back ({ rest.upToFirstOccurrenceOf (" (model ", false, false).toStdString(),
                               quoted (rest, "in ").toStdString(),
                               quoted (rest, "out ").toStdString(),
                               rest.fromLastOccurrenceOf (", version ", false, false).trim().toStdString(),
                               rest.fromFirstOccurrenceOf (" (model ", false, false).getIntValue() });
        }
        return found;
    }

    /** Waits until the log holds `text`; the time it was first seen, to
        5 ms, or nothing. */
    std::optional<double> timeOfLogText (ChildProcess& process, const std::string& text, std::chrono::milliseconds timeout)
    {
        std::optional<double> seen;
        e2e::pollUntil ([&] {
            if (process.readLog().find (text) != std::string::npos)
                seen = juce::Time::getMillisecondCounterHiRes();
            return seen.has_value();
        },
                        timeout, std::chrono::milliseconds (5));
        return seen;
    }

    struct EditorWithDevices : ::testing::Test
    {
        void SetUp() override
        {
            ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the editor needs an X display";

            std::string error;
            server = JackDummyServer::start (error);
            ASSERT_NE (server, nullptr) << "no JACK dummy server: " << error;

            ASSERT_TRUE (e2e::useScratchFolders (scratch).has_value());

            ASSERT_TRUE (devices.start (built_programs::deviceEmulator,
                                        { "--api", "jack", "--verbose", "Q2010,major=1,minor=7", "Q2020,major=2,minor=5" },
                                        error))
                << error;
            ASSERT_TRUE (devices.waitForLogText ("READY", std::chrono::seconds (10))) << devices.readLog();
        }

        void TearDown() override
        {
            hook.disconnect();
            editor.stop();
            devices.stop();

            // In a sanitizer build a report in a program of ours goes to its
            // log only; it fails the test here.
            for (const auto* process : { &editor, &devices })
                for (const char* report : { "WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "runtime error:" })
                    EXPECT_EQ (process->readLog().find (report), std::string::npos) << process->readLog();

            server.reset();
            e2e::removeScratchFolders (scratch);
        }

        juce::File scratch = juce::File::createTempFile ("e2e");
        std::unique_ptr<JackDummyServer> server;
        ChildProcess devices, editor;
        e2e::EditorHook hook;
    };
}

TEST_F (EditorWithDevices, TheEditorFindsBothDevicesAtBoot)
{
    std::string error;
    ASSERT_TRUE (editor.start (built_programs::editor, {}, error)) << error;

    // Opening each JACK input takes its time; the scan then waits up to 1.5 s.
    ASSERT_TRUE (editor.waitForLogText ("Scan finished", std::chrono::seconds (90)))
        << "editor log:\n"
        << editor.readLog() << "\nemulator log:\n"
        << devices.readLog();
    ASSERT_TRUE (editor.waitForLogText ("Boot (finished scanning devices)", std::chrono::seconds (10))) << editor.readLog();
    EXPECT_TRUE (editor.isRunning()) << editor.readLog();

    // The editor writes one line per device after the scan's summary line:
    // a slow (sanitizer) build may still be writing them.
    const auto announced = (size_t) juce::String (editor.readLog()).fromFirstOccurrenceOf ("Scan finished: ", false, false).getIntValue();
    std::vector<FoundDevice> found;
    e2e::pollUntil ([&] { return (found = parseFoundDevices (editor.readLog())).size() >= announced; }, std::chrono::seconds (10));
    ASSERT_EQ (announced, 2u) << editor.readLog();
    ASSERT_EQ (found.size(), 2u) << editor.readLog();

    // Sorted by model: Q2010 (12) before Q2020 (13); each on its own ports,
    // the version as the device's search reply gave it.
    // The editor listens on the device's "Out" port and sends to its "In".
    struct Expected
    {
        int model;
        const char* in;
        const char* out;
        const char* version;
    };
    const Expected expected[] = { { 12, "Brasko MIDI 1 Out", "Brasko MIDI 1 In", "1.7" },
                                  { 13, "Tolvin MIDI 1 Out", "Tolvin MIDI 1 In", "2.5" } };
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (found[i].model, expected[i].model);
        EXPECT_EQ (found[i].in, expected[i].in);
        EXPECT_EQ (found[i].out, expected[i].out);
        EXPECT_EQ (found[i].version, expected[i].version);
    }
}

TEST_F (EditorWithDevices, AReceiveFromTheQ2010RunsThroughTheDialogWhichClosesByItself)
{
    const auto file = scratch.getChildFile ("scene.brasko_data");
    const auto bytes = q2010SceneSetFile();
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    // Started first: the dialog may be on screen for a third of a second.
    e2e::MappedWindows mapped;
    const auto watchError = mapped.start();
    ASSERT_FALSE (watchError) << *watchError;

    std::string error;
    ASSERT_TRUE (editor.start (built_programs::editor, { file.getFullPathName().toStdString() }, error)) << error;
    ASSERT_TRUE (hook.connect (editor, scratch.getChildFile ("runtime"), error)) << error;
    ASSERT_TRUE (editor.waitForLogText ("DeviceEnvironment is changed.", std::chrono::seconds (90)))
        << "editor log:\n"
        << editor.readLog();

    // Once the main window carries the file's name and the editor is idle,
    // Ctrl+L (the one-scene model's "Receive Scene Data") goes to it once.
    const auto shown = hook.waitUntilIdle ([] (const e2e::HookAnswer& a) {
        return a["modal"].empty() && ! a.windows().empty() && a.windows().front() == "Telm Plavion Editor - scene.brasko_data";
    });
    ASSERT_TRUE (shown.is ("idle")) << editor.readLog() << hook.transcript();
    // The clock starts before the key goes out: the editor cannot start
    // the command earlier, and this test sees its end late or on time,
    // never early, however busy the machine.
    const auto pressed = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (hook.key ("ctrl+l")) << hook.transcript();
    ASSERT_TRUE (editor.waitForLogText ("Communication: receive scene set started", std::chrono::seconds (30))) << editor.readLog();

    // Nobody presses OK: the dialog has to close by itself after showing
    // the success text for 250 ms. (The editor ends its command's wait for
    // the device within seconds; a loaded machine may open the JACK ports
    // slowly.)
    const auto finished = timeOfLogText (editor, "Communication: receive scene set succeeded", std::chrono::seconds (30));
    ASSERT_TRUE (finished) << editor.readLog() << "\nemulator log:\n"
                           << devices.readLog();
    EXPECT_GE (*finished - pressed, 250.0);
    EXPECT_TRUE (editor.isRunning());

    // The dialog was on screen while the command ran, and has gone.
    const auto isDialog = [&] (const e2e::MappedWindows::Window& w) {
        return w.title == "Communication" && w.pid == (long) editor.getPid();
    };
    const auto dialogGone = [&] (const e2e::MappedWindows::Window& w) { return isDialog (w) && w.goneAt.has_value(); };
    EXPECT_TRUE (mapped.waitFor (isDialog, std::chrono::seconds (5))) << "no window titled \"Communication\"; windows seen:\n"
                                                                      << mapped.describe();
    EXPECT_TRUE (mapped.waitFor (dialogGone, std::chrono::seconds (5))) << "the dialog is still open; windows seen:\n"
                                                                        << mapped.describe();

    // The device sent its scene: the first-generation dump of Q2010's 256
    // bytes. (The emulator's output is buffered until it ends.)
    devices.stop();
    EXPECT_NE (devices.readLog().find ("Brasko MIDI 1 -> F0 42 40 00 01 02 00 7F 7F 02 02 26 40"), std::string::npos)
        << devices.readLog();
}
