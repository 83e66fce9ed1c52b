#include "sequencer/transfer/DeviceCommunicator.h"

#include "core/preferences/PreferencesData.h"
#include "midi/SysEx7Bit.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/ControlMappings.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/transfer/MidiCommunication.h"
#include "sequencer/transfer/ReplyWatchdog.h"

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

        /** Everything the communicator keeps from program start to end. */
        struct Module
        {
            // The handlers, the time-out and the start of a transfer take this.
            std::mutex lock;

            bool active = false; // a transfer waits for its completion code
            // Every reply awaited, in every transfer, gets the next number; a
            // time-out names the wait it ended, so it cannot end a later wait
            // of the same transfer or a transfer that came after.
            std::uint64_t waitNumber = 0;
            SysExHandler expected = nullptr; // the handler of the reply awaited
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

            ReplyWatchdog watchdog;
        };

        Module& module()
        {
            static Module instance;
            return instance;
        }

        ReplyWatchdog::Clock::duration replyTimeout()
        {
            const auto milliseconds = replyTimeoutMilliseconds * module().timeScale.load();
            return std::chrono::duration_cast<ReplyWatchdog::Clock::duration> (
                std::chrono::duration<double, std::milli> (milliseconds));
        }

        void markDataChanged()
        {
            if (auto* host = ApplicationHost::peekInstance())
                host->setChanged (true);
        }

        /** Under the lock: the transfer is over; the callback to call once the
            lock is released. */
        std::function<void (int)> finishLocked()
        {
            auto& m = module();
            m.active = false;
            m.expected = nullptr;
            wire::clearReplyHandlers();
            m.watchdog.disarm();
            return m.completionCallback;
        }

        /** Under the lock: the next reply goes to `handler`, within the
            time-out from now. The caller sends the message after unlocking. */
        void expectLocked (SysExHandler handler)
        {
            auto& m = module();
            m.expected = handler;
            wire::setSysExHandler (handler);
            m.watchdog.arm (++m.waitNumber, replyTimeout());
        }

        void onTimeout (std::uint64_t wait)
        {
            std::function<void (int)> callback;
            {
                auto& m = module();
                const std::lock_guard<std::mutex> guard (m.lock);
                if (! m.active || wait != m.waitNumber)
                    return;
                callback = finishLocked();
            }

            if (callback)
                callback (timedOut);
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
            (not even the watchdog's deadline).
        */
        class Reply
        {
        public:
            Reply (const CVWBMidiMessage& message, SysExHandler self)
                : guard (module().lock),
                  bytes (message.GetData (0)),
                  length (static_cast<int> (message.length))
            {
                const auto& m = module();
                current = m.active && m.expected == self && wire::hasFrameHead (bytes, length);
            }

            ~Reply()
            {
                guard.unlock();

                if (next.has_value())
                    wire::send (*next);

                if (completion.has_value() && callback)
                    callback (*completion);
            }

            Reply (const Reply&) = delete;
            Reply& operator= (const Reply&) = delete;

            bool isCurrent() const noexcept { return current; }

            /** The head and F7 without a reply code. */
            bool isTooShort() const noexcept { return length <= wire::frameHeadSize + 1; }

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

            void expect (SysExHandler handler, Message message)
            {
                expectLocked (handler);
                next = std::move (message);
            }

            void finish (int code)
            {
                callback = finishLocked();
                completion = code;
            }

        private:
            std::unique_lock<std::mutex> guard;
            const wire::Byte* bytes;
            int length;
            bool current = false;
            std::optional<Message> next;
            std::optional<int> completion;
            std::function<void (int)> callback;
        };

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

        /** The first message of a transfer and the handler of its reply. */
        struct Step
        {
            SysExHandler handler = nullptr;
            Message message;
        };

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

        void finalizeStep (Reply& reply)
        {
            reply.expect (OnReceiveFinalize, wire::makeFinalize());
        }

        void OnReceiveProject (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveProject);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);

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

        void OnReceiveMelodyPattern (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveMelodyPattern);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (reply.code() == fn::error)
                return reply.finish (errorReply);

            auto& m = module();
            auto& project = currentProject();
            const int index = m.melodyTrack * 16 + m.melodyPattern;

            if (reply.code() == fn::noData || reply.code() == fn::patternAbsent)
            {
                if (! reply.isShortReply())
                    return reply.finish (failedReply);
                melodyFlag (project, index) = 0; // the stored pattern stays
            }
            else if (reply.isDump (fn::melodyPatternDump, ProjectRecord::melodyPatternSize,
                                   wire::melodyIndex (m.melodyTrack, m.melodyPattern)))
            {
                reply.unpack (project.bytes + ProjectRecord::melodyPatternOffset (index), ProjectRecord::melodyPatternSize, true);
                melodyFlag (project, index) = 1;
            }
            else
            {
                return reply.finish (failedReply);
            }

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
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (reply.code() == fn::error)
                return reply.finish (errorReply);

            auto& m = module();
            auto& project = currentProject();

            if (reply.code() == fn::noData || reply.code() == fn::patternAbsent)
            {
                if (! reply.isShortReply())
                    return reply.finish (failedReply);
                rhythmFlag (project, m.rhythmPattern) = 0;
            }
            else if (reply.isDump (fn::rhythmPatternDump, ProjectRecord::rhythmPatternSize, m.rhythmPattern & 0x0F))
            {
                reply.unpack (project.bytes + ProjectRecord::rhythmPatternOffset (m.rhythmPattern),
                              ProjectRecord::rhythmPatternSize, true);
                rhythmFlag (project, m.rhythmPattern) = 1;
            }
            else
            {
                return reply.finish (failedReply);
            }

            if (++m.rhythmPattern > 15)
                return finalizeStep (reply);

            reply.expect (OnReceiveRhythmPattern, wire::makeRhythmPatternRequest (m.rhythmPattern));
        }

        void OnReceiveFinalize (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveFinalize);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (reply.code() == fn::error)
                return reply.finish (errorReply);

            auto& m = module();
            if (m.allMode && ++m.projectIndex < numProjects)
                return reply.expect (OnReceiveProject, wire::makeProjectRequest (m.projectIndex));

            reply.finish (success);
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

        /** Under the lock: the dump or the delete of project n. */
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
            return { OnWriteProject, wire::makeDeleteProject (n) };
        }

        void expectStep (Reply& reply, Step step)
        {
            reply.expect (step.handler, std::move (step.message));
        }

        /** After the melody patterns: the first present rhythm pattern, else the finalize message. */
        void rhythmOrFinalize (Reply& reply)
        {
            auto& m = module();
            auto& project = currentProject();

            if (const auto rhythm = findNextRhythmPattern (project, 0))
            {
                m.rhythmPattern = *rhythm;
                return reply.expect (OnWriteRhythmPattern,
                                     wire::makeRhythmPatternDump (*rhythm, project.bytes + ProjectRecord::rhythmPatternOffset (*rhythm)));
            }

            reply.expect (OnWriteFinalize, wire::makeFinalize());
        }

        /** The next present melody pattern from (track, pattern), else as rhythmOrFinalize. */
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

            rhythmOrFinalize (reply);
        }

        /** A write is refused by an error reply, or by "no data". */
        bool isWriteRefusal (const Reply& reply)
        {
            return reply.code() == fn::error || reply.code() == fn::noData;
        }

        void OnWriteProject (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteProject);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (isWriteRefusal (reply))
                return reply.finish (errorReply);

            auto& m = module();
            if (m.projectDeleted)
            {
                if (m.allMode && ++m.projectIndex < numProjects)
                    return expectStep (reply, sendProject (m.projectIndex));

                return reply.finish (success);
            }

            melodyFrom (reply, 0, 0);
        }

        void OnWriteMelodyPattern (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteMelodyPattern);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (isWriteRefusal (reply))
                return reply.finish (errorReply);

            auto& m = module();
            int track = m.melodyTrack;
            int pattern = m.melodyPattern + 1;
            if (pattern > 15)
            {
                pattern = 0;
                ++track;
            }

            melodyFrom (reply, track, pattern);
        }

        void OnWriteRhythmPattern (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteRhythmPattern);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (reply.code() != fn::acknowledge)
                return reply.finish (errorReply);

            auto& m = module();
            auto& project = currentProject();

            if (const auto rhythm = findNextRhythmPattern (project, m.rhythmPattern + 1))
            {
                m.rhythmPattern = *rhythm;
                return reply.expect (OnWriteRhythmPattern,
                                     wire::makeRhythmPatternDump (*rhythm, project.bytes + ProjectRecord::rhythmPatternOffset (*rhythm)));
            }

            reply.expect (OnWriteFinalize, wire::makeFinalize());
        }

        void OnWriteFinalize (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteFinalize);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (isWriteRefusal (reply))
                return reply.finish (errorReply);

            auto& m = module();
            if (m.allMode && ++m.projectIndex < numProjects)
                return expectStep (reply, sendProject (m.projectIndex));

            reply.finish (success);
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

            return { OnWriteScale, wire::makeDeleteScale (n) };
        }

        void OnReceiveScale (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveScale);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);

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

            if (m.allMode && ++m.scaleIndex < numScales)
                return expectStep (reply, requestScale (m.scaleIndex));

            reply.finish (success);
        }

        void OnWriteScale (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteScale);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (reply.code() != fn::acknowledge)
                return reply.finish (errorReply);

            auto& m = module();
            if (m.allMode && ++m.scaleIndex < numScales)
                return expectStep (reply, sendScale (m.scaleIndex));

            reply.finish (success);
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
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (reply.code() != fn::controlMappingDump)
                return reply.finish (errorReply);

            auto& m = module();
            if (! reply.isDump (fn::controlMappingDump, DeviceControlMapping::size, m.mappingIndex))
                return reply.finish (failedReply);

            auto& device = m.deviceMappings[m.mappingIndex];
            reply.unpack (device.bytes, DeviceControlMapping::size, true);
            data::convertControlMappingFromDevice (device, m.mappings[m.mappingIndex]);
            markDataChanged();

            if (m.allMode && ++m.mappingIndex < numControlMappings)
                return expectStep (reply, requestControl (m.mappingIndex));

            reply.finish (success);
        }

        void OnWriteControl (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnWriteControl);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (isWriteRefusal (reply))
                return reply.finish (errorReply);

            auto& m = module();
            if (m.allMode && ++m.mappingIndex < numControlMappings)
                return expectStep (reply, sendControl (m.mappingIndex));

            reply.finish (success);
        }

        //==============================================================================
        // Global data.

        void OnReceiveGlobal (const CVWBMidiMessage& message)
        {
            Reply reply (message, OnReceiveGlobal);
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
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
            if (! reply.isCurrent())
                return;
            if (reply.isTooShort())
                return reply.finish (failedReply);
            if (! reply.isShortReply())
                return reply.finish (failedReply);
            if (reply.code() != fn::acknowledge)
                return reply.finish (errorReply);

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
                case State::receiveProjects:
                    m.projectIndex = plan.index;
                    return { OnReceiveProject, wire::makeProjectRequest (plan.index) };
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
                expectLocked (step.handler);
                first = std::move (step.message);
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
        {
            cancelChain();
            showError (TRANS (code == timedOut ? "midi_timeout" : "midi_unknown_error"));
        }

        wire::closePorts();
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
}
