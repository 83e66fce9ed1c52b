// A close request on the main window while a controller's transfer runs,
// as a user makes it: the editor program under this test's X display,
// alone or with a window manager, the device emulator program playing a
// slow Q2100 (each reply a while after its request) on a private JACK
// dummy server. While the Communication box is up and many of its messages
// are still to come, the user asks for the main window to be closed (as
// the title bar's button does, through the window manager when there is
// one), over and over: through the receive of the scene set and the global
// data that choosing the device starts, and through a write of the scene
// set. The editor asks nothing, quits not, and the device is given exactly
// what the same transfer gives it undisturbed (typed out here from the
// model's facts, its dumps framed and packed as the emulator does) and
// holds what was written. With no box up any more, the same request asks
// the save questions, and No to each ends the editor.

#include "ControllerFrames.h"
#include "E2eHelpers.h"
#include "EditorSession.h"
#include "FactoryImages.h"
#include "MappedWindows.h"
#include "ModelFacts.h"
#include "SevenBitPacking.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
    using e2e::WindowManager;

    std::string nameOf (const ::testing::TestParamInfo<WindowManager>& info) { return e2e::nameOf (info.param); }

    const char* const code = "Q2100";
    const std::string deviceName = "Quorrin wexlo-25/49 MIDI 1";

    /** Slider 1's box on the panel, its page's CC number (24 from the
        factory) and where that lies in the first scene. */
    constexpr int sliderBox = 47;
    constexpr std::size_t ccNumberByte = 350;
    constexpr std::uint8_t newCcNumber = 74;

    /** Each reply this long after its request: a transfer of the scene set
        lasts seconds, well short of the silence after which the editor
        asks again (three quarters of a second). */
    constexpr int replyDelayMilliseconds = 300;

    /** Close requests stop this many messages before a transfer's last, so
        that none can come after its end, where it would rightly ask. */
    constexpr std::size_t margin = 20;

    const std::string communication = "Communication";

    /** What the editor logs as it sends a request again after a silence. */
    const std::string sentAgain = "Communication: request sent again after a silence";

    using Bytes = std::vector<std::uint8_t>;

    const std::string identityRequest = "F0 7E 7F 06 01 F7";

    /** A request (its function and one argument) in the model's
        first-generation frame on channel 1, as the emulator logs it. */
    std::string request (const model_fixture::ModelFacts& facts, std::uint8_t function, int argument)
    {
        return emulator::toHexString (emulator::makeFirstGenerationFrame (0, facts.familyId, facts.subId, emulator::FrameMarker::request,
                                                                          function, { (std::uint8_t) argument }));
    }

    /** A scene's dump: the model's dump head, the scene packed seven bits
        to a byte, F7. */
    std::string sceneDump (const model_fixture::ModelFacts& facts, const Bytes& scene)
    {
        auto dump = facts.sceneDump.head;
        const auto packed = emulator::packSevenBit (scene);
        dump.insert (dump.end(), packed.begin(), packed.end());
        dump.push_back (0xf7);
        return emulator::toHexString (dump);
    }

    /** What choosing the device receives: the mode first; each scene
        made current, then dumped from the edit buffer, each request after
        the identity; scene 0 current again; then the mode and the global
        data. */
    std::vector<std::string> receiveRequests (const model_fixture::ModelFacts& facts)
    {
        namespace fn = emulator::controllerFunction;
        std::vector<std::string> run { identityRequest, request (facts, fn::modeRequest, 0) };
        for (int scene = 0; scene < facts.numScenes; ++scene)
            run.insert (run.end(), { identityRequest, request (facts, fn::sceneChange, scene), identityRequest, request (facts, fn::sceneDumpRequest, 0) });
        run.insert (run.end(), { request (facts, fn::sceneChange, 0), identityRequest, request (facts, fn::modeRequest, 0), identityRequest, request (facts, fn::globalDumpRequest, 0) });
        return run;
    }

    /** What a write of the scene set gives: the mode first; each scene's
        dump into the edit buffer, then the edit buffer written into that
        scene, each after the identity; scene 0 current again. */
    std::vector<std::string> sceneSetWrite (const model_fixture::ModelFacts& facts, const std::vector<Bytes>& scenes)
    {
        namespace fn = emulator::controllerFunction;
        std::vector<std::string> run { identityRequest, request (facts, fn::modeRequest, 0) };
        for (int scene = 0; scene < facts.numScenes; ++scene)
            run.insert (run.end(), { identityRequest, sceneDump (facts, scenes[(std::size_t) scene]), identityRequest, request (facts, fn::writeRequest, scene) });
        run.push_back (request (facts, fn::sceneChange, 0));
        return run;
    }

    class ControllerCloseRequest : public ::testing::TestWithParam<WindowManager>
    {
    protected:
        void SetUp() override
        {
            std::string error;
            ASSERT_TRUE (session.prepare (true, error)) << error;
            ASSERT_TRUE (e2e::startWindowManager (GetParam(), windowManager, error)) << error;
            if (const auto problem = mapped.start())
                FAIL() << *problem;
            ASSERT_TRUE (session.startDevices ({ std::string (code) + ",fault=slow-reply:" + std::to_string (replyDelayMilliseconds) }, error)) << error;
            ASSERT_TRUE (session.startEditor ({}, error)) << error;
            ASSERT_TRUE (session.logged ("Boot (finished scanning devices)")) << session.logs();
        }

        /** Where the device's and the editor's logs stand. */
        struct Marks
        {
            std::size_t device = 0, editor = 0;
        };

        Marks marks() { return { session.device.readLog().size(), session.editor.readLog().size() }; }

        /** The device's messages since a mark, each as often as it came. */
        std::vector<std::string> given (const Marks& from)
        {
            return e2e::deviceMessages (session.device.readLog(), from.device, deviceName, "<-");
        }

        /** Where the device's messages since a mark part from `expected`
            (allowing the copies the editor says it sent again since then),
            or empty. */
        std::string differenceFrom (const std::vector<std::string>& expected, const Marks& from)
        {
            const auto editorLog = session.editor.readLog();
            auto again = e2e::count (editorLog.substr (std::min (from.editor, editorLog.size())), sentAgain);
            return e2e::differenceFromUndisturbedRun (given (from), expected, [&again] (const std::string&) { return again-- > 0; });
        }

        /** Asks for the main window to be closed, as its title bar's close
            button does. */
        bool askToCloseMainWindow()
        {
            // Mapped as its window was made, before it took its title.
            const auto matches = [] (const e2e::MappedWindows::Window& w) {
                return ! w.goneAt && (w.title == "MainWindow" || juce::String (w.title).startsWithIgnoreCase ("Telm Plavion Editor"));
            };
            const auto window = mapped.waitFor (matches, e2e::EditorHook::patience);
            return window && mapped.askToClose (*window, GetParam() == WindowManager::openbox);
        }

        /** Until the editor's log holds `end` `times` times: whenever the
            Communication box is up, the device has been given another
            message since the last request and fewer than `stopAt` since
            `from` (many are still to come), a close request on the main
            window, once the editor has taken the one before. After each,
            the box is still up or gone as a transfer's end takes it, no
            save question shows and the editor runs. Counts the requests. */
        void closeRequestsUntil (const std::string& end, int times, const Marks& from, std::size_t stopAt)
        {
            const auto ended = [&] { return e2e::count (session.editor.readLog(), end) >= times; };
            std::size_t asked = 0;
            bool first = true;
            for (;;)
            {
                const auto now = hook.waitUntilIdle ([&] (const e2e::HookAnswer& a) {
                    const auto n = given (from).size();
                    return ended() || (a.modalWindow() == communication && n < stopAt && (first || n > asked));
                });
                ASSERT_TRUE (now.is ("idle")) << session.logs();
                if (ended())
                    return;

                first = false;
                asked = given (from).size();
                const auto refusals = e2e::count (session.editor.readLog(), e2e::closeRequestRefused);
                ASSERT_TRUE (askToCloseMainWindow()) << mapped.describe();
                // With a window manager the request comes from it, later:
                // the editor's log tells when it has been taken.
                const auto after = hook.waitUntilIdle ([&] (const e2e::HookAnswer& a) {
                    return e2e::count (session.editor.readLog(), e2e::closeRequestRefused) > refusals || a.modalWindow() != communication;
                });
                ASSERT_TRUE (after.is ("idle")) << "the editor went or hung after a close request\n"
                                                << session.logs();
                ASSERT_NE (after.modalWindow(), "Confirm") << "the save question came over the transfer\n"
                                                           << session.logs();
                ASSERT_TRUE (session.editor.isRunning());
                ++closeRequests;
            }
        }

        const model_fixture::ModelFacts* facts = model_fixture::findModelFacts (code);
        emulator::harness::ChildProcess windowManager; // outlives the editor
        e2e::MappedWindows mapped;
        e2e::EditorSession session { "e2e-controller-close" };
        e2e::EditorHook& hook = session.hook;
        int closeRequests = 0;
    };
}

TEST_P (ControllerCloseRequest, WaitsForTheTransferAndAsksOnlyAfterIt)
{
    ASSERT_NE (facts, nullptr);
    const auto& factory = model_fixture::factoryScene (code);
    ASSERT_EQ (factory.size(), (std::size_t) facts->sceneSize);
    auto changed = factory;
    changed[ccNumberByte] = newCcNumber;
    // The first scene with the change, the others as from the factory.
    std::vector<Bytes> written;
    for (int scene = 0; scene < facts->numScenes; ++scene)
        written.push_back (scene == 0 ? changed : factory);
    const auto expectedWrite = sceneSetWrite (*facts, written);
    ASSERT_GT (expectedWrite.size(), 2 * margin);

    // 1. Chosen, the device sends its scene set and global data by itself,
    //    close requests all along (until as many messages went as it has
    //    scenes: each is asked for, then the global data, so many are
    //    still to come).
    const auto receive = marks();
    ASSERT_TRUE (session.chooseDevice()) << session.logs();
    ASSERT_NO_FATAL_FAILURE (closeRequestsUntil ("Communication: receive global data succeeded", 1, receive, (std::size_t) facts->numScenes));
    EXPECT_GT (closeRequests, 0) << "no close request reached a receive";
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
    EXPECT_EQ (differenceFrom (receiveRequests (*facts), receive), "") << "what the device was asked";

    // 2. A value changed, then the scene set written with close requests
    //    all along.
    ASSERT_TRUE (hook.click ("ParameterDisplayComponent " + std::to_string (sliderBox))) << session.logs();
    ASSERT_TRUE (session.typeIntoSlider ("CCNumber", std::to_string (newCcNumber))) << session.logs();
    const auto write = marks();
    const auto before = closeRequests;
    ASSERT_TRUE (hook.waitUntilNoModal() && hook.key ("ctrl+t")) << session.logs();
    ASSERT_TRUE (session.confirmWithReturn()) << "no warning before writing\n"
                                              << session.logs();
    ASSERT_NO_FATAL_FAILURE (closeRequestsUntil ("Communication: write scene set succeeded", 1, write, expectedWrite.size() - margin));
    EXPECT_GT (closeRequests, before) << "no close request reached the write";
    EXPECT_EQ (differenceFrom (expectedWrite, write), "") << "what the device was given";
    std::cout << before << " close requests refused in the receive, " << closeRequests - before << " in the write\n";

    // 3. No box up: the same request asks about the scene data, then the
    //    received global data; No to both ends the editor.
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
    ASSERT_TRUE (askToCloseMainWindow()) << mapped.describe();
    for (int question = 0; question < 2; ++question)
    {
        ASSERT_EQ (hook.waitForModal(), "Confirm") << "question " << question << "\n"
                                                   << session.logs();
        ASSERT_TRUE (hook.click ("modal/:TextButton#1")) << session.logs();
    }
    ASSERT_TRUE (session.editor.waitForExit (e2e::EditorHook::patience)) << session.logs();

    // The device holds the scene set written.
    ASSERT_TRUE (session.device.stop());
    const auto log = session.device.readLog();
    for (int scene = 0; scene < facts->numScenes; ++scene)
        EXPECT_EQ (e2e::printedMemory (log, deviceName, "scene " + std::to_string (scene)), written[(std::size_t) scene]) << "scene " << scene;
}

INSTANTIATE_TEST_SUITE_P (Displays, ControllerCloseRequest, ::testing::ValuesIn (e2e::windowManagers), nameOf);
