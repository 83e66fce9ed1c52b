/*
 * Checks the device scan against an emulated MIDI backend that the fixture installs before it
 * builds the port manager and scanner. Each test attaches emulated devices or hand-written
 * responders to backend outputs. The manager opens every port, the scanner sends search requests,
 * and the test pumps the message loop until a scanFinished message reaches a listener on the
 * message engine. Results are then read from the shared connected-device list. The fixture
 * acquires the message engine, supported models and device list before use. It releases them in
 * reverse order, only after the scanner is reset and the ports are closed.
 */
#include "midi/scan/DeviceScanner.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "midi/CVWBMidi.h"
#include "midi/SysExSeen.h"
#include "midi/scan/DeviceScanMidiPortManager.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/MessageLoop.h"

#include "DeviceEmulator.h"
#include "InProcessDevice.h"
#include "ModelFacts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using Bytes = std::vector<std::uint8_t>;
using platform::midi::EmulatedMidiBackend;

namespace
{
    using model_fixture::factsOf;

    // The search reply, byte by byte as the device sends it: each value in
    // two 7-bit bytes, low first, the high byte counting in steps of 256.
    Bytes searchReply (int echo, int family, int member, int minor, int major)
    {
        // lo keeps bits 0 to 6 and hi keeps bits 8 to 14, so bit 7 of a value is not carried:
        // 0x123 becomes 0x23 then 0x01.
        auto lo = [] (int v) { return (std::uint8_t) (v & 0x7f); };
        auto hi = [] (int v) { return (std::uint8_t) ((v >> 8) & 0x7f); };
        // Fifteen bytes: byte 3 is 0x01 where a request has 0x00, byte 4 is left at 0x00, and byte
        // 5 carries the request's echo back.
        return { 0xf0, 0x42, 0x50, 0x01, 0x00, (std::uint8_t) echo,
                 lo (family), hi (family), lo (member), hi (member),
                 lo (minor), hi (minor), lo (major), hi (major), 0xf7 };
    }

    bool isSearchRequest (const Bytes& m)
    {
        // The echo at index 4 is not checked here; responders copy it into the reply so the
        // scanner can tell which output was asked.
        return m.size() == 6 && m[0] == 0xf0 && m[1] == 0x42 && m[2] == 0x50 && m[3] == 0x00 && m[5] == 0xf7;
    }

    // Counts only scanFinished messages; any other Message4Param type and any other message class
    // leave the count alone.
    struct ScanEndCounter : juce::MessageListener
    {
        void handleMessage (const juce::Message& message) override
        {
            if (auto* m = dynamic_cast<const Message4Param*> (&message); m != nullptr && m->type == MessageType::scanFinished)
                ++count;
        }
        int count = 0;
    };

    struct CapturingLogger : juce::Logger
    {
        // The lock lets a line logged from another thread and a check from the test overlap
        // without tearing the array.
        void logMessage (const juce::String& m) override
        {
            const juce::ScopedLock sl (lock);
            lines.add (m);
        }
        bool contains (const juce::String& text) const
        {
            const juce::ScopedLock sl (lock);
            return lines.contains (text);
        }
        juce::CriticalSection lock;
        juce::StringArray lines;
    };

    struct DeviceScanFixture : ::testing::Test
    {
        // Member initialisers have already built the backend, port manager and scanner by now; the
        // singletons must be acquired before peek() can hand back the engine for the listener.
        DeviceScanFixture()
        {
            MessageEngine::acquire();
            SupportedModels::acquire();
            ConnectedDeviceIdList::acquire();
            MessageEngine::peek()->addListener (&ends);
        }

        ~DeviceScanFixture() override
        {
            // The scanner goes first so nothing it runs can touch the ports or post to the engine
            // after they are gone; the listener is removed before the engine is released.
            scanner.reset();
            ports.closeAllPorts();
            MessageEngine::peek()->removeListener (&ends);
            ConnectedDeviceIdList::release();
            SupportedModels::release();
            MessageEngine::release();
        }

        /** A device listening on `output` that answers every search request
            on `input` with its identity, after `beforeAnswering` returns. */
        void addResponder (int output, int input, int family, std::function<void()> beforeAnswering = {})
        {
            // A weak pointer keeps the callback from holding the backend alive: once the fixture
            // drops it, a late request gets no answer.
            std::weak_ptr<EmulatedMidiBackend> weak = backend;
            // Anything that is not a search request is ignored; a request gets one reply with
            // member 0, minor 0 and major 1.
            backend->setDevice (output, [=] (const Bytes& request) {
                if (! isSearchRequest (request))
                    return;
                if (beforeAnswering)
                    beforeAnswering();
                if (auto b = weak.lock())
                    b->injectMessage (input, searchReply (request[4], family, 0, 0, 1));
            });
        }

        /** A scan time-out that no test sits out: a scan given it ends when
            every output has answered, or the test gives up on it long before. */
        static constexpr int endlessMs = 60 * 60 * 1000;

        /** Opens the ports, scans and waits for message 4; the time from the
            start of the scan to message 4 in ms. */
        double scan (int timeoutMs)
        {
            ports.openAllPorts (scanner.get());
            // The clock starts before startScan, so the measured time includes sending the
            // requests.
            const auto start = juce::Time::getMillisecondCounterHiRes();
            scanner->startScan (timeoutMs);
            // An endless scan gets only the hang allowance, so it fails if it waits for its
            // time-out; scan (1500) may take up to 1500 + hangMilliseconds.
            const int patience = timeoutMs == endlessMs ? test_support::hangMilliseconds : timeoutMs + test_support::hangMilliseconds;
            EXPECT_TRUE (test_support::pumpUntil ([this] { return ends.count > 0; }, patience))
                << (timeoutMs == endlessMs ? "the scan waited for its time-out" : "no end of the scan");
            // Measured after pumping has seen the end, so this can exceed the scan's own time by
            // the pumping delay.
            return juce::Time::getMillisecondCounterHiRes() - start;
        }

        std::vector<DeviceId> found() const
        {
            // Copied in the list's own order, which the tests treat as the scanner's sorted order.
            std::vector<DeviceId> ids;
            auto* list = ConnectedDeviceIdList::peek();
            for (int i = 0; i < list->size(); ++i)
                ids.push_back (list->get (i));
            return ids;
        }

        // Declaration order matters: the backend is installed before the ports and scanner are
        // built, and they are destroyed in reverse.
        std::shared_ptr<EmulatedMidiBackend> backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend useBackend { backend };
        ScanEndCounter ends;
        DeviceScanMidiPortManager ports;
        // The scanner holds a raw pointer to ports, which is declared earlier and so outlives it.
        std::unique_ptr<DeviceScanner> scanner = std::make_unique<DeviceScanner> (&ports);
    };
}

TEST_F (DeviceScanFixture, ThreeDevicesAndASilentPortGiveTheSortedListAfterTheWait)
{
    // Ports in an order that differs between inputs and outputs, so the input
    // index must come from the receiving port and the output index from the echo.
    emulator::InProcessDevice q2030 (*backend, emulator::makeDeviceSettings ("Q2030"), "C Device Out", "C Device In");
    // This pair never answers, so the scan can end only on its time-out.
    backend->addInput ("Silent Out");
    backend->addOutput ("Silent In");
    emulator::InProcessDevice q2020 (*backend, emulator::makeDeviceSettings ("Q2020"), "A Device Out", "A Device In");
    emulator::InProcessDevice q2010 (*backend, emulator::makeDeviceSettings ("Q2010"), "B Device Out", "B Device In");
    // Changed after creation, so the version and member code in the listing must come from the
    // reply.
    q2020.changeSettings ([] (emulator::DeviceSettings& s) { s.majorVersion = 2; s.minorVersion = 5; s.memberCode = 0x123; });

    const auto elapsed = scan (1500);

    // The bound is the 1500 ms time-out plus 200, less a 50 ms margin: at least 1650 ms.
    EXPECT_GE (elapsed, 200 + 1500 - 50) << "a silent port makes the scan wait its whole time";
    EXPECT_EQ (ends.count, 1);

    const auto ids = found();
    ASSERT_EQ (ids.size(), 3u);

    struct Expected
    {
        int model;
        juce::String in, out;
        int inIndex, outIndex;
    };
    // Rows follow the expected sorted order, not the C, A, B order in which the devices were
    // created.
    const Expected expected[] = {
        { factsOf ("Q2010").modelId, "B Device Out", "B Device In", q2010.getEditorInputIndex(), q2010.getEditorOutputIndex() },
        { factsOf ("Q2020").modelId, "A Device Out", "A Device In", q2020.getEditorInputIndex(), q2020.getEditorOutputIndex() },
        { factsOf ("Q2030").modelId, "C Device Out", "C Device In", q2030.getEditorInputIndex(), q2030.getEditorOutputIndex() },
    };
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (ids[i].getModelId(), expected[i].model);
        EXPECT_TRUE (ids[i].isConnected());
        EXPECT_EQ (ids[i].getMidiInName(), expected[i].in);
        EXPECT_EQ (ids[i].getMidiOutName(), expected[i].out);
        EXPECT_EQ (ids[i].getMidiInIndex(), expected[i].inIndex);
        EXPECT_EQ (ids[i].getMidiOutIndex(), expected[i].outIndex);
    }
    // Row 1 is the Q2020 whose settings were changed above.
    EXPECT_EQ (ids[1].getMajorVersion(), 2);
    EXPECT_EQ (ids[1].getMinorVersion(), 5);
    EXPECT_EQ (ids[1].getMemberCode(), 0x123) << "the member code of the reply";

    // Every output heard exactly one request naming it: F0 42 50 00 (index + 1) F7.
    for (int out = 0; out < 4; ++out)
    {
        // Four outputs: three devices plus the silent one. The echo byte is the output index plus
        // one, so output 0 is sent 1.
        SCOPED_TRACE (out);
        const auto sent = backend->getSentMessages (out);
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sent[0], (Bytes { 0xf0, 0x42, 0x50, 0x00, (std::uint8_t) (out + 1), 0xf7 }));
    }
}

namespace
{
    /** Devices that hold back their answers until the test lets each go, so
        that a test decides the order in which the answers arrive. */
    class HeldDevices
    {
    public:
        // Letting everything go unblocks any sender callback still waiting, so it does not sit out
        // hangMilliseconds after the test.
        ~HeldDevices() { releaseAll(); }

        /** An emulated device listening on `output` that answers on `input`
            (which other devices may share, as behind a MIDI merger) once
            released. */
        void add (EmulatedMidiBackend& backend, const std::shared_ptr<EmulatedMidiBackend>& owner,
                  const char* modelCode, int output, int input)
        {
            // Each device has its own emulator, shared so the callback keeps it alive after this
            // object goes.
            auto device = std::make_shared<emulator::DeviceEmulator> (emulator::makeDeviceSettings (modelCode));
            std::weak_ptr<EmulatedMidiBackend> weak = owner;
            // The sender thread may still answer a doubled request after the
            // test has let this object go: it holds the state itself.
            backend.setDevice (output, [state = state, device, weak, output, input] (const Bytes& message) {
                // Replies are worked out under the shared lock before waiting, so the emulator
                // sees requests in arrival order while only their delivery is held.
                std::vector<emulator::MidiMessage> replies;
                {
                    const std::lock_guard<std::mutex> hold (state->deviceLock);
                    replies = device->handleMessage (message);
                }
                // The wait gives up after hangMilliseconds, so a device never released still
                // answers then.
                state->waitForRelease (output);
                if (auto b = weak.lock())
                    for (const auto& reply : replies)
                        b->injectMessage (input, reply);
            });
        }

        // Clears the per-output releases between scans; the everything flag is not cleared, so
        // after releaseAll nothing is held again.
        void forgetReleases()
        {
            const std::lock_guard<std::mutex> hold (state->lock);
            state->released.clear();
        }

        void release (int output)
        {
            {
                const std::lock_guard<std::mutex> hold (state->lock);
                state->released.insert (output);
            }
            // Notifying after unlocking is enough: the wait's predicate rechecks the set, so a
            // release made before the wait begins is not lost.
            state->changed.notify_all();
        }

        void releaseAll()
        {
            {
                const std::lock_guard<std::mutex> hold (state->lock);
                state->everything = true;
            }
            state->changed.notify_all();
        }

    private:
        struct State
        {
            void waitForRelease (int output)
            {
                std::unique_lock<std::mutex> hold (lock);
                // The timed wait's result is ignored: a time-out proceeds to answering, just as a
                // release does.
                changed.wait_for (hold, std::chrono::milliseconds (test_support::hangMilliseconds),
                                  [&] { return everything || released.count (output) > 0; });
            }

            std::mutex deviceLock; // the emulators are not thread-safe; one lock serves them all
            // Guards released and everything, which release, releaseAll and forgetReleases change
            // and waitForRelease reads.
            std::mutex lock;
            std::condition_variable changed;
            std::set<int> released;
            bool everything = false;
        };

        // Shared with every device callback, so it outlives this object while a sender thread
        // still holds it.
        std::shared_ptr<State> state = std::make_shared<State>();
    };
}

TEST_F (DeviceScanFixture, EightDevicesComeUpInOneOrderOverTwentyScansWhateverOrderTheyAnswerIn)
{
    struct Device
    {
        const char* model;
        int modelId;
        const char* in; // the input the editor hears it on
        const char* out; // the output it listens on
    };

    // Added in no particular order. Three devices answer on one input, as
    // behind a MIDI merger: model and input name alone leave two of them
    // tied. The Tolvin2 device gets (and answers) the request twice.
    const Device devices[] = {
        { "Q2010", 12, "Merger Out", "Merger In B" },
        { "Q2110", 1, "Brasko Studio MIDI 2 Out", "Brasko Studio MIDI 2 In" },
        { "Q2020", 13, "Tolvin MIDI 1 Out", "Tolvin MIDI 1 In" },
        { "Q2060", 8, "Tolvin2 MIDI 1 Out", "Tolvin2 MIDI 1 In" },
        { "Q2130", 3, "Merger Out", "Merger In C" },
        { "Q2150", 0, "Ostrel MIDI 1 Out", "Ostrel MIDI 1 In" },
        { "Q2010", 12, "Merger Out", "Merger In A" },
        { "Q2110", 1, "Brasko Studio MIDI 1 Out", "Brasko Studio MIDI 1 In" },
    };
    constexpr int numDevices = (int) std::size (devices);

    // By model, then input name; the merger's two Q2010s by the output
    // their request went out on.
    const int expectedOrder[] = { 5, 7, 1, 4, 3, 6, 0, 2 };

    HeldDevices held;
    std::vector<int> outputs;
    std::map<juce::String, int> inputs;
    for (const auto& d : devices)
    {
        // Inputs are made once per name, so the three merger devices answer on one input index.
        if (inputs.count (d.in) == 0)
            inputs[d.in] = backend->addInput (d.in);
        outputs.push_back (backend->addOutput (d.out));
        // The reference is used to attach the device; the shared pointer gives the callback its
        // weak reference.
        held.add (*backend, backend, d.model, outputs.back(), inputs[d.in]);
    }

    const auto idOf = [&] (int i) { return DeviceId (devices[i].modelId, true, 0, devices[i].in, 0, devices[i].out, 0, 0, 0); };

    for (int scanNumber = 0; scanNumber < 20; ++scanNumber)
    {
        SCOPED_TRACE ("scan " + std::to_string (scanNumber + 1));
        // Without this, the previous scan's releases would let every answer through at once; the
        // count is reset so the pump below waits for this scan's end.
        held.forgetReleases();
        ends.count = 0;

        // Reopened each scan because the ports are closed at the end of the previous one.
        ports.openAllPorts (scanner.get());
        ASSERT_TRUE (scanner->startScan (endlessMs));

        // Each scan lets the answers in in another order: turned by the
        // scan's number, and backwards on every second scan.
        for (int step = 0; step < numDevices; ++step)
        {
            // Scan 0 releases 0 to 7. Scan 1 turns the order to 1..7, 0 and runs it backwards: 6,
            // 5, 4, 3, 2, 1, 0, 7.
            const int turned = (step + scanNumber) % numDevices;
            const int device = scanNumber % 2 == 0 ? turned : numDevices - 1 - turned;
            held.release (outputs[(size_t) device]);
            // Each device must be listed before the next is released, so answers arrive exactly in
            // release order.
            ASSERT_TRUE (test_support::pumpUntil ([&] { return ConnectedDeviceIdList::peek()->containsDevice (idOf (device)); }))
                << "device " << device << " was not listed";
        }

        // The scan is endless, so it can end only because every output answered.
        ASSERT_TRUE (test_support::pumpUntil ([this] { return ends.count > 0; })) << "every output answered";
        ports.closeAllPorts();

        const auto ids = found();
        // Eight entries, although the Tolvin2 device answered twice.
        ASSERT_EQ (ids.size(), (size_t) numDevices);
        for (int row = 0; row < numDevices; ++row)
        {
            // expectedOrder sorts by model id, then input name. The two merger Q2010s share both,
            // so Merger In A (device 6) precedes Merger In B (device 0).
            const auto& expected = devices[expectedOrder[row]];
            EXPECT_EQ (ids[(size_t) row].getModelId(), expected.modelId) << "row " << row;
            EXPECT_EQ (ids[(size_t) row].getMidiInName(), juce::String (expected.in)) << "row " << row;
            EXPECT_EQ (ids[(size_t) row].getMidiOutName(), juce::String (expected.out)) << "row " << row;
        }
    }
}

TEST_F (DeviceScanFixture, TheScanEndsAsSoonAsEveryOutputHasAnswered)
{
    addResponder (backend->addOutput ("P In"), backend->addInput ("P Out"), factsOf ("Q2010").familyId);
    addResponder (backend->addOutput ("Q In"), backend->addInput ("Q Out"), factsOf ("Q2020").familyId);

    // An endless time-out makes scan() fail unless both answers end the scan.
    scan (endlessMs);

    EXPECT_EQ (found().size(), 2u);
}

TEST_F (DeviceScanFixture, ASecondRequestGoesToPortsOfTheSecondGenerationNamesAndIsCountedOnce)
{
    struct Case
    {
        const char* name;
        size_t requests;
    };
    // By these cases, a name starting with Tolvin2, Brasko2 or Sarnek2 needs two requests; a
    // lower-case start, a later match or a name without the 2 needs one.
    const Case cases[] = { { "Tolvin2 MIDI 1 In", 2 }, { "Brasko2 x", 2 }, { "Sarnek2", 2 }, { "tolvin2 MIDI 1 In", 1 }, { "My Tolvin2", 1 }, { "Tolvin MIDI 1 In", 1 } };
    for (size_t i = 0; i < std::size (cases); ++i)
        EXPECT_EQ (DeviceScanner::needsSecondRequest (cases[i].name), cases[i].requests == 2) << cases[i].name;

    // The doubled device answers both requests at once; the other one answers
    // late. Counted twice, the first device would use up the other's answer.
    const int doubledOut = backend->addOutput ("Tolvin2 MIDI 1 In");
    // This responder answers each of the two requests at once.
    addResponder (doubledOut, backend->addInput ("Tolvin2 MIDI 1 Out"), factsOf ("Q2100").familyId);
    // The 300 ms delay makes this answer arrive after both of the doubled device's answers.
    addResponder (backend->addOutput ("Other In"), backend->addInput ("Other Out"), factsOf ("Q2010").familyId,
                  [] { std::this_thread::sleep_for (std::chrono::milliseconds (300)); });

    scan (endlessMs); // both outputs answered, so no waiting for the time-out

    const auto sent = backend->getSentMessages (doubledOut);
    // The doubled output heard the same request twice.
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0], sent[1]);

    const auto ids = found();
    // One entry for the doubled device, and the late answer is still listed.
    ASSERT_EQ (ids.size(), 2u);
    EXPECT_EQ (ids[0].getModelId(), factsOf ("Q2100").modelId);
    EXPECT_EQ (ids[1].getModelId(), factsOf ("Q2010").modelId);
}

TEST_F (DeviceScanFixture, AnUnknownFamilyCountsAsAnAnswerButIsNotListed)
{
    // 0x7f7f is not a known family, yet the endless scan still ends, so the answer counts for its
    // output.
    addResponder (backend->addOutput ("Odd In"), backend->addInput ("Odd Out"), 0x7f7f);
    addResponder (backend->addOutput ("Known In"), backend->addInput ("Known Out"), factsOf ("Q2030").familyId);

    scan (endlessMs);

    const auto ids = found();
    ASSERT_EQ (ids.size(), 1u);
    EXPECT_EQ (ids[0].getModelId(), factsOf ("Q2030").modelId);
}

TEST_F (DeviceScanFixture, RepliesThatAreNotSearchRepliesAreIgnored)
{
    const int output = backend->addOutput ("Dev In");
    const int input = backend->addInput ("Dev Out");
    std::weak_ptr<EmulatedMidiBackend> weak = backend;
    backend->setDevice (output, [=] (const Bytes& request) {
        auto b = weak.lock();
        if (b == nullptr || ! isSearchRequest (request))
            return;
        // Byte 3 becomes 0x02 instead of the reply's 0x01.
        auto wrongType = searchReply (request[4], factsOf ("Q2030").familyId, 0, 0, 1);
        wrongType[3] = 0x02;
        auto tooLong = searchReply (request[4], factsOf ("Q2020").familyId, 0, 0, 1);
        // One extra byte before F7 makes it sixteen bytes.
        tooLong.insert (tooLong.end() - 1, 0x00);
        auto tooShort = searchReply (request[4], factsOf ("Q2110").familyId, 0, 0, 1);
        // Removes the high byte of major, the byte just before F7, leaving fourteen bytes.
        tooShort.erase (tooShort.end() - 2);
        // Echoes naming no output of this scan: 0 (index -1) and one past the last.
        const auto noOutput = searchReply (0, factsOf ("Q2020").familyId, 0, 0, 1);
        // With one output the request's echo is 1, so 2 names index 1, one past the last output.
        const auto pastTheLast = searchReply (request[4] + 1, factsOf ("Q2030").familyId, 0, 0, 1);
        // Only the last, well-formed reply may be listed; its minor version of 7 marks it as the
        // one kept.
        for (const auto& m : { wrongType, tooLong, tooShort, noOutput, pastTheLast, searchReply (request[4], factsOf ("Q2010").familyId, 0, 7, 1) })
            b->injectMessage (input, m);
    });

    scan (endlessMs);

    const auto ids = found();
    ASSERT_EQ (ids.size(), 1u);
    EXPECT_EQ (ids[0].getModelId(), factsOf ("Q2010").modelId);
    EXPECT_EQ (ids[0].getMinorVersion(), 7);
}

TEST_F (DeviceScanFixture, HighBytesCountInStepsOf256)
{
    const int output = backend->addOutput ("Dev In");
    const int input = backend->addInput ("Dev Out");
    std::weak_ptr<EmulatedMidiBackend> weak = backend;
    backend->setDevice (output, [=] (const Bytes& request) {
        // Pairs read low byte first: family 0x02, 0x01 gives 0x102, which must be Q2010's family
        // for the assertion below; member 0x05, 0x03 gives 0x305.
        if (auto b = weak.lock(); b != nullptr && isSearchRequest (request))
            // family 0x102, member 0x0305, minor 3 * 256 + 4, major 1 * 256 + 2;
            // byte 4 is not read.
            b->injectMessage (input, { 0xf0, 0x42, 0x50, 0x01, 0x55, request[4], 0x02, 0x01, 0x05, 0x03, 0x04, 0x03, 0x02, 0x01, 0xf7 });
    });

    scan (endlessMs);

    const auto ids = found();
    ASSERT_EQ (ids.size(), 1u);
    EXPECT_EQ (ids[0].getModelId(), factsOf ("Q2010").modelId);
    EXPECT_EQ (ids[0].getMemberCode(), 0x305);
    EXPECT_EQ (ids[0].getMinorVersion(), 0x304);
    EXPECT_EQ (ids[0].getMajorVersion(), 0x102);
}

TEST_F (DeviceScanFixture, TheEchoNamesTheOutputWhateverInputTheReplyArrivesOn)
{
    // Input 0 is shared and output 2 is the only one answering; the reply arrives on input 0 with
    // echo 3.
    const int in0 = backend->addInput ("Shared Out");
    backend->addInput ("Unused Out");
    backend->addOutput ("Out 0");
    backend->addOutput ("Out 1");
    const int out2 = backend->addOutput ("Out 2");
    addResponder (out2, in0, factsOf ("Q2010").familyId);

    // Outputs 0 and 1 are silent, so this scan runs to its 1500 ms time-out.
    scan (1500);

    const auto ids = found();
    ASSERT_EQ (ids.size(), 1u);
    EXPECT_EQ (ids[0].getMidiInIndex(), in0);
    EXPECT_EQ (ids[0].getMidiInName(), "Shared Out");
    EXPECT_EQ (ids[0].getMidiOutIndex(), 2);
    EXPECT_EQ (ids[0].getMidiOutName(), "Out 2");
}

TEST_F (DeviceScanFixture, AnAnswerAfterTheTimeOutIsNotListed)
{
    // The device answers once the scan has ended, however late that is.
    const auto held = std::make_shared<juce::WaitableEvent>();
    // The responder blocks until signalled, or for hangMilliseconds at most.
    addResponder (backend->addOutput ("Slow In"), backend->addInput ("Slow Out"), factsOf ("Q2010").familyId,
                  [held] { held->wait (test_support::hangMilliseconds); });

    // Ends on the 200 ms time-out; scan() does not close the ports, so the late reply can still
    // reach input 0.
    scan (200);
    // The answer arrives while the ports are still open.
    ASSERT_EQ (ports.inCount(), 1);
    test_support::SysExSeen seen (*ports.getInPort (0));
    held->signal();
    // Confirms the reply was delivered after the scan, so an empty list shows it was ignored
    // rather than lost.
    ASSERT_TRUE (test_support::pumpUntil ([&seen] { return seen.count() == 1; }));

    EXPECT_TRUE (found().empty());
}

TEST_F (DeviceScanFixture, WithoutInputsOrOutputsTheScanEmptiesTheListAndEndsAtOnce)
{
    struct Case
    {
        const char* label;
        int inputs, outputs;
    };
    const Case cases[] = { { "no ports", 0, 0 }, { "inputs only", 1, 0 }, { "outputs only", 0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Each case builds a fresh backend with its own port counts and installs it for this
        // iteration only.
        backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend use (backend);
        for (int i = 0; i < c.inputs; ++i)
            backend->addInput ("In " + std::to_string (i));
        for (int i = 0; i < c.outputs; ++i)
            backend->addOutput ("Out " + std::to_string (i));

        // A stale entry shows the scan empties the list even when it sends nothing.
        ConnectedDeviceIdList::peek()->add (DeviceId (12, true, 0, "old", 0, "old", 1, 0, 0));
        ends.count = 0;

        scan (endlessMs);

        EXPECT_FALSE (ports.hasOpenPorts());
        EXPECT_EQ (ports.inCount() + ports.outCount(), 0);
        EXPECT_EQ (ConnectedDeviceIdList::peek()->size(), 0);
        EXPECT_EQ (ends.count, 1);
    }
}

TEST_F (DeviceScanFixture, HeldPortsServeAgainAndClosingReleasesThem)
{
    backend->addInput ("In");
    backend->addOutput ("Out");

    // The second open below must hand back the same port objects, not open them again.
    ports.openAllPorts (scanner.get());
    ASSERT_TRUE (ports.hasOpenPorts());
    auto* firstIn = ports.getInPort (0);
    auto* firstOut = ports.getOutPort (0);
    EXPECT_EQ (ports.getInPortName (0), "In");
    EXPECT_EQ (ports.getOutPortName (0), "Out");
    // Asking past the last port gives null and an empty name rather than failing.
    EXPECT_EQ (ports.getInPort (1), nullptr);
    EXPECT_EQ (ports.getOutPortName (1), "");
    EXPECT_EQ (ports.getOutDeviceIndex (0), 0);

    ports.openAllPorts (scanner.get());
    EXPECT_EQ (ports.getInPort (0), firstIn);
    EXPECT_EQ (ports.getOutPort (0), firstOut);
    EXPECT_EQ (ports.inCount(), 1);

    ports.closeAllPorts();
    EXPECT_FALSE (ports.hasOpenPorts());
    EXPECT_FALSE (backend->isInputOpen (0));
    EXPECT_FALSE (backend->isOutputOpen (0));
    // After closing, names are empty and the backend reports both ports shut.
    EXPECT_EQ (ports.getInPortName (0), "");
}

TEST_F (DeviceScanFixture, PortsThatFailToOpenAreLoggedAndSkipped)
{
    CapturingLogger logger;
    juce::Logger::setCurrentLogger (&logger);

    backend->addInput ("In 0");
    backend->addInput ("In 1");
    backend->addOutput ("Out 0");
    backend->addOutput ("Out 1");
    // One open call of each kind fails; the log names port 0, and only In 1 and Out 1 remain.
    backend->failCall (EmulatedMidiBackend::Call::openInput, 1);
    backend->failCall (EmulatedMidiBackend::Call::openOutput, 1);

    ports.openAllPorts (scanner.get());
    // Unset before the checks so the logger is never left pointing at this local object.
    juce::Logger::setCurrentLogger (nullptr);

    EXPECT_TRUE (logger.contains ("Failed to open MIDI in port : 0"));
    EXPECT_TRUE (logger.contains ("Failed to open MIDI out port : 0"));
    ASSERT_EQ (ports.inCount(), 1);
    ASSERT_EQ (ports.outCount(), 1);
    EXPECT_EQ (ports.getInPortName (0), "In 1");
    EXPECT_EQ (ports.getOutPortName (0), "Out 1");
    // The out port's device index is the backend's index 1, though it sits at list position 0.
    EXPECT_EQ (ports.getOutDeviceIndex (0), 1) << "the echo must name the system index, not the list position";
}

TEST_F (DeviceScanFixture, StoppingTheScannerMidScanEndsItWithoutMessage)
{
    backend->addInput ("In");
    backend->addOutput ("Out"); // silent: the scan would wait its whole time

    ports.openAllPorts (scanner.get());
    ASSERT_TRUE (scanner->startScan (endlessMs));
    // The request is out: the scan waits for its answer.
    ASSERT_TRUE (backend->waitForSentMessages (0, 1, test_support::hangMilliseconds));
    EXPECT_FALSE (scanner->startScan (10000)) << "a running scan is not started twice";

    // The stop must end the wait: otherwise the framework gives up waiting
    // for the thread after its own time and kills it, which it logs.
    CapturingLogger logger;
    juce::Logger::setCurrentLogger (&logger);
    scanner->stopScan();
    juce::Logger::setCurrentLogger (nullptr);
    EXPECT_FALSE (logger.contains ("!! killing thread by force !!"));
    EXPECT_FALSE (scanner->isScanning());

    // The silent output makes this scan end on its 100 ms time-out and post its message.
    EXPECT_TRUE (scanner->startScan (100)) << "a stopped scanner scans again";
    EXPECT_TRUE (test_support::pumpUntil ([this] { return ends.count > 0; }));
    // Flushes any message still queued, so one posted by the stopped scan would show up in the
    // count.
    test_support::deliverPosted();
    EXPECT_EQ (ends.count, 1) << "only the finished scan posts message 4";
}
