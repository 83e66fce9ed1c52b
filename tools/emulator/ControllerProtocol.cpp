/*
 * Answers controller SysEx frames for one emulated device. handle parses a frame and drops frames
 * for another family, channel or function. It then refuses the frame, stores a dump, or passes a
 * request to answerRequest. ReplyBuilder picks the generation's frame format and cuts dumps for
 * the dropped-bytes fault. Dumps travel in and out through the edit buffer, while writes and scene
 * changes copy between the edit buffer and the stored scenes.
 */
#include "ControllerProtocol.h"

#include "ControllerMemory.h"
#include "SevenBitPacking.h"

#include <algorithm>

namespace emulator
{

    namespace
    {

        namespace fn = controllerFunction;

        /** Builds the device's replies in the frames of its generation, with the
    family it reports and its member code as the sub byte. */
        class ReplyBuilder
        {
        public:
            explicit ReplyBuilder (const DeviceContext& deviceContext) : device (deviceContext) {}

            MidiMessage shortReply (std::uint8_t function) const
            {
                return make (FrameMarker::shortReply, function, {});
            }

            MidiMessage modeReply (int mode) const
            {
                // Masked to seven bits so the byte stays valid SysEx data: a mode of 130 would go
                // out as 2, though validated settings keep it within 0-127.
                return make (FrameMarker::shortReply, fn::modeReply, { static_cast<std::uint8_t> (mode & 0x7f) });
            }

            MidiMessage dump (std::uint8_t function, const DeviceMemory::Block& raw) const
            {
                // The block is packed into 7-bit data before framing, so the frame's body is
                // longer than the block.
                auto frame = make (FrameMarker::dump, function, packSevenBit (raw));

                // A transfer cut short: the frame keeps its length field and its F7.
                const auto dropped = static_cast<std::size_t> (std::max (0, device.getSettings().faults.dumpBytesDropped));
                // At most every byte but the first and the last can go, so even a huge drop count
                // leaves a two-byte frame; a negative count was clamped to zero above.
                const auto removable = frame.size() > 2 ? frame.size() - 2 : 0;
                const auto cut = std::min (dropped, removable);
                // Erases the bytes just before the last one: a 20-byte frame with 5 dropped loses
                // bytes 14 to 18 and keeps 15 bytes plus its end.
                frame.erase (frame.end() - 1 - static_cast<std::ptrdiff_t> (cut), frame.end() - 1);
                return frame;
            }

        private:
            MidiMessage make (FrameMarker marker, std::uint8_t function, const std::vector<std::uint8_t>& body) const
            {
                const auto& settings = device.getSettings();

                // Only first-generation frames carry the member code and the marker.
                if (settings.model.generation == ProtocolGeneration::second)
                    return makeSecondGenerationFrame (settings.channel, device.getReportedFamilyId(), function, body);

                return makeFirstGenerationFrame (settings.channel, device.getReportedFamilyId(), settings.memberCode,
                                                 marker, function, body);
            }

            const DeviceContext& device;
        };

        bool isRequestFunction (std::uint8_t function)
        {
            return function == fn::globalDumpRequest || function == fn::sceneDumpRequest || function == fn::writeRequest
                || function == fn::modeRequest || function == fn::sceneChange;
        }

        /** The one model whose touch pad the editor calibrates. */
        bool calibratesTouchPad (const ModelInfo& model)
        {
            return model.code == "Q2110";
        }

        /** A calibration step the calibration-silence fault leaves without
    an answer (and without an effect). */
        bool isUnansweredCalibrationStep (const ControllerFrame& frame, const FaultSettings& faults)
        {
            return frame.function == fn::calibrationStep && frame.body.size() == 2 && frame.body[0] == 0x01
                && frame.body[1] == faults.calibrationUnansweredStep;
        }

        bool isDumpFunction (std::uint8_t function)
        {
            return function == fn::sceneDump || function == fn::globalDump;
        }

        /** Whether the frame is one the device acts on: a request or a dump, in the
    form of the generation. */
        bool isForDevice (const ControllerFrame& frame, const ModelInfo& model)
        {
            // Second-generation frames are accepted on their function alone, and the calibration
            // step only for the model that calibrates; first-generation frames must also carry the
            // marker that matches their kind.
            const auto generation = model.generation;
            if (generation == ProtocolGeneration::second)
                return isRequestFunction (frame.function) || isDumpFunction (frame.function)
                    || (frame.function == fn::calibrationStep && calibratesTouchPad (model));

            return (frame.marker == FrameMarker::request && isRequestFunction (frame.function))
                || (frame.marker == FrameMarker::dump && isDumpFunction (frame.function));
        }

        MidiMessage storeDump (const ControllerFrame& frame, DeviceMemory& memory, const ModelInfo& model,
                               const ReplyBuilder& reply)
        {
            const bool isScene = frame.function == fn::sceneDump;
            // A size of zero or less means the model has no such data, so the dump is refused.
            const auto size = isScene ? model.sceneSize : model.globalSize;

            if (size <= 0 || ! frame.lengthMatches)
                return reply.shortReply (fn::negativeAcknowledge);

            // An empty result counts as data that could not be unpacked to that size.
            auto raw = unpackSevenBit (frame.body, size);

            if (raw.empty())
                return reply.shortReply (fn::negativeAcknowledge);

            // A scene dump only replaces the edit buffer; it reaches a stored scene only through a
            // later write request.
            memory.setBlock (isScene ? controllerBlocks::editBuffer : controllerBlocks::global, std::move (raw));
            return reply.shortReply (fn::acknowledge);
        }

        MidiMessage answerRequest (const ControllerFrame& frame, DeviceContext& device, const ReplyBuilder& reply)
        {
            const auto& settings = device.getSettings();
            const auto& model = settings.model;
            auto& memory = device.getMemory();
            // The first body byte is the scene number; with no body it becomes -1, which fails
            // every range check below.
            const int argument = frame.body.empty() ? -1 : frame.body.front();

            switch (frame.function)
            {
                case fn::globalDumpRequest:
                    if (const auto* global = memory.findBlock (controllerBlocks::global))
                        return reply.dump (fn::globalDump, *global);

                    return reply.shortReply (fn::negativeAcknowledge);

                case fn::sceneDumpRequest:
                    if (const auto* editBuffer = memory.findBlock (controllerBlocks::editBuffer))
                        return reply.dump (fn::sceneDump, *editBuffer);

                    return reply.shortReply (fn::negativeAcknowledge);

                case fn::writeRequest:
                {
                    const auto* editBuffer = memory.findBlock (controllerBlocks::editBuffer);

                    // Write 5 on a model with four scenes fails here, as does any write under the
                    // fault or with no edit buffer.
                    if (settings.faults.writeError || argument < 0 || argument >= model.sceneCount || editBuffer == nullptr)
                        return reply.shortReply (fn::writeError);

                    memory.setBlock (controllerBlocks::scene (argument), *editBuffer);
                    return reply.shortReply (fn::writeComplete);
                }

                case fn::modeRequest:
                    return reply.modeReply (settings.mode);

                case fn::calibrationStep:
                {
                    const auto& body = frame.body;
                    if (body.size() != 2 || body[0] != 0x01)
                        return reply.shortReply (fn::negativeAcknowledge);

                    const auto step = static_cast<std::uint8_t> (body[1]);
                    // The refusal fault NAKs one chosen step, which is then neither noted nor
                    // kept.
                    if (step == settings.faults.calibrationRefusedStep)
                        return reply.shortReply (fn::negativeAcknowledge);

                    device.addNote ("calibration step " + std::to_string (step));
                    // Starts from a copy of the steps kept so far, or an empty block for the first
                    // one, so each accepted step is appended in arrival order.
                    auto steps = memory.findBlock (controllerBlocks::calibrationSteps) != nullptr
                        ? *memory.findBlock (controllerBlocks::calibrationSteps)
                        : DeviceMemory::Block {};
                    steps.push_back (step);
                    memory.setBlock (controllerBlocks::calibrationSteps, std::move (steps));
                    return reply.shortReply (fn::acknowledge);
                }

                case fn::sceneChange:
                {
                    const auto* scene = argument >= 0 && argument < model.sceneCount
                        ? memory.findBlock (controllerBlocks::scene (argument))
                        : nullptr;

                    if (scene == nullptr)
                        return reply.shortReply (fn::negativeAcknowledge);

                    // The edit buffer gets a copy, so later dumps into it leave the stored scene
                    // alone until it is written back.
                    memory.setBlock (controllerBlocks::editBuffer, *scene);
                    memory.setCurrentScene (argument);
                    return reply.shortReply (fn::acknowledge);
                }

                default:
                    return reply.shortReply (fn::negativeAcknowledge);
            }
        }

    } // namespace

    // False lets the caller try its next handler: the frame did not parse, or names another family
    // or channel, or carries a function this device does not act on. True means recognised, even
    // when no reply is sent.
    bool ControllerProtocol::handle (const MidiMessage& request, DeviceContext& device,
                                     std::vector<MidiMessage>& replies)
    {
        const auto& settings = device.getSettings();
        const auto generation = settings.model.generation;
        const auto frame = parseControllerFrame (request, generation);

        if (! frame.has_value() || frame->familyId != settings.model.familyId || frame->channel != settings.channel
            || ! isForDevice (*frame, settings.model))
            return false;

        const ReplyBuilder reply (device);

        // The refusal fault comes first, so it covers dumps too. storeDump does its own length
        // check, other frames with a mismatched length are NAKed here, and an unanswered
        // calibration step returns true with no reply.
        if (device.shouldRefuseRequests())
            replies.push_back (reply.shortReply (fn::negativeAcknowledge));
        else if (isDumpFunction (frame->function))
            replies.push_back (storeDump (*frame, device.getMemory(), settings.model, reply));
        else if (! frame->lengthMatches)
            replies.push_back (reply.shortReply (fn::negativeAcknowledge));
        else if (isUnansweredCalibrationStep (*frame, settings.faults))
            return true;
        else
            replies.push_back (answerRequest (*frame, device, reply));

        return true;
    }

} // namespace emulator
