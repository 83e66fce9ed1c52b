// The device communicator against the emulated step sequencer, in process:
// what it sends, what it stores, which code ends each transfer, the chains,
// the write warning, the reply time-out and the completion handling.

#include "TransferFixture.h"

#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/transfer/MidiCommunication.h"

#include <thread>

namespace
{
    using namespace transfer_test;
    using Clock = std::chrono::steady_clock;

    /** Function byte and index of every sent message ("1D 05", "0E"). */
    std::vector<std::string> functionsOf (const std::vector<Bytes>& messages)
    {
        // Byte 6 is read as the function, and messages longer than 8 bytes add byte 7; a message
        // with 1D at 6 and 05 at 7 gives "1D 05", one of 7 or 8 bytes only its function, one of 6
        // bytes or fewer "00".
        std::vector<std::string> functions;
        for (const auto& message : messages)
        {
            auto text = hex2 (message.size() > 6 ? message[6] : 0);
            if (message.size() > 8)
                text += " " + hex2 (message[7]);
            functions.push_back (text);
        }
        return functions;
    }

    //==============================================================================
    TEST_F (TransferTest, ReceiveAllOnAnEmptyDeviceSendsThe151RequestsInOrder)
    {
        // receiveAll returns started at once; the work goes on asynchronously and runToEnd
        // collects one completion code per phase, four here, all 0.
        ASSERT_EQ (communicator::receiveAll(), communicator::started);
        EXPECT_EQ (runToEnd(), (std::vector<int> { 0, 0, 0, 0 }));
        // No chain stays armed after the last phase.
        EXPECT_FALSE (communicator::isChainActive());

        const auto requests = sent();
        const auto expected = receiveAllRequestsOfAnEmptyDevice();
        ASSERT_EQ (requests.size(), 151u);
        for (size_t i = 0; i < requests.size(); ++i)
            EXPECT_EQ (hexOf (requests[i]), expected[i]) << "request " << i;

        expectMemoriesEqual();
        // Data that arrived marks the host changed.
        EXPECT_TRUE (host->isChanged());
        EXPECT_EQ (ui->progressTitles,
                   juce::StringArray ({ "Receive All Projects", "Receive All Scales", "Receive All Control Mappings",
                                        "Receive Globals" }));
        EXPECT_TRUE (ui->errors.isEmpty());

        // The device's mappings and global block arrived in both forms.
        ControlMappingRecord expectedMapping {};
        // The expected mapping starts from the editor's mapping 3 and has the device's mapping 3
        // converted over it; equal bytes show the receive stored the converted form, not the raw
        // device bytes.
        std::memcpy (expectedMapping.bytes, data::getControlMapping (3)->bytes, ControlMappingRecord::size);
        data::convertControlMappingFromDevice (data::getDeviceControlMappings()[3], expectedMapping);
        EXPECT_EQ (bytesOf (expectedMapping.bytes, ControlMappingRecord::size),
                   bytesOf (data::getControlMapping (3)->bytes, ControlMappingRecord::size));
        EXPECT_EQ (data::getGlobalValue (*data::getGlobalParameters(), 17), 1); // the factory block holds 1
    }

    TEST_F (TransferTest, ReceivingAProjectAsksForEveryPatternAndStoresWhatIsThere)
    {
        // Device project 5 holds melodies (0, 3) and (2, 15) and rhythms 0 and 7.
        putProjectOnDevice (5, { { 0, 3 }, { 2, 15 } }, { 0, 7 });

        // Flags the editor had before are replaced by what the device reports.
        auto& record = project (5);
        // Stale flags, melody 17 and rhythm 3, set before the receive; the loops below expect them
        // cleared.
        record.bytes[ProjectRecord::melodyFlagsOffset + 17] = 1;
        record.bytes[ProjectRecord::rhythmFlagsOffset + 3] = 1;

        EXPECT_EQ (transfer ([] { return communicator::receiveProject (5); }), communicator::success);

        const auto expected = projectReceiveExchange (5);
        EXPECT_EQ (functionsOf (sent()), expected);

        ASSERT_TRUE (record.exists());
        // The record's first 512 bytes hold the device's project block.
        EXPECT_EQ (bytesOf (record.block(), 512), deviceBlock (seq::projectBlock (5)));
        for (int index = 0; index < 48; ++index)
            EXPECT_EQ (record.bytes[ProjectRecord::melodyFlagsOffset + index], index == 3 || index == 47 ? 1 : 0) << index;
        for (int pattern = 0; pattern < 16; ++pattern)
            EXPECT_EQ (record.bytes[ProjectRecord::rhythmFlagsOffset + pattern], pattern == 0 || pattern == 7 ? 1 : 0) << pattern;
        EXPECT_EQ (melodyOf (record, 2, 15), deviceBlock (seq::melodyPatternBlock (5, 2, 15)));
        EXPECT_EQ (rhythmOf (record, 7), deviceBlock (seq::rhythmPatternBlock (5, 7)));
        EXPECT_EQ (ui->progressTitles, juce::StringArray ("Receive Current Project"));
    }

    TEST_F (TransferTest, WritingAProjectSendsItsBlockAndOnlyThePresentPatterns)
    {
        // The editor's project 9 has melodies (1, 0), (1, 1), (2, 15) and rhythm 15; none of the
        // device's own patterns is sent.
        putProjectInEditor (9, { { 1, 0 }, { 1, 1 }, { 2, 15 } }, { 15 });
        putProjectOnDevice (9, { { 0, 0 } }, { 1 }); // what the device had goes

        EXPECT_EQ (transfer ([] { return communicator::writeProject (9); }), communicator::success);

        // Indices follow part × 16 + pattern: (1, 0) is 0x10, (1, 1) 0x11, (2, 15) 0x2F; rhythm 15
        // is 0x0F; "70" closes the project.
        EXPECT_EQ (functionsOf (sent()), (std::vector<std::string> { "4D 09", "48 10", "48 11", "48 2F", "49 0F", "70" }));
        const auto messages = sent();
        // On-the-wire sizes of the project dump, a melody dump and the rhythm dump.
        EXPECT_EQ (messages[0].size(), 595u);
        EXPECT_EQ (messages[1].size(), 3557u);
        EXPECT_EQ (messages[4].size(), 7068u);
        // The device ends up equal to the editor, so its old melody (0, 0) and rhythm 1 are gone.
        expectProjectsEqual();
    }

    TEST_F (TransferTest, WritesOfEmptySlotsAreDeletesAlone)
    {
        // Project 12 exists only on the device, project 20 is in the editor with no patterns, and
        // scale 3 is on the device while the editor's copy is named with no note enabled.
        putProjectOnDevice (12, { { 0, 1 } }, {});
        putProjectInEditor (20, {}, {});
        device->setMemoryBlock (seq::scaleBlock (3), Bytes (36, 1));
        std::memcpy (data::getScales()[3].bytes, "NAMED", 5); // a name, but no note enabled

        struct Case
        {
            const char* what;
            std::function<int()> start;
            std::vector<std::string> sent;
        };

        // Each case expects one exact list; 0x0C is 12, 0x14 is 20.
        const Case cases[] = {
            { "a project whose exists flag is 0: the delete, no finalize", [] { return communicator::writeProject (12); }, { "4E 0C" } },
            { "a project without patterns: its dump, then the finalize", [] { return communicator::writeProject (20); }, { "4D 14", "70" } },
            { "a scale with no note enabled", [] { return communicator::writeScale (3); }, { "4F 03" } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // The sent list is cleared between cases so each compares only its own messages.
            clearSent();
            EXPECT_EQ (transfer (c.start), communicator::success);
            EXPECT_EQ (functionsOf (sent()), c.sent);
        }

        // The device lost project 12 and its melody (0, 1), kept project 20 and lost scale 3.
        EXPECT_FALSE (deviceHas (seq::projectBlock (12)));
        EXPECT_FALSE (deviceHas (seq::melodyPatternBlock (12, 0, 1)));
        EXPECT_TRUE (deviceHas (seq::projectBlock (20)));
        EXPECT_FALSE (deviceHas (seq::scaleBlock (3)));
    }

    TEST_F (TransferTest, WriteAllThenReceiveAllLeaveBothMemoriesEqual)
    {
        // The editor's data: three projects with patterns, two scales, the
        // mappings and global values changed from the factory's.
        putProjectInEditor (0, { { 0, 0 }, { 1, 7 } }, { 0, 15 });
        putProjectInEditor (7, {}, { 3 });
        putProjectInEditor (63, { { 2, 15 } }, {});

        for (int n : { 0, 5 })
        {
            const auto scale = patterned (ScaleRecord::size, n);
            std::memcpy (data::getScales()[n].bytes, scale.data(), scale.size());
            // Enabling note 2 makes each of these scales count as present, so it is written, not
            // deleted.
            data::getScales()[n].bytes[ScaleRecord::enableOffset (2)] = 1;
        }

        for (int n = 0; n < numControlMappings; ++n)
        {
            // Each mapping starts from the factory device form converted into editor form, then
            // mapping n gets assign type 4 at part n + 20.
            const auto factory = seq::makeFactoryMapping();
            std::memcpy (data::getDeviceControlMappings()[n].bytes, factory.data(), factory.size());
            data::convertControlMappingFromDevice (data::getDeviceControlMappings()[n], *data::getControlMapping (n));
            data::getControlMapping (n)->part (n + 20)[ControlMappingRecord::assignTypeByte] = 4;
        }

        const auto factoryGlobal = seq::makeFactoryGlobalBlock();
        std::memcpy (data::getDeviceGlobalBlock()->bytes, factoryGlobal.data(), factoryGlobal.size());
        data::initGlobalParameters (*data::getGlobalParameters());
        // Global values start from their initial state, with only id 76 changed, to 12.
        data::setGlobalValue (*data::getGlobalParameters(), 76, 12);

        // The device had a project the editor does not: it is deleted.
        putProjectOnDevice (3, { { 0, 0 } }, {});

        std::vector<Bytes> originals;
        // Copies of the three written projects' bytes, compared after the round trip.
        for (int n : { 0, 7, 63 })
            originals.push_back (bytesOf (project (n).bytes, ProjectRecord::size));

        // With the warning on, writeAll asks once for all its phases.
        preferences->setWarningBeforeWriting (true);
        ASSERT_EQ (communicator::writeAll(), communicator::started);
        EXPECT_EQ (runToEnd(), (std::vector<int> { 0, 0, 0, 0 }));
        EXPECT_EQ (ui->confirmations, 1) << "Write All asks once, its later phases not again";
        EXPECT_EQ (ui->progressTitles,
                   juce::StringArray ({ "Write All Projects", "Write All Scales", "Write All Control Mappings",
                                        "Write Globals" }));
        expectMemoriesEqual();
        // Mapping 4's changed part is 24 (4 + 20); in the device block that byte sits at 484 + 23
        // × 8 = 668 and must read 4.
        EXPECT_EQ (deviceBlock (seq::mappingBlock (4))[484 + 23 * (24 - 16)], 4);
        EXPECT_EQ (deviceBlock (seq::globalBlock)[148 + 2], 12); // id 76

        // The editor forgets everything; receiving brings the same back.
        resetContainer();
        // The editor's projects, mappings and global values are wiped, so only what receiveAll
        // brings back can satisfy the checks below.
        for (int n = 0; n < numControlMappings; ++n)
            data::initControlMapping (*data::getControlMapping (n));
        data::initGlobalParameters (*data::getGlobalParameters());

        ASSERT_EQ (communicator::receiveAll(), communicator::started);
        EXPECT_EQ (runToEnd(), (std::vector<int> { 0, 0, 0, 0 }));
        expectMemoriesEqual();

        const int written[] = { 0, 7, 63 };
        for (size_t i = 0; i < originals.size(); ++i)
            EXPECT_TRUE (bytesOf (project (written[i]).bytes, ProjectRecord::size) == originals[i]) << "project " << written[i];
        // Mapping 4's part 24 came back with assign type 4.
        EXPECT_EQ (data::getControlMapping (4)->part (24)[ControlMappingRecord::assignTypeByte], 4);
        EXPECT_EQ (data::getGlobalValue (*data::getGlobalParameters(), 76), 12);
    }

    //==============================================================================
    TEST_F (TransferTest, EachReplyEndsTheTransferWithItsCode)
    {
        using Faults = emulator::FaultSettings;

        struct Case
        {
            const char* what;
            std::function<void (Faults&)> fault;
            std::function<int()> start;
            int code;
        };

        // Eight starts, each a single-item transfer that returns started.
        const auto receiveProject5 = [] { return communicator::receiveProject (5); };
        const auto receiveScale1 = [] { return communicator::receiveScale (1); };
        const auto receiveMapping2 = [] { return communicator::receiveControlMapping (2); };
        const auto receiveGlobals = [] { return communicator::receiveGlobals(); };
        const auto writeProject5 = [] { return communicator::writeProject (5); };
        const auto writeScale1 = [] { return communicator::writeScale (1); };
        const auto writeMapping2 = [] { return communicator::writeControlMapping (2); };
        const auto writeGlobals = [] { return communicator::writeGlobals(); };

        // negativeAcknowledge makes the device answer with an error reply, noData with an empty
        // answer, and lengthDelta makes every reply one byte shorter or longer than its kind.
        const auto errorReply = [] (Faults& f) { f.negativeAcknowledge = true; };
        const auto noData = [] (Faults& f) { f.noData = true; };
        const auto shortReplies = [] (Faults& f) { f.lengthDelta = -1; };
        const auto longReplies = [] (Faults& f) { f.lengthDelta = 1; };

        // An empty answer is an empty slot for projects and scales, hence success, but an error
        // for mappings, globals and writes; a reply of wrong length ends every listed transfer
        // with failedReply.
        const Case cases[] = {
            { "project receive, error reply", errorReply, receiveProject5, communicator::errorReply },
            { "project receive, no data: an empty slot", noData, receiveProject5, communicator::success },
            { "project receive, short dump", shortReplies, receiveProject5, communicator::failedReply },
            { "project receive, long dump", longReplies, receiveProject5, communicator::failedReply },
            { "scale receive, error reply", errorReply, receiveScale1, communicator::errorReply },
            { "scale receive, no data: an empty scale", noData, receiveScale1, communicator::success },
            { "scale receive, short dump", shortReplies, receiveScale1, communicator::failedReply },
            { "mapping receive, no data", noData, receiveMapping2, communicator::errorReply },
            { "mapping receive, short dump", shortReplies, receiveMapping2, communicator::failedReply },
            { "global receive, error reply", errorReply, receiveGlobals, communicator::errorReply },
            { "global receive, no data", noData, receiveGlobals, communicator::errorReply },
            { "global receive, long dump", longReplies, receiveGlobals, communicator::failedReply },
            { "project write, error reply", errorReply, writeProject5, communicator::errorReply },
            { "project write, no data", noData, writeProject5, communicator::errorReply },
            { "project write, short acknowledge", shortReplies, writeProject5, communicator::failedReply },
            { "scale write, error reply", errorReply, writeScale1, communicator::errorReply },
            { "mapping write, error reply", errorReply, writeMapping2, communicator::errorReply },
            { "mapping write, no data", noData, writeMapping2, communicator::errorReply },
            { "global write, no data", noData, writeGlobals, communicator::errorReply },
            { "global write, long acknowledge", longReplies, writeGlobals, communicator::failedReply },
            { "another maker's SysEx before every reply is let pass", [] (Faults& f) { f.foreignSysEx = true; }, receiveProject5, communicator::success },
            { "replies with another family's head are not ours: time-out", [] (Faults& f) { f.wrongHead = true; }, receiveGlobals, communicator::timedOut },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Device and editor are set up again each case, so earlier writes and receives do not
            // change later cases.
            putProjectOnDevice (5, { { 0, 0 } }, { 0 });
            putProjectInEditor (5, { { 0, 1 } }, {});
            device->setMemoryBlock (seq::scaleBlock (1), patterned (36, 1));
            data::getScales()[1].bytes[ScaleRecord::enableOffset (0)] = 1;
            // The global block before the transfer, compared for failed global receives.
            const auto globalBefore = bytesOf (data::getDeviceGlobalBlock()->bytes, DeviceGlobalBlock::size);

            // Faults are reset before the case's one fault is applied, so cases never add up.
            setFaults ([&] (Faults& f) { f = {}; c.fault (f); });
            ui->errors.clear();

            // Only the time-out case runs with a short time scale; the others keep the real one,
            // so a slow reply is not taken for a time-out.
            communicator::setTimeScaleForTesting (c.code == communicator::timedOut ? shortTimeScale : 1.0);
            // transfer returns the one completion code; the queue must be empty afterwards.
            EXPECT_EQ (transfer (c.start), c.code);
            EXPECT_EQ (completions->size(), 0u) << "one completion per transfer";
            // Exactly one error text for a failure, none for success; time-outs have their own
            // text, all other failures share one.
            EXPECT_EQ (ui->errors.size(), c.code == communicator::success ? 0 : 1);
            if (c.code != communicator::success)
            {
                EXPECT_EQ (ui->errors[0], c.code == communicator::timedOut ? "Communication timed out." : "Unknown Error.");
            }

            // A failed global receive stores nothing.
            if (juce::String (c.what).startsWith ("global receive") && c.code != communicator::success)
            {
                EXPECT_EQ (bytesOf (data::getDeviceGlobalBlock()->bytes, DeviceGlobalBlock::size), globalBefore);
            }
        }

        // The empty answers stored empty items.
        setFaults ([] (Faults& f) { f = {}; f.noData = true; });
        EXPECT_EQ (transfer (receiveProject5), communicator::success);
        // An empty answer removes project 5 from the editor and zeroes scale 1.
        EXPECT_FALSE (project (5).exists());
        EXPECT_EQ (transfer (receiveScale1), communicator::success);
        EXPECT_EQ (bytesOf (data::getScales()[1].bytes, ScaleRecord::size), Bytes (ScaleRecord::size, 0));
    }

    TEST_F (TransferTest, AnErrorReplyStopsTheTransferAndItsChain)
    {
        // The device refuses every message.
        setFaults ([] (emulator::FaultSettings& f) { f.negativeAcknowledge = true; });

        struct Case
        {
            std::function<int()> start;
            std::vector<std::string> sent;
        };

        // Each start stops at its first message: writeAllScales at scale 0's dump,
        // receiveAllScales at its first request, receiveAll at project 0's request, writeAll at
        // project 0's delete, the editor having no project 0.
        const Case cases[] = {
            { [] { return communicator::writeAllScales(); }, { "4F 00" } },
            { [] { return communicator::receiveAllScales(); }, { "17 00" } },
            { [] { return communicator::receiveAll(); }, { "1D 00" } },
            { [] { return communicator::writeAll(); }, { "4E 00" } },
        };

        for (const auto& c : cases)
        {
            clearSent();
            ASSERT_EQ (c.start(), communicator::started);
            // One completion, errorReply, not one per phase, and the chain is cleared.
            EXPECT_EQ (runToEnd(), (std::vector<int> { communicator::errorReply }));
            EXPECT_EQ (functionsOf (sent()), c.sent);
            EXPECT_FALSE (communicator::isChainActive());
        }
    }

    //==============================================================================
    TEST_F (TransferTest, SilenceEndsTheTransferOnceAndCancelsTheChain)
    {
        // The device answers project 0 (a dump, 48 + 16 pattern requests and
        // the finalize), then falls silent at project 1.
        putProjectOnDevice (0, {}, { 4 });
        // The 66 messages for project 0 (1 request + 48 + 16 + finalize) are answered; the 67th,
        // project 1's request, is not.
        setFaults ([] (emulator::FaultSettings& f) { f.disconnectAfter = 66; });

        const auto started = Clock::now();
        ASSERT_EQ (communicator::receiveAll(), communicator::started);
        // The reply time-out is shortened only after message 66, so project 0's exchange keeps
        // normal timing.
        shortenReplyTimeOutAfter (66);
        EXPECT_EQ (nextCompletion(), communicator::timedOut);
        const auto elapsed = Clock::now() - started;
        EXPECT_GE (elapsed, std::chrono::milliseconds (400)) << "a time-out comes only after the reply time";

        // Exactly one completion, also when the watchdog has had time again.
        EXPECT_EQ (nextCompletion (std::chrono::milliseconds (1500)), -1);
        // The transfer stays pending until its completion is handled.
        EXPECT_TRUE (communicator::isTransferPending());

        // Handling shows the error and disarms the chain; continueChain then returns started yet
        // starts nothing.
        handleCompletion (communicator::timedOut);
        EXPECT_EQ (ui->errors, juce::StringArray ("Communication timed out."));
        EXPECT_FALSE (communicator::isChainActive());
        EXPECT_EQ (communicator::continueChain(), communicator::started);
        EXPECT_FALSE (communicator::isTransferPending()) << "the chain does not go on to the scales";

        // The request the device left unanswered, and nothing after it but
        // its copies: a test thread that a busy machine wakes only after the
        // request has gone leaves it the real time-out, in which the
        // watchdog sends copies.
        const auto requests = functionsOf (sent());
        // At least 67: project 0's 66 plus project 1's request; from index 66 on, only copies of
        // "1D 01" may follow.
        ASSERT_GE (requests.size(), 67u);
        for (std::size_t i = 66; i < requests.size(); ++i)
            EXPECT_EQ (requests[i], "1D 01") << "request " << i;
        EXPECT_TRUE (project (0).exists()) << "what arrived before the time-out stays";
        EXPECT_EQ (rhythmOf (project (0), 4), deviceBlock (seq::rhythmPatternBlock (0, 4)));

        // The device is back: the next transfer is not timed out at once.
        restoreReplyTimeOut();
        // -1 turns the disconnect off again.
        setFaults ([] (emulator::FaultSettings& f) { f.disconnectAfter = -1; });
        device->setMemoryBlock (seq::scaleBlock (2), patterned (36, 2));
        EXPECT_EQ (transfer ([] { return communicator::receiveScale (2); }), communicator::success);
        EXPECT_EQ (bytesOf (data::getScales()[2].bytes, 36), deviceBlock (seq::scaleBlock (2)));
    }

    TEST_F (TransferTest, AReplyAfterTheTimeOutIsDropped)
    {
        // The device never answers.
        setFaults ([] (emulator::FaultSettings& f) { f.silence = true; });
        shortenReplyTimeOut();
        const auto before = bytesOf (data::getDeviceGlobalBlock()->bytes, DeviceGlobalBlock::size);

        ASSERT_EQ (communicator::receiveGlobals(), communicator::started);
        // Timed out, but not yet handled.
        ASSERT_EQ (nextCompletion(), communicator::timedOut);

        // The ports are still open until the completion is handled: the late
        // global dump (512 bytes of 0x11) arrives, but nobody waits for it.
        std::string body;
        // 73 groups of a zero byte and seven 0x11s, plus a last "00 11": 73 × 7 + 1 = 512 data
        // bytes; with the function byte and F7 that is 588 bytes, which frame brings to 594.
        for (int group = 0; group < 73; ++group)
            body += " 00 11 11 11 11 11 11 11";
        const auto dump = frame ("50" + body + " 00 11 F7");
        ASSERT_EQ (dump.size(), 594u);
        // Injected into the editor's input, as if it came from the device.
        ASSERT_TRUE (backend->injectMessage (device->getEditorInputIndex(), dump));

        // No completion within 300 ms and the global block unchanged: the late dump was dropped.
        EXPECT_EQ (nextCompletion (std::chrono::milliseconds (300)), -1);
        EXPECT_EQ (bytesOf (data::getDeviceGlobalBlock()->bytes, DeviceGlobalBlock::size), before);
        // Handled so the ports close before the fixture tears down.
        handleCompletion (communicator::timedOut);
    }

    TEST_F (TransferTest, TheErrorBoxComesOnlyOnceThePortsAreClosedAndNoHandlerWaits)
    {
        // The box runs a nested message loop: a late reply must find nobody
        // to resume the ended transfer under it.
        struct Observer : RecordingInterface
        {
            // At each error box, records whether the ports are open and whether a SysEx handler is
            // installed.
            void showError (const juce::String& text) override
            {
                RecordingInterface::showError (text);
                portsOpenAtBox.push_back (midi_communication::arePortsOpen());
                handlerAtBox.push_back (midi_communication::getSysExHandler() != nullptr);
            }
            std::vector<bool> portsOpenAtBox, handlerAtBox;
        };
        auto observer = std::make_shared<Observer>();
        // Replaces the recording interface for this test with the observer.
        communicator::setUserInterface (observer);

        // A time-out, from silence with a short time scale, and an error reply at normal time.
        const std::pair<std::function<void (emulator::FaultSettings&)>, double> faults[] = {
            { [] (emulator::FaultSettings& f) { f.silence = true; }, shortTimeScale },
            { [] (emulator::FaultSettings& f) { f.negativeAcknowledge = true; }, 1.0 },
        };
        for (const auto& entry : faults)
        {
            const auto& fault = entry.first;
            setFaults ([&] (emulator::FaultSettings& f) { f = {}; fault (f); });
            communicator::setTimeScaleForTesting (entry.second);
            ASSERT_EQ (communicator::receiveScale (1), communicator::started);
            const auto code = nextCompletion();
            ASSERT_NE (code, communicator::success);
            // The box appears while the completion is handled, right after it arrives.
            handleCompletion (code);
        }

        EXPECT_EQ (observer->errors, juce::StringArray ({ "Communication timed out.", "Unknown Error." }));
        // Both boxes come with the ports closed and no handler: a reply arriving during the box's
        // nested loop finds nothing to resume.
        EXPECT_EQ (observer->portsOpenAtBox, (std::vector<bool> { false, false }));
        EXPECT_EQ (observer->handlerAtBox, (std::vector<bool> { false, false }));
    }

    TEST_F (TransferTest, APendingTransferHoldsOffEveryOtherUntilItsCompletionIsHandled)
    {
        ASSERT_EQ (communicator::receiveGlobals(), communicator::started);
        // The completion has arrived, success, but is not handled yet.
        ASSERT_EQ (nextCompletion(), communicator::success);

        // The completion has come but the editor has not handled it yet.
        EXPECT_TRUE (communicator::isTransferPending());
        // Every start, single or of all, returns transferPending meanwhile, and the refused
        // receiveAll and writeAll arm no chain.
        EXPECT_EQ (communicator::receiveScale (0), communicator::transferPending);
        EXPECT_EQ (communicator::receiveAll(), communicator::transferPending);
        EXPECT_EQ (communicator::writeAll(), communicator::transferPending);
        EXPECT_FALSE (communicator::isChainActive());

        handleCompletion (communicator::success);
        EXPECT_FALSE (communicator::isTransferPending());
        // Once handled, a new transfer runs to success.
        EXPECT_EQ (transfer ([] { return communicator::receiveScale (0); }), communicator::success);
    }

    //==============================================================================
    TEST_F (TransferTest, TheWriteWarning)
    {
        preferences->setWarningBeforeWriting (true);

        // Refused: nothing opened, nothing sent, no window.
        ui->confirmAnswer = false;
        // A refused write still returns started, though nothing is opened or sent and no progress
        // shows; both refusals were asked, hence 2.
        EXPECT_EQ (communicator::writeScale (0), communicator::started);
        EXPECT_EQ (communicator::writeAll(), communicator::started);
        EXPECT_EQ (ui->confirmations, 2);
        EXPECT_FALSE (backend->isOutputOpen (device->getEditorOutputIndex()));
        EXPECT_FALSE (backend->isInputOpen (device->getEditorInputIndex()));
        EXPECT_TRUE (sent().empty());
        EXPECT_TRUE (ui->progressTitles.isEmpty());
        EXPECT_FALSE (communicator::isTransferPending());
        EXPECT_FALSE (communicator::isChainActive());

        // Accepted: every single write asks, receives never do.
        ui->confirmAnswer = true;
        ui->confirmations = 0;
        // Accepted: writeGlobals asks, receiveGlobals does not, so the count ends at 1.
        EXPECT_EQ (transfer ([] { return communicator::writeGlobals(); }), communicator::success);
        EXPECT_EQ (transfer ([] { return communicator::receiveGlobals(); }), communicator::success);
        EXPECT_EQ (ui->confirmations, 1);

        // Off: nobody is asked.
        preferences->setWarningBeforeWriting (false);
        // With the warning off the count stays at 1.
        EXPECT_EQ (transfer ([] { return communicator::writeGlobals(); }), communicator::success);
        EXPECT_EQ (ui->confirmations, 1);
    }

    TEST_F (TransferTest, PortsThatCannotBeOpenedAreReportedAndStartNothing)
    {
        struct Case
        {
            const char* what;
            juce::String input, output;
            int result;
            const char* text;
        };

        // A missing input name gives 1, a missing output name 2, names no device has 3, each with
        // its own error text.
        const Case cases[] = {
            { "no input", {}, "Ostrel MIDI 1 In", 1, "No Input Device Specified." },
            { "no output", "Ostrel MIDI 1 Out", {}, 2, "No Output Device Specified." },
            { "no such device", "Ostrel MIDI 9 Out", "Ostrel MIDI 9 In", 3, "Open Error." },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            preferences->setMidiInPortName (c.input);
            preferences->setMidiOutPortName (c.output);
            ui->errors.clear();

            // receiveAll returns the error code at once instead of started.
            EXPECT_EQ (communicator::receiveAll(), c.result);
            EXPECT_EQ (ui->errors, juce::StringArray (c.text));
            EXPECT_FALSE (communicator::isChainActive()) << "no chain stays armed";
            EXPECT_FALSE (communicator::isTransferPending());
            EXPECT_TRUE (ui->progressTitles.isEmpty());
            // The input is not left open.
            EXPECT_FALSE (backend->isInputOpen (device->getEditorInputIndex()));
        }
    }

    TEST_F (TransferTest, ShutdownInTheMiddleOfATransferCallsNothingAfterwards)
    {
        setFaults ([] (emulator::FaultSettings& f) { f.silence = true; });
        shortenReplyTimeOut(); // so that a watchdog left running would fire while the test looks
        ASSERT_EQ (communicator::receiveAll(), communicator::started);
        // Shut down right after the start, while the silent device leaves the first request
        // waiting.
        communicator::shutdown();

        // No completion within one second and the input closed: shutdown leaves no watchdog or
        // callback running.
        EXPECT_EQ (nextCompletion (std::chrono::milliseconds (1000)), -1);
        EXPECT_FALSE (communicator::isTransferPending());
        EXPECT_FALSE (backend->isInputOpen (device->getEditorInputIndex()));

        // Started again, as a new editor does.
        restoreReplyTimeOut();
        setFaults ([] (emulator::FaultSettings& f) { f.silence = false; });
        communicator::initialise();
        // The completion queue is hooked up again as the finished callback of the fresh
        // communicator, so transfer can collect the code.
        communicator::setFinishedCallback ([queue = completions] (int code) { queue->push (code); });
        EXPECT_EQ (transfer ([] { return communicator::receiveGlobals(); }), communicator::success);
    }

    TEST_F (TransferTest, ProgressCountsTheItemsOfTransfersOfAll)
    {
        // A silent device, so every transfer ends by time-out; progress is read right after the
        // start.
        setFaults ([] (emulator::FaultSettings& f) { f.silence = true; });
        shortenReplyTimeOut();

        struct Case
        {
            std::function<int()> start;
            int total;
        };

        // Totals of 6 scales, 16 mappings and 64 projects; single-item transfers report 0.
        const Case cases[] = {
            { [] { return communicator::receiveAllScales(); }, 6 },
            { [] { return communicator::receiveAllControlMappings(); }, 16 },
            { [] { return communicator::receiveAllProjects(); }, 64 },
            { [] { return communicator::receiveScale (3); }, 0 },
            { [] { return communicator::receiveGlobals(); }, 0 },
        };

        for (const auto& c : cases)
        {
            ASSERT_EQ (c.start(), communicator::started);
            const auto progress = communicator::getProgress();
            EXPECT_EQ (progress.done, 0);
            EXPECT_EQ (progress.total, c.total);
            // Each run ends once, with timedOut.
            EXPECT_EQ (runToEnd(), (std::vector<int> { communicator::timedOut }));
        }
    }
}

namespace
{
    using Faults = emulator::FaultSettings;

    /** The list with the item at `index` sent once more right after it. */
    std::vector<std::string> withCopyOf (std::vector<std::string> functions, size_t index)
    {
        // Inserts a copy right after the index: { "17 00", "17 01", "17 02" } with index 1 becomes
        // { "17 00", "17 01", "17 01", "17 02" }; index must lie within the list.
        functions.insert (functions.begin() + static_cast<std::ptrdiff_t> (index) + 1, functions[index]);
        return functions;
    }

    /**
        The transport losing one message, as the emulator plays it: the Nth
        message the device gets never arrives, or its reply is lost, or its
        reply comes only after the next message. A reply time-out of three
        seconds, a silence of a quarter of one before a request goes out again.
    */
    class RecoveryTest : public TransferTest
    {
    protected:
        void SetUp() override
        {
            TransferTest::SetUp();
            // Set after the base SetUp so they take effect over it; TearDown sets resending back
            // to 0 before the base tears down.
            communicator::setTimeScaleForTesting (0.3);
            communicator::setResendingForTesting (250, -1);
        }

        void TearDown() override
        {
            communicator::setResendingForTesting (0, -1);
            TransferTest::TearDown();
        }

        /** Sets the one loss (the others off) and starts counting anew. */
        void lose (int Faults::*loss, int message)
        {
            // Faults reset to defaults, then only the chosen member, reached through the pointer
            // to member, set to the message number.
            setFaults ([&] (Faults& f) {
                f = {};
                f.*loss = message;
            });
            // Counters and the sent list are cleared so each case counts only its own messages.
            communicator::getReplyCounters().reset();
            clearSent();
        }

        static std::uint64_t counted (ReplyCounter counter) { return communicator::getReplyCounters().get (counter); }

        void putScalesOnDevice()
        {
            for (int n = 0; n < numScales; ++n)
                device->setMemoryBlock (seq::scaleBlock (n), patterned (ScaleRecord::size, 40 + n));
        }

        static void putScalesInEditor()
        {
            for (int n = 0; n < numScales; ++n)
            {
                const auto scale = patterned (ScaleRecord::size, 60 + n);
                std::memcpy (data::getScales()[n].bytes, scale.data(), scale.size());
                // Note 1 enabled so each scale counts as present and is written, not deleted.
                data::getScales()[n].bytes[ScaleRecord::enableOffset (1)] = 1;
            }
        }

        void expectScalesLikeTheDevice()
        {
            for (int n = 0; n < numScales; ++n)
                EXPECT_EQ (bytesOf (data::getScales()[n].bytes, ScaleRecord::size), deviceBlock (seq::scaleBlock (n))) << "scale " << n;
        }
    };

    std::vector<std::string> scaleRequests()
    {
        // Requests for scales 0 to 5, in the order receiveAllScales sends them.
        return { "17 00", "17 01", "17 02", "17 03", "17 04", "17 05" };
    }

    std::vector<std::string> scaleDumps()
    {
        // Dumps of scales 0 to 5, in the order writeAllScales sends them.
        return { "47 00", "47 01", "47 02", "47 03", "47 04", "47 05" };
    }

    //==============================================================================
    TEST_F (RecoveryTest, ALostOrLateMessageIsSentOnceMoreAndWhatArrivedIsStoredOnce)
    {
        // A late reply: the device answers the copy it got first only once
        // the second has come, then the second. That second reply must not
        // be taken for the next request's.
        struct Case
        {
            const char* what;
            int Faults::*loss;
            int message;
            std::function<int()> start;
            std::vector<std::string> sent;
            std::function<void()> expectData;
            std::uint64_t duplicates;
        };

        // Project 5 on the device has melody (0, 1) and rhythm 3: pattern
        // requests are answered by dumps and by "absent". Project 9 in the
        // editor has melodies (1, 0), (2, 15) and rhythm 15.
        putScalesOnDevice();
        putScalesInEditor();
        putProjectOnDevice (5, { { 0, 1 } }, { 3 });
        putProjectInEditor (9, { { 1, 0 }, { 2, 15 } }, { 15 });

        const auto scalesLikeTheDevice = [this] { expectScalesLikeTheDevice(); };
        const auto receivedLikeTheDevice = [this] { expectProjectEqual (5); };
        const auto writtenLikeTheEditor = [this] { expectProjectEqual (9); };
        const auto receiveScales = [] { return communicator::receiveAllScales(); };
        const auto writeScales = [] {
            putScalesInEditor();
            return communicator::writeAllScales();
        };
        const auto receiveProject = [] { return communicator::receiveProject (5); };
        const auto receiveExchange = projectReceiveExchange (5);
        // The four Faults members a case can set.
        const auto lost = &Faults::loseRequestAt, dropped = &Faults::dropReplyAt, late = &Faults::lateReplyAt,
                   cut = &Faults::cutReplyAt;
        const auto receiveGlobals = [this] {
            device->setMemoryBlock (seq::globalBlock, patterned (DeviceGlobalBlock::size, 80));
            return communicator::receiveGlobals();
        };
        const auto globalsLikeTheDevice = [this] {
            EXPECT_EQ (bytesOf (data::getDeviceGlobalBlock()->bytes, DeviceGlobalBlock::size), deviceBlock (seq::globalBlock));
        };

        // Messages count from 1: a loss at message 3 means the third, index 2, goes out twice; a
        // late reply adds one dropped duplicate.
        const Case cases[] = {
            { "a scale's dump lost", dropped, 3, receiveScales, withCopyOf (scaleRequests(), 2), scalesLikeTheDevice, 0 },
            { "a scale request lost", lost, 3, receiveScales, withCopyOf (scaleRequests(), 2), scalesLikeTheDevice, 0 },
            { "a melody pattern's dump lost", dropped, 3, receiveProject, withCopyOf (receiveExchange, 2), receivedLikeTheDevice, 0 },
            { "a melody pattern's absence lost", dropped, 4, receiveProject, withCopyOf (receiveExchange, 3), receivedLikeTheDevice, 0 },
            { "a scale dump's acknowledgement lost", dropped, 1, writeScales, withCopyOf (scaleDumps(), 0), scalesLikeTheDevice, 0 },
            { "a pattern dump lost on its way", lost, 2, [] { return communicator::writeProject (9); }, { "4D 09", "48 10", "48 10", "48 2F", "49 0F", "70" }, writtenLikeTheEditor, 0 },
            // The global dump has no index: "00" is its first packed byte.
            { "the global dump's acknowledgement lost", dropped, 1, [] { return communicator::writeGlobals(); }, { "50 00", "50 00" }, [this] { EXPECT_EQ (deviceBlock (seq::globalBlock), bytesOf (data::getDeviceGlobalBlock()->bytes, DeviceGlobalBlock::size)); }, 0 },
            { "a late scale dump, each for its own slot", late, 2, receiveScales, withCopyOf (scaleRequests(), 1), scalesLikeTheDevice, 1 },
            { "a late pattern's absence, then a pattern's dump", late, 2, receiveProject, withCopyOf (receiveExchange, 1), receivedLikeTheDevice, 1 },
            { "a late acknowledgement, one like the next", late, 3, writeScales, withCopyOf (scaleDumps(), 2), scalesLikeTheDevice, 1 },
            // A long dump that lost a piece on the way comes shorter than its kind.
            { "a melody pattern's dump cut on the way", cut, 3, receiveProject, withCopyOf (receiveExchange, 2), receivedLikeTheDevice, 0 },
            { "a scale's dump cut on the way", cut, 4, receiveScales, withCopyOf (scaleRequests(), 3), scalesLikeTheDevice, 0 },
            { "the global dump cut on the way", cut, 1, receiveGlobals, { "0E", "0E" }, globalsLikeTheDevice, 0 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            lose (c.loss, c.message);
            // Each case must still succeed with one completion, exactly one resend, no time-out
            // and no error.
            EXPECT_EQ (transfer (c.start), communicator::success);
            EXPECT_EQ (completions->size(), 0u) << "one completion";
            EXPECT_EQ (functionsOf (sent()), c.sent);
            EXPECT_EQ (counted (ReplyCounter::resent), 1u);
            EXPECT_EQ (counted (ReplyCounter::duplicatesDropped), c.duplicates);
            // Only cut replies count as damaged.
            EXPECT_EQ (counted (ReplyCounter::damagedRepliesDropped), c.loss == cut ? 1u : 0u);
            EXPECT_EQ (counted (ReplyCounter::timeOuts), 0u);
            EXPECT_TRUE (ui->errors.isEmpty());
            c.expectData();
        }
    }

    TEST_F (RecoveryTest, ADeleteOrFinalizeGoesOutOnceUnlessTheDeviceShowsItNeverCame)
    {
        // Their replies lost, the device is asked what it holds instead (a
        // harmless read, the probe): a deleted slot reads empty; after a
        // finalize, pattern requests are refused. Only when the answer shows
        // the message never arrived does it go out again.
        struct Case
        {
            const char* what;
            int Faults::*loss;
            int message;
            std::function<int()> start;
            std::vector<std::string> sent;
            std::uint64_t probes, duplicates, resent;
        };

        // The device holds project 12 with melody (0, 1), scale 3 and an empty project 5.
        putProjectOnDevice (12, { { 0, 1 } }, {});
        device->setMemoryBlock (seq::scaleBlock (3), Bytes (36, 1));
        putProjectOnDevice (5, {}, {});

        // The receive of project 5 followed by one "18 00", the probe after its finalize's lost
        // reply.
        auto receiveProject = projectReceiveExchange (5);
        receiveProject.push_back ("18 00");

        // A lost delete reply is probed by reading the slot, "1D 0C" for project 12 and "17 03"
        // for scale 3; a finalize's by the pattern request "18 00"; only a finalize that never
        // arrived sends "70" again, counted as resent.
        const Case cases[] = {
            { "a project delete's reply lost", &Faults::dropReplyAt, 1, [] { return communicator::writeProject (12); }, { "4E 0C", "1D 0C" }, 1, 0, 0 },
            { "a scale delete's reply lost", &Faults::dropReplyAt, 1, [] { return communicator::writeScale (3); }, { "4F 03", "17 03" }, 1, 0, 0 },
            { "a written project's finalize reply lost", &Faults::dropReplyAt, 2, [] { return communicator::writeProject (20); }, { "4D 14", "70", "18 00" }, 1, 0, 0 },
            { "a received project's finalize reply lost", &Faults::dropReplyAt, 66, [] { return communicator::receiveProject (5); }, receiveProject, 1, 0, 0 },
            { "a finalize reply that comes with the probe's", &Faults::lateReplyAt, 2, [] { return communicator::writeProject (20); }, { "4D 14", "70", "18 00" }, 1, 1, 0 },
            { "a finalize that never arrived goes out again", &Faults::loseRequestAt, 2, [] { return communicator::writeProject (20); }, { "4D 14", "70", "18 00", "70" }, 1, 0, 1 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Project 20 is put back in the editor each case, since several cases write it.
            putProjectInEditor (20, {}, {});
            lose (c.loss, c.message);
            EXPECT_EQ (transfer (c.start), communicator::success);
            EXPECT_EQ (functionsOf (sent()), c.sent);
            EXPECT_EQ (counted (ReplyCounter::probes), c.probes);
            EXPECT_EQ (counted (ReplyCounter::duplicatesDropped), c.duplicates);
            EXPECT_EQ (counted (ReplyCounter::resent), c.resent);
        }

        // Both deletes went through and project 20 matches the editor.
        EXPECT_FALSE (deviceHas (seq::projectBlock (12)));
        EXPECT_FALSE (deviceHas (seq::scaleBlock (3)));
        expectProjectEqual (20);
    }

    TEST_F (RecoveryTest, ARequestWhoseRepliesAlwaysComeDamagedGoesOutFourTimesThenFails)
    {
        // Every dump a byte short: each is dropped and the request goes out
        // again at once, until its copies are used up.
        device->setMemoryBlock (seq::scaleBlock (1), patterned (ScaleRecord::size, 1));
        setFaults ([] (Faults& f) {
            f = {};
            // Every dump one byte short.
            f.lengthDelta = -1;
        });
        communicator::getReplyCounters().reset();
        clearSent();

        EXPECT_EQ (transfer ([] { return communicator::receiveScale (1); }), communicator::failedReply);
        // Four copies in all, three damaged replies counted as dropped, no time-outs, and the
        // failure's error text.
        EXPECT_EQ (functionsOf (sent()), (std::vector<std::string> { "17 01", "17 01", "17 01", "17 01" }));
        EXPECT_EQ (counted (ReplyCounter::damagedRepliesDropped), 3u);
        EXPECT_EQ (counted (ReplyCounter::timeOuts), 0u);
        EXPECT_EQ (ui->errors[ui->errors.size() - 1], "Unknown Error.");
    }

    TEST_F (RecoveryTest, WritingAllProjectsGoesOnAfterADeleteWhoseReplyWasLost)
    {
        putProjectInEditor (1, { { 0, 0 } }, {});
        // The first message, project 0's delete, loses its reply.
        lose (&Faults::dropReplyAt, 1);
        EXPECT_EQ (transfer ([] { return communicator::writeAllProjects(); }), communicator::success);

        const auto sentFunctions = functionsOf (sent());
        ASSERT_GE (sentFunctions.size(), 5u);
        // The delete, the probe "1D 00", then project 1's dump, pattern and finalize; the delete
        // is not sent again.
        EXPECT_EQ (std::vector<std::string> (sentFunctions.begin(), sentFunctions.begin() + 5),
                   (std::vector<std::string> { "4E 00", "1D 00", "4D 01", "48 00", "70" }));
        EXPECT_EQ (std::count (sentFunctions.begin(), sentFunctions.end(), "4E 00"), 1);
        // 64 slot messages (63 deletes and project 1's dump) plus probe, pattern and finalize: 67.
        EXPECT_EQ (sentFunctions.size(), 64u + 3) << "every slot once, the probe, the pattern and the finalize";
        expectProjectsEqual();
    }

    TEST_F (RecoveryTest, ASilentDeviceGetsARequestFourTimesAndTheTimeOutCountsFromTheFirst)
    {
        struct Case
        {
            const char* what;
            std::function<int()> start;
            std::vector<std::string> sent;
        };

        putProjectInEditor (20, {}, {});
        const Case cases[] = {
            { "a read, sent again three times", [] { return communicator::receiveGlobals(); }, { "0E", "0E", "0E", "0E" } },
            { "a finalize: probes instead", [] { return communicator::writeProject (20); }, { "4D 14", "70", "18 00", "18 00", "18 00" } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Only the project dump is answered.
            lose (&Faults::disconnectAfter, juce::String (c.what).contains ("finalize") ? 1 : 0);

            const auto started = Clock::now();
            ASSERT_EQ (c.start(), communicator::started);
            EXPECT_EQ (nextCompletion(), communicator::timedOut);
            const auto waited = Clock::now() - started;
            // The reply time-out runs from the first copy, resends do not restart it, and 6 s
            // bounds the wait from above.
            EXPECT_GE (waited, std::chrono::milliseconds (2900)) << "the time-out counts from the first copy";
            EXPECT_LT (waited, std::chrono::milliseconds (6000));
            handleCompletion (communicator::timedOut);

            // The read goes out four times; the finalize once, followed by three probes.
            EXPECT_EQ (functionsOf (sent()), c.sent);
            EXPECT_EQ (counted (ReplyCounter::timeOuts), 1u);
            EXPECT_EQ (ui->errors[ui->errors.size() - 1], "Communication timed out.");
        }
    }
}
