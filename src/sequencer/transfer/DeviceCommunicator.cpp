#include "sequencer/transfer/DeviceCommunicator.h"

#include "core/preferences/PreferencesData.h"
#include "midi/SysEx7Bit.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/transfer/MidiCommunication.h"
#include "sequencer/transfer/ReplyWatchdog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

namespace plavion_editor::q2150::device_communicator
{
    namespace
    {
        namespace wire = midi_communication;
        namespace fn = midi_communication::function;
        using wire::Message;
        using wire::SysExHandler;
        using Clock = ReplyWatchdog::Clock;

        /** What the device's answer to a probe says about the request it asks after. */
        enum class Verdict {
            acted, ///< the request's effect is there: go on as if it had been acknowledged
            didNotAct, ///< the device never took it: it may go out again
            unclear ///< nothing to go by: wait for the request's own reply
        };

        /**
            How to find out whether a request that must not simply go out
            twice (a delete, a finalize) reached the device when its reply
            does not come: a harmless read, and how its answer is read. A
            request without one may be sent again as it is.
        */
        struct Verification
        {
            Message probe;
            Verdict (*judge) (const wire::Byte* reply, int length) = nullptr;

            bool isNeeded() const noexcept { return judge != nullptr; }
        };

        /** A message to send and the handler of its reply. */
        struct Step
        {
            Step() = default;
            Step (SysExHandler handlerToUse, Message messageToSend, Verification check = {})
                : handler (handlerToUse), message (std::move (messageToSend)), verification (std::move (check))
            {
            }

            SysExHandler handler = nullptr;
            Message message;
            Verification verification;
        };

        /**
            The request awaited, as long as its reply has not been taken, and
            afterwards as long as replies to its other copies (or to a probe)
            may still come. The transport can lose a message either way
            (JACK drops what a late client misses), so a request whose reply
            does not come within a short silence goes out again where that is
            harmless; replies come back in the order the requests went out,
            one per copy the device got. A dump names its item, so once one
            is taken, the same bytes again are a reply to another copy and
            are dropped. A short reply does not: until every copy has been
            answered, or the last one has had its silence, whatever arrives
            is taken for a reply to an earlier copy and dropped, and the next
            request is held back so that nothing is taken for its reply by
            mistake.
        */
        struct Exchange
        {
            Step step;
            int copies = 0; // of the request sent
            int probes = 0;
            int requestsUnanswered = 0; // copies of the request whose replies have not come
            int probesUnanswered = 0;
            bool probeJudged = false; // the first probe answer since the last copy went out was read
            Clock::time_point deadline; // the protocol's time-out, from the first copy
            Clock::time_point lastSent;
            std::uint64_t inputActivity = 0; // the port's SysEx input at the last look
            int postponed = 0; // silences that were none: SysEx was coming in

            // What the handler decided once the reply was taken, held back
            // while replies to other copies may come.
            bool holding = false;
            bool holdingForSend = false; // a dump taken: only the copy on its way is waited for
            std::optional<Step> heldStep;
            std::optional<int> heldCompletion;

            int unanswered() const noexcept { return requestsUnanswered + probesUnanswered; }
        };

        /** Everything the communicator keeps from program start to end. */
        struct Module
        {
            // The handlers, the time-out and the start of a transfer take this.
            std::mutex lock;

            bool active = false; // a transfer waits for its completion code
            // Every arming of the watchdog gets the next number; a time-out
            // names the arming it ended, so it cannot act on a later one.
            std::uint64_t waitNumber = 0;
            SysExHandler expected = nullptr; // the handler of the reply awaited
            Exchange exchange;
            // A dump taken while other copies of its request were out: the
            // same bytes, as many times, are those copies' replies. A dump
            // names its item, so no reply to the next request looks like it.
            Message lateDump;
            int lateDumps = 0;
            // The watchdog decided to send a copy or a probe and has not sent
            // it yet: nothing else may go out before it.
            bool sendingCopy = false;
            std::function<void (int)> completionCallback;

            State state = State::none;
            int projectIndex = 0;
            int mappingIndex = 0;
            int scaleIndex = 0;
            int melodyTrack = 0;
            int melodyPattern = 0;
            int rhythmPattern = 0;
            bool allMode = false;
            bool projectDeleted = false;

            // The records, looked up on the message thread when a transfer starts.
            ProjectRecord* projects = nullptr;
            ScaleRecord* scales = nullptr;
            ControlMappingRecord* mappings = nullptr;
            DeviceControlMapping* deviceMappings = nullptr;
            DeviceGlobalBlock* deviceGlobal = nullptr;
            GlobalParameterSet* globalParameters = nullptr;

            // Message thread only.
            bool chainActive = false;
            std::unique_ptr<ProgressWindow> progress;
            std::shared_ptr<UserInterface> userInterface;

            std::atomic<bool> pending { false };
            std::atomic<double> timeScale { 1.0 };
            std::atomic<int> silenceMilliseconds { replySilenceMilliseconds };
            std::atomic<int> resendLimit { maxResends };

            ReplyWatchdog watchdog;
            platform::DebugCounters<ReplyCounter> counters;
        };

        Module& module()
        {
            static Module instance;
            return instance;
        }

        void count (ReplyCounter counter)
        {
            module().counters.add (counter);
        }

        /** The first bytes of a message and its length, for a diagnostic line. */
        juce::String describe (const wire::Byte* bytes, size_t length)
        {
            juce::String text;
            for (size_t i = 0; i < std::min<size_t> (length, 9); ++i)
                text << juce::String::toHexString (bytes[i]).paddedLeft ('0', 2).toUpperCase() << " ";
            return text + "(" + juce::String ((int) length) + " bytes)";
        }

        /** Under the lock: the awaited request goes out again. The log line
            tells such a copy from a request sent twice by mistake. */
        void noteResendLocked()
        {
            count (ReplyCounter::resent);
            const auto& request = module().exchange.step.message;
            juce::Logger::writeToLog ("Step sequencer: sent again: " + describe (request.data(), request.size()));
        }

        Clock::duration replyTimeout()
        {
            const auto milliseconds = replyTimeoutMilliseconds * module().timeScale.load();
            return std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double, std::milli> (milliseconds));
        }

        Clock::duration replySilence()
        {
            return std::chrono::milliseconds (module().silenceMilliseconds.load());
        }

        void markDataChanged()
        {
            if (auto* host = ApplicationHost::peekInstance())
                host->setChanged (true);
        }

        /** Under the lock: the watchdog fires at `when`. */
        void armAtLocked (Clock::time_point when)
        {
            auto& m = module();
            m.watchdog.arm (++m.waitNumber, std::max (Clock::duration::zero(), when - Clock::now()));
        }

        /** Under the lock: the watchdog fires at `when`, or at the protocol's
            time-out if that comes first. */
        void armLocked (Clock::time_point when)
        {
            armAtLocked (std::min (when, module().exchange.deadline));
        }

        /** Under the lock: the transfer is over; the callback to call once the
            lock is released. */
        std::function<void (int)> finishLocked()
        {
            auto& m = module();
            m.active = false;
            m.expected = nullptr;
            m.exchange = {};
            m.lateDumps = 0;
            ++m.waitNumber; // whatever the watchdog was armed for is over
            wire::clearReplyHandlers();
            m.watchdog.disarm();
            return m.completionCallback;
        }

        /** Under the lock: the next reply goes to the step's handler, within
            the time-out from now. The caller sends the message after
            unlocking. */
        void expectLocked (Step step)
        {
            auto& m = module();
            const auto now = Clock::now();
            m.expected = step.handler;
            wire::setSysExHandler (step.handler);
            m.exchange = {};
            m.exchange.step = std::move (step);
            m.exchange.copies = 1;
            m.exchange.requestsUnanswered = 1;
            m.exchange.deadline = now + replyTimeout();
            m.exchange.lastSent = now;
            m.exchange.inputActivity = wire::getInputActivity();
            count (ReplyCounter::requests);
            armLocked (now + replySilence());
        }

        /** What one thread does once it has let go of the lock: send a
            message, or report the end of the transfer. */
        struct AfterUnlock
        {
            std::optional<Message> message;
            std::optional<int> completion;
            std::function<void (int)> callback;

            void run()
            {
                if (message.has_value())
                    wire::send (*message);
                if (completion.has_value() && callback)
                    callback (*completion);
            }
        };

        /** Under the lock: goes on with what the handler decided, now that
            no reply to another copy is to be waited for. */
        AfterUnlock releaseHeldLocked()
        {
            auto& m = module();
            AfterUnlock after;
            if (m.exchange.holdingForSend)
                m.lateDumps = m.exchange.requestsUnanswered;
            auto held = std::move (m.exchange.heldStep);
            const auto completion = m.exchange.heldCompletion;

            if (held.has_value())
            {
                after.message = held->message;
                expectLocked (std::move (*held));
            }
            else if (completion.has_value())
            {
                after.callback = finishLocked();
                after.completion = completion;
            }
            return after;
        }

        /** Under the lock: the silence after the request (or after the last
            sign of its reply) has passed. */
        AfterUnlock onSilenceLocked (Clock::time_point now)
        {
            auto& m = module();
            auto& exchange = m.exchange;
            AfterUnlock after;

            // SysEx still coming in is a reply on its way, not silence (for
            // as long as the protocol's time-out allows).
            if (const auto activity = wire::getInputActivity(); activity != exchange.inputActivity && now < exchange.deadline)
            {
                exchange.inputActivity = activity;
                ++exchange.postponed;
                armLocked (now + replySilence());
                return after;
            }

            if (exchange.holding)
                return releaseHeldLocked();

            count (ReplyCounter::silences);
            const bool mayTryAgain = exchange.copies + exchange.probes <= m.resendLimit.load();

            if (mayTryAgain && ! exchange.step.verification.isNeeded())
            {
                ++exchange.copies;
                ++exchange.requestsUnanswered;
                noteResendLocked();
                after.message = exchange.step.message;
            }
            else if (mayTryAgain)
            {
                // Not a request to send twice: ask the device whether it acted.
                ++exchange.probes;
                ++exchange.probesUnanswered;
                exchange.probeJudged = false;
                count (ReplyCounter::probes);
                after.message = exchange.step.verification.probe;
            }

            if (! after.message.has_value())
            {
                armLocked (exchange.deadline);
                return after;
            }

            // Each further copy waits twice as long as the one before, so
            // that the copies reach over more of the time-out than a
            // passing stall of the machine.
            exchange.lastSent = now;
            m.sendingCopy = true;
            armLocked (now + replySilence() * (1 << std::min (exchange.copies + exchange.probes - 1, 8)));
            return after;
        }

        /** A diagnostic line: what went unanswered, and what was tried. */
        void logTimeOutLocked()
        {
            const auto& exchange = module().exchange;
            const auto& request = exchange.step.message;
            juce::Logger::writeToLog ("Step sequencer: no reply to " + describe (request.data(), request.size()) + ": "
                                      + juce::String (exchange.copies) + " copies, " + juce::String (exchange.probes) + " probes, "
                                      + juce::String (exchange.unanswered()) + " unanswered, " + juce::String (exchange.postponed)
                                      + " silences with SysEx coming in");
        }

        void onTimeout (std::uint64_t wait)
        {
            AfterUnlock after;
            {
                auto& m = module();
                const std::lock_guard<std::mutex> guard (m.lock);
                if (! m.active || wait != m.waitNumber)
                    return;

                const auto now = Clock::now();
                if (now >= m.exchange.deadline && ! m.exchange.holding)
                {
                    count (ReplyCounter::timeOuts);
                    logTimeOutLocked();
                    after.callback = finishLocked();
                    after.completion = timedOut;
                }
                else
                {
                    after = onSilenceLocked (now);
                }
            }

            after.run();
            if (! after.message.has_value())
                return;

            // The copy has gone: what a reply handler held back for it may follow.
            AfterUnlock next;
            {
                auto& m = module();
                const std::lock_guard<std::mutex> guard (m.lock);
                m.sendingCopy = false;
                if (m.active && m.exchange.holding && (m.exchange.holdingForSend || m.exchange.unanswered() == 0))
                    next = releaseHeldLocked();
            }
            next.run();
        }

        //==============================================================================
        /**
            One received message on its way through a reply handler. It holds
            the lock for the handler's whole run, so the time-out and the
            start of another transfer wait; once the handler is done it sends
            the next message and calls the completion callback, unlocked.

            A message is the reply awaited only when a transfer is running,
            the slot still holds this handler and the message carries the
            protocol's head; anything else is not for us and changes nothing
            (not even the watchdog's deadline). A reply to an earlier copy of
            the request, or a probe's answer, is settled here and never
            reaches the handler.
        */
        class Reply
        {
        public:
            Reply (const CVWBMidiMessage& message, SysExHandler self)
                : guard (module().lock),
                  bytes (message.GetData (0)),
                  length (static_cast<int> (message.length))
            {
                auto& m = module();
                if (! m.active || m.expected != self || ! wire::hasFrameHead (bytes, length))
                    return;

                auto& exchange = m.exchange;
                if (exchange.holding)
                {
                    dropLate();
                }
                else if (m.lateDumps > 0 && isLateDump())
                {
                    --m.lateDumps;
                    count (ReplyCounter::duplicatesDropped);
                }
                else if (exchange.probesUnanswered > 0 && ! isAcknowledge())
                {
                    takeProbeAnswer();
                }
                else
                {
                    // Replies come in order: no copy's reply follows this one.
                    m.lateDumps = 0;
                    if (exchange.requestsUnanswered > 0)
                        --exchange.requestsUnanswered;
                    count (ReplyCounter::repliesTaken);
                    current = true;
                }
            }

            ~Reply()
            {
                guard.unlock();
                after.run();
            }

            Reply (const Reply&) = delete;
            Reply& operator= (const Reply&) = delete;

            /** The reply awaited, with a reply code. A message that is not
                ours is passed over (false); ours without a code ends the
                transfer with failedReply (false). */
            bool hasCode()
            {
                if (! current)
                    return false;
                if (length > wire::frameHeadSize + 1)
                    return true;
                finish (failedReply);
                return false;
            }

            int code() const noexcept { return bytes[wire::functionOffset]; }

            /** A reply code and nothing else. */
            bool isShortReply() const noexcept { return length == wire::shortReplyLength; }

            /** Exactly the dump of that function for that slot. */
            bool isDump (wire::Byte function, int blockSize, std::optional<int> index) const noexcept
            {
                return code() == function && length == wire::dumpMessageLength (blockSize, index.has_value())
                    && (! index.has_value() || bytes[wire::indexOffset] == *index);
            }

            /** Unpacks the block of a reply isDump accepted. */
            void unpack (wire::Byte* destination, int blockSize, bool hasIndex) const noexcept
            {
                unpackSysEx7Bit (destination, bytes + wire::indexOffset + (hasIndex ? 1 : 0), blockSize);
            }

            /** The next request, sent once no reply to another copy of this
                one can come any more. */
            void expect (Step step)
            {
                auto& m = module();
                auto& exchange = m.exchange;
                if (exchange.unanswered() > 0)
                {
                    // A short reply may look like the next one's: wait them out.
                    if (exchange.probesUnanswered > 0 || length <= wire::shortReplyLength)
                        return hold (std::move (step), std::nullopt);

                    m.lateDump.assign (bytes, bytes + length);
                    if (m.sendingCopy)
                    {
                        exchange.holdingForSend = true;
                        return hold (std::move (step), std::nullopt);
                    }
                    m.lateDumps = exchange.requestsUnanswered;
                }

                after.message = step.message;
                expectLocked (std::move (step));
            }

            void expect (SysExHandler handler, Message message)
            {
                expect (Step (handler, std::move (message)));
            }

            void finish (int code)
            {
                if (code == failedReply && current && dropDamaged())
                    return;

                if (code == failedReply)
                {
                    const auto& exchange = module().exchange;
                    juce::Logger::writeToLog ("Step sequencer: the reply " + describe (bytes, (size_t) length) + " does not answer "
                                              + describe (exchange.step.message.data(), exchange.step.message.size()) + " ("
                                              + juce::String (exchange.copies) + " copies)");
                }

                // Success waits for the replies to other copies, so that none
                // of them meets whatever the editor starts next.
                if (code == success && module().exchange.unanswered() > 0)
                    return hold (std::nullopt, code);

                after.callback = finishLocked();
                after.completion = code;
            }

        private:
            bool isLateDump() const noexcept
            {
                const auto& late = module().lateDump;
                return late.size() == static_cast<size_t> (length) && std::equal (late.begin(), late.end(), bytes);
            }

            bool isAcknowledge() const noexcept
            {
                return length == wire::shortReplyLength && bytes[wire::functionOffset] == fn::acknowledge;
            }

            void hold (std::optional<Step> step, std::optional<int> completion)
            {
                auto& exchange = module().exchange;
                exchange.holding = true;
                exchange.heldStep = std::move (step);
                exchange.heldCompletion = completion;
                exchange.inputActivity = wire::getInputActivity();
                armAtLocked (exchange.lastSent + replySilence());
            }

            /**
                A long dump crosses JACK in pieces, one per cycle, and the
                port joins them. A cycle the input client missed takes
                pieces away: the dump comes shorter than its kind, or, when
                the cycle held the end of one dump and the start of the
                next, the port joins the head of the one to the rest of the
                other, a message that answers nothing asked. That is the
                transport's loss, not the device's answer: the request
                (harmless twice) goes out again at once, or when the copies
                still out have had their silence. Only a step that may not
                be repeated, or one whose copies are used up, ends with
                failedReply.
            */
            bool dropDamaged()
            {
                auto& m = module();
                auto& exchange = m.exchange;
                if (exchange.step.verification.isNeeded() || exchange.copies + exchange.probes > m.resendLimit.load())
                    return false;

                count (ReplyCounter::damagedRepliesDropped);
                current = false;
                if (exchange.requestsUnanswered > 0 || m.sendingCopy)
                    return true;

                ++exchange.copies;
                ++exchange.requestsUnanswered;
                noteResendLocked();
                exchange.lastSent = Clock::now();
                after.message = exchange.step.message;
                armLocked (exchange.lastSent + replySilence());
                return true;
            }

            /** A reply to a copy (or a probe) sent before the one answered. */
            void dropLate()
            {
                auto& exchange = module().exchange;
                if (exchange.requestsUnanswered > 0)
                    --exchange.requestsUnanswered;
                else if (exchange.probesUnanswered > 0)
                    --exchange.probesUnanswered;
                count (ReplyCounter::duplicatesDropped);

                // A copy the watchdog is sending goes first; it goes on then.
                if (exchange.unanswered() == 0 && ! module().sendingCopy)
                    after = releaseHeldLocked();
            }

            /** The answer to a probe: the request acted (taken as its
                acknowledgement), did not (it goes out again) or cannot be
                told (its own reply is waited for). Later answers to further
                probes are dropped. */
            void takeProbeAnswer()
            {
                auto& exchange = module().exchange;
                --exchange.probesUnanswered;

                if (exchange.probeJudged)
                {
                    count (ReplyCounter::duplicatesDropped);
                    return;
                }

                exchange.probeJudged = true;
                switch (exchange.step.verification.judge (bytes, length))
                {
                    case Verdict::acted:
                        // Its reply was lost; replies come in order, so no
                        // copy's reply can follow the probe's.
                        exchange.requestsUnanswered = 0;
                        bytes = acknowledgement.data();
                        length = wire::shortReplyLength;
                        current = true;
                        return;

                    case Verdict::didNotAct:
                        ++exchange.copies;
                        exchange.requestsUnanswered = 1;
                        exchange.lastSent = Clock::now();
                        noteResendLocked();
                        after.message = exchange.step.message;
                        armLocked (exchange.lastSent + replySilence());
                        return;

                    case Verdict::unclear:
                        exchange.probes = module().resendLimit.load(); // no more probes
                        armLocked (exchange.deadline);
                        return;
                }
            }

            /** The device's acknowledgement, as if it had come. */
            static constexpr auto acknowledgement = [] {
                std::array<wire::Byte, wire::shortReplyLength> reply {};
                std::copy (std::begin (wire::frameHead), std::end (wire::frameHead), reply.begin());
                reply[wire::functionOffset] = fn::acknowledge;
                reply[wire::functionOffset + 1] = 0xF7;
                return reply;
            }();

            std::unique_lock<std::mutex> guard;
            const wire::Byte* bytes;
            int length;
            bool current = false;
            AfterUnlock after;
        };

        //==============================================================================
        // Probes. The device answers a request only about the slot it names;
        // pattern requests name no project and are answered within a
        // project's transfer (from its request or dump to the finalize),
        // with the error reply outside one.

        bool isShort (const wire::Byte* reply, int length, wire::Byte code) noexcept
        {
            return length == wire::shortReplyLength && reply[wire::functionOffset] == code;
        }

        bool isDumpOf (const wire::Byte* reply, int length, wire::Byte function, int blockSize) noexcept
        {
            return length == wire::dumpMessageLength (blockSize, true) && reply[wire::functionOffset] == function;
        }

        /** A deleted project reads as an empty slot; its dump means the delete never came. */
        Verification deleteProjectCheck (int project)
        {
            return { wire::makeProjectRequest (project), [] (const wire::Byte* reply, int length) {
                        if (isShort (reply, length, fn::noData))
                            return Verdict::acted;
                        return isDumpOf (reply, length, fn::projectDump, ProjectRecord::blockSize) ? Verdict::didNotAct : Verdict::unclear;
                    } };
        }

        /** The same for a scale. */
        Verification deleteScaleCheck (int scale)
        {
            return { wire::makeScaleRequest (scale), [] (const wire::Byte* reply, int length) {
                        if (isShort (reply, length, fn::noData))
                            return Verdict::acted;
                        return isDumpOf (reply, length, fn::scaleDump, ScaleRecord::size) ? Verdict::didNotAct : Verdict::unclear;
                    } };
        }

        /** A finalize ends the project's transfer: a pattern request is then
            refused; answered, the transfer is still open and the finalize
            never came. */
        Verification finalizeCheck()
        {
            return { wire::makeMelodyPatternRequest (0, 0), [] (const wire::Byte* reply, int length) {
                        if (isShort (reply, length, fn::error))
                            return Verdict::acted;
                        if (isShort (reply, length, fn::patternAbsent) || isShort (reply, length, fn::noData)
                            || isDumpOf (reply, length, fn::melodyPatternDump, ProjectRecord::melodyPatternSize))
                            return Verdict::didNotAct;
                        return Verdict::unclear;
                    } };
        }

        //==============================================================================
        void OnReceiveProject (const CVWBMidiMessage&);
        void OnReceiveMelodyPattern (const CVWBMidiMessage&);
        void OnReceiveRhythmPattern (const CVWBMidiMessage&);
        void OnReceiveFinalize (const CVWBMidiMessage&);
        void OnWriteProject (const CVWBMidiMessage&);
        void OnWriteMelodyPattern (const CVWBMidiMessage&);
        void OnWriteRhythmPattern (const CVWBMidiMessage&);
        void OnWriteFinalize (const CVWBMidiMessage&);
        void OnReceiveScale (const CVWBMidiMessage&);
        void OnWriteScale (const CVWBMidiMessage&);
        void OnReceiveControl (const CVWBMidiMessage&);
        void OnWriteControl (const CVWBMidiMessage&);
        void OnReceiveGlobal (const CVWBMidiMessage&);
        void OnWriteGlobal (const CVWBMidiMessage&);

        void expectStep (Reply& reply, Step step)
        {
            reply.expect (std::move (step));
        }

        /** Transfers of all items go on with the next index; the others, and
            the last item, end with success. */
        void nextOrSuccess (Reply& reply, int& index, int count, Step (*stepFor) (int))
        {
            if (module().allMode && ++index < count)
                return expectStep (reply, stepFor (index));

            reply.finish (success);
        }

        /** Ends the transfer with the code; false, for handlers that stop here. */
        bool fail (Reply& reply, int code)
        {
            reply.finish (code);
            return false;
        }

        /** What a short answer (acknowledge and the like) may be. */
        enum class Accepted {
            allButError, ///< an error reply fails
            allButRefusal, ///< an error or "no data" fails (the device took nothing)
            acknowledgeOnly ///< any other code fails
        };

        /** The answer to a write or a finalize must be a short reply: true
            when the handler goes on, else the transfer has ended (failedReply
            for a malformed reply, errorReply for a refusal) or the message
            was not ours. */
        bool takeShortAnswer (Reply& reply, Accepted accepted)
        {
            if (! reply.hasCode())
                return false;
            if (! reply.isShortReply())
                return fail (reply, failedReply);

            const auto code = reply.code();
            const bool refused = accepted == Accepted::acknowledgeOnly ? code != fn::acknowledge
                                                                       : code == fn::error || (accepted == Accepted::allButRefusal && code == fn::noData);
            if (refused)
                return fail (reply, errorReply);

            return true;
        }

        ProjectRecord& currentProject()
        {
            auto& m = module();
            return m.projects[m.projectIndex];
        }

        wire::Byte& melodyFlag (ProjectRecord& project, int index)
        {
            return project.bytes[ProjectRecord::melodyFlagsOffset + index];
        }

        wire::Byte& rhythmFlag (ProjectRecord& project, int index)
        {
            return project.bytes[ProjectRecord::rhythmFlagsOffset + index];
        }

        //==============================================================================
        // Receiving projects.

        Step requestProject (int n)
        {
            return { OnReceiveProject, wire::makeProjectRequest (n) };
        }

        void finalizeStep (Reply& reply)
        {
            reply.expect ({ OnReceiveFinalize, wire::makeFinalize(), finalizeCheck() });
        }

        void OnReceiveProject (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveProject);
            if (! reply.hasCode())
                return;

            auto& m = module();
            auto& project = currentProject();

            switch (reply.code())
            {
                case fn::noData:
                    if (! reply.isShortReply())
                        return reply.finish (failedReply);
                    project.setExists (false); // the patterns and their flags stay
                    markDataChanged();
                    return finalizeStep (reply);

                case fn::error:
                    return reply.finish (errorReply);

                case fn::projectDump:
                    if (! reply.isDump (fn::projectDump, ProjectRecord::blockSize, m.projectIndex & 0x3F))
                        return reply.finish (failedReply);
                    reply.unpack (project.block(), ProjectRecord::blockSize, true);
                    project.setExists (true);
                    markDataChanged();
                    m.melodyTrack = 0;
                    m.melodyPattern = 0;
                    return reply.expect (OnReceiveMelodyPattern, wire::makeMelodyPatternRequest (0, 0));

                default:
                    return finalizeStep (reply);
            }
        }

        /** A pattern reply: its dump (stored, flag set) or an empty answer
            (flag cleared, the stored pattern kept); false when the transfer
            ended or the message was not ours. */
        bool storePatternReply (Reply& reply, wire::Byte& flag, wire::Byte dumpFunction, int size, int index, wire::Byte* destination)
        {
            if (! reply.hasCode())
                return false;
            if (reply.code() == fn::error)
                return fail (reply, errorReply);

            if (reply.code() == fn::noData || reply.code() == fn::patternAbsent)
            {
                if (! reply.isShortReply())
                    return fail (reply, failedReply);
                flag = 0;
                return true;
            }

            if (! reply.isDump (dumpFunction, size, index))
                return fail (reply, failedReply);

            reply.unpack (destination, size, true);
            flag = 1;
            return true;
        }

        void OnReceiveMelodyPattern (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveMelodyPattern);
            auto& m = module();
            auto& project = currentProject();
            const int index = m.melodyTrack * 16 + m.melodyPattern;

            if (! storePatternReply (reply, melodyFlag (project, index), fn::melodyPatternDump, ProjectRecord::melodyPatternSize,
                                     wire::melodyIndex (m.melodyTrack, m.melodyPattern),
                                     project.bytes + ProjectRecord::melodyPatternOffset (index)))
                return;

            if (++m.melodyPattern > 15)
            {
                m.melodyPattern = 0;
                ++m.melodyTrack;
            }

            if (m.melodyTrack > 2)
            {
                m.rhythmPattern = 0;
                return reply.expect (OnReceiveRhythmPattern, wire::makeRhythmPatternRequest (0));
            }

            reply.expect (OnReceiveMelodyPattern, wire::makeMelodyPatternRequest (m.melodyTrack, m.melodyPattern));
        }

        void OnReceiveRhythmPattern (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveRhythmPattern);
            auto& m = module();
            auto& project = currentProject();

            if (! storePatternReply (reply, rhythmFlag (project, m.rhythmPattern), fn::rhythmPatternDump,
                                     ProjectRecord::rhythmPatternSize, m.rhythmPattern & 0x0F,
                                     project.bytes + ProjectRecord::rhythmPatternOffset (m.rhythmPattern)))
                return;

            if (++m.rhythmPattern > 15)
                return finalizeStep (reply);

            reply.expect (OnReceiveRhythmPattern, wire::makeRhythmPatternRequest (m.rhythmPattern));
        }

        void OnReceiveFinalize (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveFinalize);
            if (takeShortAnswer (reply, Accepted::allButError))
                nextOrSuccess (reply, module().projectIndex, numProjects, requestProject);
        }

        //==============================================================================
        // Writing projects.

        struct PatternSlot
        {
            int track, pattern;
        };

        std::optional<PatternSlot> findNextMelodyPattern (ProjectRecord& project, int track, int start)
        {
            if (! project.exists())
                return std::nullopt;

            for (int t = track; t <= 2; ++t)
                for (int p = (t == track ? start : 0); p <= 15; ++p)
                    if (melodyFlag (project, t * 16 + p) != 0)
                        return PatternSlot { t, p };

            return std::nullopt;
        }

        std::optional<int> findNextRhythmPattern (ProjectRecord& project, int start)
        {
            if (! project.exists())
                return std::nullopt;

            for (int p = start; p <= 15; ++p)
                if (rhythmFlag (project, p) != 0)
                    return p;

            return std::nullopt;
        }

        /** The dump or the delete of project n. */
        Step sendProject (int n)
        {
            auto& m = module();
            m.projectIndex = n;
            auto& project = currentProject();

            if (project.exists())
            {
                m.projectDeleted = false;
                return { OnWriteProject, wire::makeProjectDump (n, project.block()) };
            }

            m.projectDeleted = true;
            return { OnWriteProject, wire::makeDeleteProject (n), deleteProjectCheck (n) };
        }

        /** The next present rhythm pattern from `start`, else the finalize message. */
        void rhythmFrom (Reply& reply, int start)
        {
            auto& m = module();
            auto& project = currentProject();

            if (const auto rhythm = findNextRhythmPattern (project, start))
            {
                m.rhythmPattern = *rhythm;
                return reply.expect (OnWriteRhythmPattern,
                                     wire::makeRhythmPatternDump (*rhythm, project.bytes + ProjectRecord::rhythmPatternOffset (*rhythm)));
            }

            reply.expect ({ OnWriteFinalize, wire::makeFinalize(), finalizeCheck() });
        }

        /** The next present melody pattern from (track, pattern), else as rhythmFrom (0). */
        void melodyFrom (Reply& reply, int track, int pattern)
        {
            auto& m = module();
            auto& project = currentProject();

            if (const auto melody = track <= 2 ? findNextMelodyPattern (project, track, pattern) : std::nullopt)
            {
                m.melodyTrack = melody->track;
                m.melodyPattern = melody->pattern;
                const int index = melody->track * 16 + melody->pattern;
                return reply.expect (OnWriteMelodyPattern,
                                     wire::makeMelodyPatternDump (melody->track, melody->pattern,
                                                                  project.bytes + ProjectRecord::melodyPatternOffset (index)));
            }

            rhythmFrom (reply, 0);
        }

        void OnWriteProject (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteProject);
            if (! takeShortAnswer (reply, Accepted::allButRefusal))
                return;

            auto& m = module();
            if (m.projectDeleted)
                return nextOrSuccess (reply, m.projectIndex, numProjects, sendProject);

            melodyFrom (reply, 0, 0);
        }

        void OnWriteMelodyPattern (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteMelodyPattern);
            if (! takeShortAnswer (reply, Accepted::allButRefusal))
                return;

            auto& m = module();
            const bool lastOfTrack = m.melodyPattern == 15;
            melodyFrom (reply, m.melodyTrack + (lastOfTrack ? 1 : 0), lastOfTrack ? 0 : m.melodyPattern + 1);
        }

        void OnWriteRhythmPattern (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteRhythmPattern);
            if (takeShortAnswer (reply, Accepted::acknowledgeOnly))
                rhythmFrom (reply, module().rhythmPattern + 1);
        }

        void OnWriteFinalize (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteFinalize);
            if (takeShortAnswer (reply, Accepted::allButRefusal))
                nextOrSuccess (reply, module().projectIndex, numProjects, sendProject);
        }

        //==============================================================================
        // Scales.

        Step requestScale (int n)
        {
            module().scaleIndex = n;
            return { OnReceiveScale, wire::makeScaleRequest (n) };
        }

        Step sendScale (int n)
        {
            auto& m = module();
            m.scaleIndex = n;
            const auto& scale = m.scales[n];

            for (int note = 0; note < ScaleRecord::numNotes; ++note)
                if (scale.isNoteEnabled (note))
                    return { OnWriteScale, wire::makeScaleDump (n, scale.bytes) };

            return { OnWriteScale, wire::makeDeleteScale (n), deleteScaleCheck (n) };
        }

        void OnReceiveScale (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveScale);
            if (! reply.hasCode())
                return;

            auto& m = module();
            auto& scale = m.scales[m.scaleIndex];

            if (reply.code() == fn::error)
                return reply.finish (errorReply);

            if (reply.code() == fn::noData && reply.isShortReply())
            {
                std::memset (scale.bytes, 0, sizeof (scale.bytes)); // empty on the device
            }
            else if (reply.isDump (fn::scaleDump, ScaleRecord::size, m.scaleIndex))
            {
                reply.unpack (scale.bytes, ScaleRecord::size, true);
                markDataChanged();
            }
            else
            {
                return reply.finish (failedReply);
            }

            nextOrSuccess (reply, m.scaleIndex, numScales, requestScale);
        }

        void OnWriteScale (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteScale);
            if (takeShortAnswer (reply, Accepted::acknowledgeOnly))
                nextOrSuccess (reply, module().scaleIndex, numScales, sendScale);
        }

        //==============================================================================
        // Control mappings.

        Step requestControl (int n)
        {
            module().mappingIndex = n;
            return { OnReceiveControl, wire::makeControlMappingRequest (n) };
        }

        /** The editor form onto the kept device form, and its dump. */
        Step sendControl (int n)
        {
            auto& m = module();
            m.mappingIndex = n;
            data::convertControlMappingToDevice (m.mappings[n], m.deviceMappings[n]);
            return { OnWriteControl, wire::makeControlMappingDump (n, m.deviceMappings[n].bytes) };
        }

        void OnReceiveControl (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveControl);
            if (! reply.hasCode())
                return;
            if (reply.code() != fn::controlMappingDump)
                return reply.finish (errorReply);

            auto& m = module();
            if (! reply.isDump (fn::controlMappingDump, DeviceControlMapping::size, m.mappingIndex))
                return reply.finish (failedReply);

            auto& device = m.deviceMappings[m.mappingIndex];
            reply.unpack (device.bytes, DeviceControlMapping::size, true);
            data::convertControlMappingFromDevice (device, m.mappings[m.mappingIndex]);
            markDataChanged();

            nextOrSuccess (reply, m.mappingIndex, numControlMappings, requestControl);
        }

        void OnWriteControl (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteControl);
            if (takeShortAnswer (reply, Accepted::allButRefusal))
                nextOrSuccess (reply, module().mappingIndex, numControlMappings, sendControl);
        }

        //==============================================================================
        // Global data.

        void OnReceiveGlobal (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveGlobal);
            if (! reply.hasCode())
                return;
            if (reply.code() != fn::globalDump)
                return reply.finish (errorReply);
            if (! reply.isDump (fn::globalDump, DeviceGlobalBlock::size, std::nullopt))
                return reply.finish (failedReply);

            auto& m = module();
            reply.unpack (m.deviceGlobal->bytes, DeviceGlobalBlock::size, false);
            markDataChanged();
            data::convertGlobalFromDevice (*m.deviceGlobal, *m.globalParameters);
            reply.finish (success);
        }

        void OnWriteGlobal (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteGlobal);
            if (takeShortAnswer (reply, Accepted::acknowledgeOnly))
                reply.finish (success);
        }

        //==============================================================================
        // Starting transfers.

        struct Plan
        {
            State state;
            bool allMode;
            int index;
            const char* titleKey;
        };

        bool isWrite (State state)
        {
            return state == State::writeProjects || state == State::writeControlMappings || state == State::writeScales || state == State::writeGlobals;
        }

        /** Under the lock, with the plan's state and index set: the first message. */
        Step firstStep (const Plan& plan)
        {
            auto& m = module();

            switch (plan.state)
            {
                case State::receiveProjects: return requestProject (plan.index);
                case State::writeProjects: return sendProject (plan.index);
                case State::receiveScales: return requestScale (plan.index);
                case State::writeScales: return sendScale (plan.index);
                case State::receiveControlMappings: return requestControl (plan.index);
                case State::writeControlMappings: return sendControl (plan.index);
                case State::receiveGlobals: return { OnReceiveGlobal, wire::makeGlobalRequest() };
                case State::writeGlobals:
                    data::convertGlobalToDevice (*m.globalParameters, *m.deviceGlobal);
                    return { OnWriteGlobal, wire::makeGlobalDump (m.deviceGlobal->bytes) };
                case State::none: break;
            }

            return {};
        }

        void showError (const juce::String& text)
        {
            if (auto ui = module().userInterface)
                ui->showError (text);
        }

        int startTransfer (const Plan& plan)
        {
            auto& m = module();
            if (m.pending)
                return transferPending;

            if (isWrite (plan.state) && ! m.chainActive && ! confirmDeviceWrite())
                return started;

            // Closing waits for the port thread, which may be inside a handler
            // waiting for the lock: never close or open while holding it.
            wire::closePorts();

            if (const auto result = wire::openPorts(); result != wire::opened)
            {
                showError (getOpenErrorText (result));
                return result;
            }

            m.pending = true;

            {
                const std::lock_guard<std::mutex> guard (m.lock);
                m.state = plan.state;
                if (plan.state != State::receiveGlobals && plan.state != State::writeGlobals)
                    m.allMode = plan.allMode;

                switch (plan.state)
                {
                    case State::receiveProjects:
                    case State::writeProjects: m.projectIndex = plan.index; break;
                    case State::receiveScales:
                    case State::writeScales: m.scaleIndex = plan.index; break;
                    case State::receiveControlMappings:
                    case State::writeControlMappings: m.mappingIndex = plan.index; break;
                    case State::receiveGlobals:
                    case State::writeGlobals:
                    case State::none: break;
                }

                m.projects = data::getProjects();
                m.scales = data::getScales();
                m.mappings = data::getControlMappings();
                m.deviceMappings = data::getDeviceControlMappings();
                m.deviceGlobal = data::getDeviceGlobalBlock();
                m.globalParameters = data::getGlobalParameters();
            }

            if (auto ui = m.userInterface)
                m.progress = ui->openProgressWindow (TRANS (plan.titleKey));

            Message first;
            {
                const std::lock_guard<std::mutex> guard (m.lock);
                wire::clearReplyHandlers();
                auto step = firstStep (plan);
                m.active = true;
                first = step.message;
                expectLocked (std::move (step));
            }

            wire::send (first);
            return started;
        }

        constexpr const char* titleKeys[] = {
            "",
            "q2150_menu_communication_receive_all_projects",
            "q2150_menu_communication_write_all_projects",
            "q2150_menu_communication_receive_all_control_mappings",
            "q2150_menu_communication_write_all_control_mappings",
            "q2150_menu_communication_receive_all_scales",
            "q2150_menu_communication_write_all_scales",
            "q2150_menu_communication_receive_globals",
            "q2150_menu_communication_write_globals",
        };

        constexpr const char* singleTitleKeys[] = {
            "",
            "q2150_menu_communication_receive_current_project",
            "q2150_menu_communication_write_current_project",
            "q2150_menu_communication_receive_current_control_mapping",
            "q2150_menu_communication_write_current_control_mapping",
            "q2150_menu_communication_receive_current_scale",
            "q2150_menu_communication_write_current_scale",
            "q2150_menu_communication_receive_globals",
            "q2150_menu_communication_write_globals",
        };

        int startAll (State state)
        {
            return startTransfer ({ state, true, 0, titleKeys[static_cast<int> (state)] });
        }

        int startOne (State state, int index)
        {
            return startTransfer ({ state, false, index, singleTitleKeys[static_cast<int> (state)] });
        }

        bool inRange (int index, int count) { return index >= 0 && index < count; }

        /** A phase of a chain that could not start ends the chain. */
        int startChainPhase (int result)
        {
            if (result != started)
                module().chainActive = false;
            return result;
        }
    }

    //==============================================================================
    void initialise()
    {
        wire::initialise();
        module().watchdog.start (onTimeout);
    }

    void shutdown()
    {
        auto& m = module();
        {
            const std::lock_guard<std::mutex> guard (m.lock);
            m.active = false;
            m.expected = nullptr;
            m.exchange = {};
        }

        // A reply being handled is waited for when the listener goes, a
        // time-out being handled when the watchdog stops; only then can no
        // callback be running.
        wire::shutdown();
        m.watchdog.stop();

        {
            const std::lock_guard<std::mutex> guard (m.lock);
            m.completionCallback = nullptr;
        }

        m.progress.reset();
        m.pending = false;
        m.chainActive = false;
    }

    void setFinishedCallback (std::function<void (int)> callback)
    {
        auto& m = module();
        const std::lock_guard<std::mutex> guard (m.lock);
        m.completionCallback = std::move (callback);
    }

    void setUserInterface (std::shared_ptr<UserInterface> userInterface)
    {
        module().userInterface = std::move (userInterface);
    }

    void closePorts()
    {
        wire::closePorts();
    }

    //==============================================================================
    int receiveAll()
    {
        auto& m = module();
        if (m.pending)
            return transferPending;

        m.chainActive = true;
        return startChainPhase (startAll (State::receiveProjects));
    }

    int writeAll()
    {
        auto& m = module();
        if (m.pending)
            return transferPending;

        // Asked once for the whole chain, whatever the chain was doing.
        if (! confirmDeviceWrite())
            return started;

        m.chainActive = true;
        return startChainPhase (startAll (State::writeProjects));
    }

    int receiveAllProjects() { return startAll (State::receiveProjects); }
    int writeAllProjects() { return startAll (State::writeProjects); }
    int receiveAllScales() { return startAll (State::receiveScales); }
    int writeAllScales() { return startAll (State::writeScales); }
    int receiveAllControlMappings() { return startAll (State::receiveControlMappings); }
    int writeAllControlMappings() { return startAll (State::writeControlMappings); }

    // A slot outside the device's range is nothing to do.
    int receiveProject (int n) { return inRange (n, numProjects) ? startOne (State::receiveProjects, n) : started; }
    int writeProject (int n) { return inRange (n, numProjects) ? startOne (State::writeProjects, n) : started; }
    int receiveScale (int n) { return inRange (n, numScales) ? startOne (State::receiveScales, n) : started; }
    int writeScale (int n) { return inRange (n, numScales) ? startOne (State::writeScales, n) : started; }

    int receiveControlMapping (int n)
    {
        return inRange (n, numControlMappings) ? startOne (State::receiveControlMappings, n) : started;
    }

    int writeControlMapping (int n)
    {
        return inRange (n, numControlMappings) ? startOne (State::writeControlMappings, n) : started;
    }

    int receiveGlobals() { return startOne (State::receiveGlobals, 0); }
    int writeGlobals() { return startOne (State::writeGlobals, 0); }

    int continueChain()
    {
        auto& m = module();
        if (! m.chainActive)
            return started;

        switch (getState())
        {
            case State::receiveProjects: return startChainPhase (startAll (State::receiveScales));
            case State::writeProjects: return startChainPhase (startAll (State::writeScales));
            case State::receiveScales: return startChainPhase (startAll (State::receiveControlMappings));
            case State::writeScales: return startChainPhase (startAll (State::writeControlMappings));
            case State::receiveControlMappings: return startChainPhase (startOne (State::receiveGlobals, 0));
            case State::writeControlMappings: return startChainPhase (startOne (State::writeGlobals, 0));
            case State::receiveGlobals:
            case State::writeGlobals: m.chainActive = false; return started;
            case State::none: break;
        }
        return started;
    }

    void cancelChain() { module().chainActive = false; }
    bool isChainActive() { return module().chainActive; }

    bool confirmDeviceWrite()
    {
        // Without the preferences the warning is on, as it is by default.
        if (const auto* preferences = PreferencesData::peek(); preferences != nullptr && ! preferences->getWarningBeforeWriting())
            return true;

        const auto ui = module().userInterface;
        return ui != nullptr && ui->confirmDeviceWrite();
    }

    //==============================================================================
    void handleTransferEnded (int code)
    {
        if (code != success)
            cancelChain();

        // Quiet first: the box runs a nested message loop, and nothing may
        // reach a handler or the device while it is up.
        wire::clearReplyHandlers();
        wire::closePorts();

        if (code != success)
            showError (TRANS (code == timedOut ? "midi_timeout" : "midi_unknown_error"));
    }

    void handleTransferFinished()
    {
        auto& m = module();
        m.progress.reset();
        m.pending = false;
    }

    bool isTransferPending() { return module().pending; }

    State getState()
    {
        auto& m = module();
        const std::lock_guard<std::mutex> guard (m.lock);
        return m.state;
    }

    Progress getProgress()
    {
        auto& m = module();
        const std::lock_guard<std::mutex> guard (m.lock);

        if (! m.allMode)
            return {};

        switch (m.state)
        {
            case State::receiveProjects:
            case State::writeProjects: return { m.projectIndex, numProjects };
            case State::receiveControlMappings:
            case State::writeControlMappings: return { m.mappingIndex, numControlMappings };
            case State::receiveScales:
            case State::writeScales: return { m.scaleIndex, numScales };
            case State::receiveGlobals:
            case State::writeGlobals:
            case State::none: break;
        }
        return {};
    }

    juce::String getOpenErrorText (int openResult)
    {
        switch (openResult)
        {
            case wire::noInputName: return TRANS ("midi_no_input_device_specified");
            case wire::noOutputName: return TRANS ("midi_no_output_device_specified");
            case wire::openFailed: return TRANS ("midi_open_failed");
            default: return TRANS ("midi_unknown_error");
        }
    }

    void setTimeScaleForTesting (double scale)
    {
        module().timeScale = scale > 0.0 ? scale : 1.0;
    }

    void setResendingForTesting (int silenceMilliseconds, int resends)
    {
        module().silenceMilliseconds = silenceMilliseconds > 0 ? silenceMilliseconds : replySilenceMilliseconds;
        module().resendLimit = resends >= 0 ? resends : maxResends;
    }

    platform::DebugCounters<ReplyCounter>& getReplyCounters()
    {
        return module().counters;
    }
}
