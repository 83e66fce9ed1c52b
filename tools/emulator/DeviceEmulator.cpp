/*
 * Turns each incoming message into the device's replies. handleMessage applies the per-message
 * faults around answer, which offers the message to the handlers in order and then applies the
 * reply faults. The constructor picks handlers and memory from the model, and changeSettings keeps
 * that memory unless the model changes. Presence, the counts and held-back late replies are shared
 * between these methods.
 */
#include "DeviceEmulator.h"

#include "ControllerMemory.h"
#include "ControllerProtocol.h"
#include "IdentityResponder.h"
#include "ScanResponder.h"
#include "StepSequencerFile.h"
#include "StepSequencerMemory.h"
#include "StepSequencerProtocol.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace emulator
{

    namespace
    {
        bool isController (const ModelInfo& model)
        {
            return model.generation == ProtocolGeneration::first || model.generation == ProtocolGeneration::second;
        }
    } // namespace

    DeviceEmulator::DeviceEmulator (DeviceSettings settings)
        : context (std::move (settings)),
          replyFaults (context.getSettings().faults)
    {
        // Every model answers the scan.
        handlers.push_back (std::make_unique<ScanResponder>());

        if (isController (context.getSettings().model))
        {
            handlers.push_back (std::make_unique<IdentityResponder>());
            handlers.push_back (std::make_unique<ControllerProtocol>());
        }

        // Runs for every model, before the step sequencer's own reset and file load.
        resetControllerMemory (context.getMemory(), context.getSettings().model);

        if (context.getSettings().model.generation == ProtocolGeneration::stepSequencer)
        {
            handlers.push_back (std::make_unique<StepSequencerProtocol>());
            stepSequencer::resetMemory (context.getMemory());

            if (const auto& file = context.getSettings().memoryFile; ! file.empty())
                if (auto error = stepSequencer::loadWholeDeviceFile (file, context.getMemory()); ! error.empty())
                    throw std::runtime_error (error);
        }

        // A disconnect count of 0 makes the device absent from the start; -1 never disconnects,
        // because answer counts down only for limits of zero or more.
        present = context.getSettings().faults.disconnectAfter != 0;
    }

    // For another model the new emulator is built before the assignment, so a memory file that
    // fails to load throws and leaves this device unchanged.
    void DeviceEmulator::changeSettings (DeviceSettings newSettings)
    {
        // Another model needs other handlers and other memory: a new device.
        if (newSettings.model.code != context.getSettings().model.code)
        {
            *this = DeviceEmulator (std::move (newSettings));
            return;
        }

        // The same model keeps its memory, while the counters, held late replies and presence
        // start over.
        context.setSettings (std::move (newSettings));
        replyFaults = ReplyFaults (context.getSettings().faults);
        recognisedRequests = 0;
        receivedMessages = 0;
        lateReplies.clear();
        present = context.getSettings().faults.disconnectAfter != 0;
    }

    bool DeviceEmulator::shouldClosePorts() const noexcept
    {
        return ! present && context.getSettings().faults.disconnectKind == DisconnectKind::portGone;
    }

    std::vector<MidiMessage> DeviceEmulator::handleMessage (const MidiMessage& message)
    {
        if (! present || message.empty())
            return {};

        const auto& faults = context.getSettings().faults;
        // Every non-empty message that arrives while present is counted, a lost one included, so
        // each fault number names an arrival, counted from 1.
        const int number = ++receivedMessages;
        if (number == faults.loseRequestAt)
            return {};

        // Replies held back by the late-reply fault go out before this message's own; a lost
        // message above leaves them waiting.
        auto replies = std::exchange (lateReplies, {});
        auto answers = answer (message);

        // Removes the middle half of each reply: a 20-byte reply keeps bytes 0-4 and 15-19.
        if (number == faults.cutReplyAt)
            for (auto& reply : answers)
                reply.erase (reply.begin() + static_cast<std::ptrdiff_t> (reply.size() / 4),
                             reply.begin() + static_cast<std::ptrdiff_t> (reply.size() * 3 / 4));

        // Held replies wait for the next message. Dropped replies are discarded, though earlier
        // late ones still go out.
        if (number == faults.lateReplyAt)
            lateReplies = std::move (answers);
        else if (number != faults.dropReplyAt)
            replies.insert (replies.end(), std::make_move_iterator (answers.begin()), std::make_move_iterator (answers.end()));

        return replies;
    }

    std::vector<MidiMessage> DeviceEmulator::answer (const MidiMessage& message)
    {
        std::vector<MidiMessage> replies;
        bool recognised = false;

        // The first handler that recognises the message answers it, and the scan responder comes
        // first.
        for (auto& handler : handlers)
            if ((recognised = handler->handle (message, context, replies)))
                break;

        if (! recognised && context.getSettings().loopback)
        {
            replies.push_back (message);
            recognised = true;
        }

        if (! recognised)
            return {};

        ++recognisedRequests;

        const auto limit = context.getSettings().faults.disconnectAfter;

        // With a limit of 3 the third recognised request is still answered, and the device is gone
        // after it.
        if (limit >= 0 && recognisedRequests >= limit)
            present = false;

        return replyFaults.apply (std::move (replies));
    }

} // namespace emulator
