/*
 * Implements the device exchanges on top of the reply handoff. PlavionDeviceCommand::execute runs
 * the steps a subclass gives in runSteps, then that subclass's commit, and maps every throw to 1.
 * Each step stores a phase and sends one request through sendAndAwaitReply. OnSysExMessage, on the
 * port thread, parses each reply and, while a wait is open, hands it to the identity verdict or to
 * the phase handler the subclass installed in its constructor. The receive commands' commit moves
 * the received bytes into the program's data on the message thread, the scene ones as one undo
 * transaction.
 */
#include "midi/commands/DeviceCommands.h"

#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/roles/ModelInformation.h"
#include "core/undo/MessageThreadCall.h"
#include "core/undo/UndoActions.h"
#include "midi/CVWBMidi.h"
#include "midi/SysEx7Bit.h"

#include <type_traits>

namespace sysex = plavion::sysex;

namespace
{
    // The numbers overlap (2 and 3 each have two meanings), but no single command awaits both
    // meanings of one number: the global receive uses 2 only as a dump, and the scene commands use
    // 2 as acknowledge and 3 as either scene dump or write result.
    constexpr int acknowledgePhase = 2;
    constexpr int globalDumpPhase = 2;
    constexpr int sceneDumpPhase = 3;
    constexpr int writePhase = 3;

    juce::String text (const char* key)
    {
        return getLocalizedString (key);
    }

    template <typename Communicator>
    constexpr bool isFirstGeneration = std::is_same_v<Communicator, StandardPlavionMidiCommunicator>;
}

//==============================================================================
template <typename Communicator>
PlavionDeviceCommand<Communicator>::PlavionDeviceCommand (CVWBMidi* portToUse, int familyId, int subId)
    : ConnectionCommandBase (portToUse),
      communicator (portToUse, familyId, subId),
      tap (portToUse, [this] (CVWBMidi* sender, const CVWBMidiMessage& message) { OnSysExMessage (sender, message); })
{
}

template <typename Communicator>
PlavionDeviceCommand<Communicator>::~PlavionDeviceCommand()
{
    stopListening();
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::stopListening()
{
    tap.detach();
}

template <typename Communicator>
int PlavionDeviceCommand<Communicator>::execute()
{
    // When canRun refuses, 1 comes back before any status text is set or any request is sent.
    if (! canRun())
        return 1;

    return resultOf ([this] {
        // The name completes both text keys, "Connection_Processing_" at the start and
        // "Connection_Success_" at the end.
        const juce::String operation (getOperationName());
        setProgress (0);
        setStatusMessage (getLocalizedString ("Connection_Processing_" + operation));

        // runSteps gives false only from forEachScene with no scenes; the result is then 1 with
        // the processing text still shown. Failed steps throw instead.
        if (! runSteps())
            return 1;

        // A dialog that is going away asked us to stop: store nothing.
        if (isThreadStopRequested() || ! commit())
            throw connectionFailed;

        // Progress reaches 100 only after commit has stored the data.
        setProgress (100);
        setStatusMessage (getLocalizedString ("Connection_Success_" + operation));
        pauseAfterSuccess();
        return 0;
    });
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::runStep (int stepPhase, const std::function<bool()>& send)
{
    // The phase goes in before the wait opens: a handler that sees the new
    // wait also sees the phase it belongs to.
    phase.store (stepPhase);
    sendAndAwaitReply (send);
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::identityStep()
{
    runStep (identityPhase, [this] { return communicator.sendIdentityRequest(); });
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::sceneChangeStep (int scene)
{
    // Masking keeps the number within a 7-bit data byte: scene 5 stays 5, scene 130 becomes 2. The
    // controller answers a scene change with an acknowledge or a negative acknowledge.
    runStep (acknowledgePhase, [this, scene] { return communicator.sendSceneChange (scene & 0x7F, channel.load()); });
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::sceneDumpStep()
{
    // Asks for the current scene, so the receive commands select the scene with sceneChangeStep
    // before this step.
    runStep (sceneDumpPhase, [this] { return communicator.sendCurrentSceneDumpRequest (channel.load()); });
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::writeSceneSteps (const SceneData* scene, int sceneNumber)
{
    // The dump must be acknowledged, then a fresh identity reply must come, before the write
    // request goes out; any step that is not accepted throws, so no write follows a refused dump.
    runStep (acknowledgePhase, [this, scene] { return communicator.sendSceneDataDump (scene, channel.load()); });
    identityStep();
    runStep (writePhase, [this, sceneNumber] { return communicator.sendWriteSceneRequest (sceneNumber & 0x7F, channel.load()); });
}

template <typename Communicator>
bool PlavionDeviceCommand<Communicator>::forEachScene (int count, std::atomic<int>& index,
                                                       const std::function<void (int scene)>& steps)
{
    if (count <= 0)
        return false;

    // Integer division: 3 scenes give 33, so progress reads 33, 66 and 99; 128 scenes give 0, so
    // progress stays 0 until execute sets 100.
    const int step = 100 / count;
    int sum = 0;

    for (int i = 0; i < count; ++i)
    {
        // The index is stored before the steps run, so the port-thread handler writes a scene dump
        // into the slot of the scene being fetched.
        index.store (i);
        steps (i);
        sum += step;
        setProgress (sum);
    }

    // After the last scene, scene 0 is selected with an acknowledged change.
    sceneChangeStep (0);
    return true;
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::OnSysExMessage (CVWBMidi*, const CVWBMidiMessage& message)
{
    const auto wait = getOpenWait();
    const int currentPhase = phase.load();
    const auto reply = communicator.parseReply (message);
    if (reply.type == sysex::unknownReply)
        return;

    // With no wait open, a late or duplicated reply changes nothing.
    if (wait != 0)
    {
        // The identity step is handled here for every command; a reply of any other kind during
        // that phase is ignored but still settled.
        if (currentPhase == identityPhase)
        {
            if (reply.type == sysex::identityReply)
                answerIdentity (wait, reply.familyMatch == 1, reply.value, channel);
        }
        else if (phaseHandler)
        {
            // Without an installed handler, replies in the other phases only reach settleReply.
            phaseHandler (wait, currentPhase, reply);
        }
    }

    // Runs for every recognised reply, even with no wait open, so the copies counted after a
    // resent request are matched and dropped.
    settleReply (wait, reply.type);
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::handleAcknowledge (juce::uint64 wait, const Reply& reply)
{
    // Replies of other kinds leave the wait open, so the step keeps waiting for its acknowledge.
    if (reply.type == sysex::acknowledge)
        answerWait (wait, replyAccepted);
    else if (reply.type == sysex::negativeAcknowledge)
        answerWait (wait, replyRefused, text ("Connection_Error_ReceiveNak"));
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::acceptDump (juce::uint64 wait, const Reply& reply, juce::uint8* out, int size)
{
    // A null buffer, a size of 0 or less, or a reply that does not hold that many packed bytes
    // refuses the step with "Connection_Error_MessageBroken".
    if (out == nullptr || size <= 0 || ! reply.holdsPackedData (size))
    {
        answerWait (wait, replyRefused, text ("Connection_Error_MessageBroken"));
        return;
    }

    // The wait may have timed out meanwhile; the bytes then land only in the
    // command's own buffer, which a failed command never hands on.
    unpackSysEx7Bit (out, reply.data, size);
    answerWait (wait, replyAccepted);
}

template <typename Communicator>
void PlavionDeviceCommand<Communicator>::handleWriteResult (juce::uint64 wait, const Reply& reply,
                                                            const juce::String& errorDetail)
{
    // The default errorDetail is empty, so only the first-generation plain write shows a detail
    // text.
    if (reply.type == sysex::writeComplete)
        answerWait (wait, replyAccepted);
    else if (reply.type == sysex::writeError)
        answerWait (wait, replyRefused, text ("Connection_Error_ReceiveWriteError"), errorDetail);
}

//==============================================================================
namespace
{
    /** Runs the store on the message thread with the program's undo manager:
        false when the message loop could not run it. Without an undo manager
        nothing is stored and the command still succeeds. */
    bool storeAsOneTransaction (const std::function<void (juce::UndoManager&)>& store)
    {
        // An exception from store is caught where it runs and gives false, so commit fails and
        // execute throws connectionFailed.
        bool threw = false;
        const bool ran = callOnMessageThreadAndWait ([&store, &threw] {
            try
            {
                if (auto* undoManager = getCurrentUndoManager())
                {
                    // Starting a new transaction first groups all the store's perform calls into
                    // one undo step.
                    undoManager->beginNewTransaction();
                    store (*undoManager);
                }
            }
            catch (...)
            {
                threw = true;
            }
        });
        return ran && ! threw;
    }
}

//==============================================================================
template <typename Communicator>
ReceiveGlobalDataCommand<Communicator>::ReceiveGlobalDataCommand (CVWBMidi* portToUse, int familyId, int subId,
                                                                  DeviceEnvironment* environmentToUse)
    : PlavionDeviceCommand<Communicator> (portToUse, familyId, subId),
      environment (environmentToUse),
      target (environmentToUse != nullptr ? environmentToUse->getGlobalData() : nullptr)
{
    this->setPhaseHandler ([this] (juce::uint64 wait, int currentPhase, const Reply& reply) { handlePhaseReply (wait, currentPhase, reply); });
    // received is sized once from the target, with a negative size clamped to 0. When there is no
    // target it stays empty, so acceptDump refuses the dump and commit is never reached.
    if (target != nullptr)
        received.resize ((size_t) juce::jmax (0, target->getSize()));
}

template <typename Communicator>
ReceiveGlobalDataCommand<Communicator>::~ReceiveGlobalDataCommand()
{
    // The phase handler captures this subclass and its buffers; detaching here, before the members
    // go and before the base destructor runs, keeps replies from reaching them.
    this->stopListening();
}

template <typename Communicator>
bool ReceiveGlobalDataCommand<Communicator>::runSteps()
{
    this->identityStep();
    // The dump request uses the channel the identity step just stored.
    this->runStep (globalDumpPhase, [this] { return this->communicator.sendGlobalDumpRequest (this->channel.load()); });
    return true;
}

template <typename Communicator>
void ReceiveGlobalDataCommand<Communicator>::handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply)
{
    if (currentPhase == globalDumpPhase && reply.type == sysex::globalDataDump)
        this->acceptDump (wait, reply, received.data(), (int) received.size());
}

template <typename Communicator>
bool ReceiveGlobalDataCommand<Communicator>::commit()
{
    return callOnMessageThreadAndWait ([this] {
        // This copies exactly received.size() bytes, the target's size when the command was built.
        // It marks the global data as modified without an undo step.
        std::copy (received.begin(), received.end(), target->getData());
        if (environment != nullptr)
            if (auto* dataCenter = environment->getDataCenter())
                dataCenter->globalModified = true;
    });
}

//==============================================================================
template <typename Communicator>
ReceiveSceneDataCommand<Communicator>::ReceiveSceneDataCommand (CVWBMidi* portToUse, int familyId, int subId,
                                                                DeviceEnvironment* environmentToUse, int sceneToReceive)
    : PlavionDeviceCommand<Communicator> (portToUse, familyId, subId),
      environment (environmentToUse),
      scene (sceneToReceive)
{
    this->setPhaseHandler ([this] (juce::uint64 wait, int currentPhase, const Reply& reply) { handlePhaseReply (wait, currentPhase, reply); });
    if (environment != nullptr)
    {
        if (auto* dataCenter = environment->getDataCenter())
            buffer = dataCenter->createSceneData();

        if (auto* models = SupportedModels::peek())
            if (auto* information = models->getModelInformation (environment->getDeviceId().getModelId()))
                multiScene = information->getNumScenes() >= 2;
    }
}

template <typename Communicator>
ReceiveSceneDataCommand<Communicator>::~ReceiveSceneDataCommand()
{
    this->stopListening();
}

template <typename Communicator>
bool ReceiveSceneDataCommand<Communicator>::runSteps()
{
    this->identityStep();

    // On a single-scene model no scene change is sent and the current scene is dumped at once.
    if (multiScene)
    {
        this->sceneChangeStep (scene);
        // A second identity step puts a reply of another kind between the acknowledge and the
        // dump.
        this->identityStep();
    }

    this->sceneDumpStep();
    return true;
}

template <typename Communicator>
void ReceiveSceneDataCommand<Communicator>::handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply)
{
    if (currentPhase == acknowledgePhase)
        this->handleAcknowledge (wait, reply);
    else if (currentPhase == sceneDumpPhase && reply.type == sysex::sceneDataDump)
        this->acceptDump (wait, reply, buffer->getData(), buffer->getSize());
}

template <typename Communicator>
bool ReceiveSceneDataCommand<Communicator>::commit()
{
    return storeAsOneTransaction ([this] (juce::UndoManager& undoManager) {
        // The action gets the scene number and the received buffer; the transaction is named after
        // it.
        undoManager.perform (new SetSceneDataAction (scene, *buffer));
        undoManager.setCurrentTransactionName ("ReceiveSceneData");
    });
}

//==============================================================================
template <typename Communicator>
ReceiveSceneSetCommand<Communicator>::ReceiveSceneSetCommand (CVWBMidi* portToUse, int familyId, int subId,
                                                              DeviceEnvironment* environmentToUse)
    : PlavionDeviceCommand<Communicator> (portToUse, familyId, subId),
      environment (environmentToUse)
{
    this->setPhaseHandler ([this] (juce::uint64 wait, int currentPhase, const Reply& reply) { handlePhaseReply (wait, currentPhase, reply); });
    if (environment != nullptr)
        if (auto* dataCenter = environment->getDataCenter())
            buffer = dataCenter->createSceneSet();
}

template <typename Communicator>
ReceiveSceneSetCommand<Communicator>::~ReceiveSceneSetCommand()
{
    this->stopListening();
}

template <typename Communicator>
bool ReceiveSceneSetCommand<Communicator>::runSteps()
{
    // A missing buffer counts as 0 scenes, so forEachScene returns false and execute gives 1.
    return this->forEachScene (buffer != nullptr ? buffer->size() : 0, index, [this] (int i) {
        this->identityStep();
        this->sceneChangeStep (i);
        this->identityStep();
        this->sceneDumpStep();
    });
}

template <typename Communicator>
void ReceiveSceneSetCommand<Communicator>::handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply)
{
    if (currentPhase == acknowledgePhase)
    {
        this->handleAcknowledge (wait, reply);
    }
    else if (currentPhase == sceneDumpPhase && reply.type == sysex::sceneDataDump)
    {
        // The slot comes from the index forEachScene stored before this scene's steps.
        auto* scene = buffer->getSceneData (index.load());
        if (scene == nullptr)
            this->answerWait (wait, ConnectionCommandBase::replyRefused);
        else
            this->acceptDump (wait, reply, scene->getData(), scene->getSize());
    }
}

template <typename Communicator>
bool ReceiveSceneSetCommand<Communicator>::commit()
{
    return storeAsOneTransaction ([this] (juce::UndoManager& undoManager) {
        // Each scene present is performed into the one transaction; the name is set again each
        // time, so the transaction carries the name of the last scene stored.
        for (int i = 0; i < buffer->size(); ++i)
        {
            if (auto* scene = buffer->getSceneData (i))
            {
                undoManager.perform (new SetSceneDataAction (i, *scene));
                undoManager.setCurrentTransactionName ("ReceiveSceneSet " + juce::String (i));
            }
        }
    });
}

//==============================================================================
template <typename Communicator>
WriteGlobalDataCommand<Communicator>::WriteGlobalDataCommand (CVWBMidi* portToUse, int familyId, int subId,
                                                              GlobalData* dataToWrite)
    : PlavionDeviceCommand<Communicator> (portToUse, familyId, subId),
      data (dataToWrite)
{
    this->setPhaseHandler ([this] (juce::uint64 wait, int currentPhase, const Reply& reply) { handlePhaseReply (wait, currentPhase, reply); });
}

template <typename Communicator>
WriteGlobalDataCommand<Communicator>::~WriteGlobalDataCommand()
{
    this->stopListening();
}

template <typename Communicator>
bool WriteGlobalDataCommand<Communicator>::runSteps()
{
    this->identityStep();
    // The global data dump is the only step awaiting an acknowledge; nothing further is sent after
    // it.
    this->runStep (acknowledgePhase, [this] { return this->communicator.sendGlobalDataDump (data, this->channel.load()); });
    return true;
}

template <typename Communicator>
void WriteGlobalDataCommand<Communicator>::handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply)
{
    if (currentPhase == acknowledgePhase)
        this->handleAcknowledge (wait, reply);
}

//==============================================================================
template <typename Communicator>
WriteSceneDataCommand<Communicator>::WriteSceneDataCommand (CVWBMidi* portToUse, int familyId, int subId,
                                                            SceneData* dataToWrite, int sceneToWrite,
                                                            bool selectSceneAfterWrite)
    : PlavionDeviceCommand<Communicator> (portToUse, familyId, subId),
      data (dataToWrite),
      scene (sceneToWrite),
      selectAfterWrite (selectSceneAfterWrite)
{
    this->setPhaseHandler ([this] (juce::uint64 wait, int currentPhase, const Reply& reply) { handlePhaseReply (wait, currentPhase, reply); });
}

template <typename Communicator>
WriteSceneDataCommand<Communicator>::~WriteSceneDataCommand()
{
    this->stopListening();
}

template <typename Communicator>
bool WriteSceneDataCommand<Communicator>::runSteps()
{
    this->identityStep();
    // Together with the identity step above, the order is identity, dump, identity, write.
    this->writeSceneSteps (data, scene);

    if (selectAfterWrite)
        this->communicator.sendSceneChange (scene & 0x7F, this->channel.load()); // no reply awaited
    return true;
}

template <typename Communicator>
void WriteSceneDataCommand<Communicator>::handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply)
{
    if (currentPhase == acknowledgePhase)
    {
        this->handleAcknowledge (wait, reply);
    }
    else if (currentPhase == writePhase)
    {
        // The low-battery hint belongs to the first generation's plain write only.
        const bool withHint = isFirstGeneration<Communicator> && ! selectAfterWrite;
        // Any other write yields an empty detail, so answerWait leaves the detail text as it was.
        this->handleWriteResult (wait, reply, withHint ? text ("Connection_Error_ReceiveWriteError2Detail") : juce::String());
    }
}

//==============================================================================
template <typename Communicator>
WriteSceneSetCommand<Communicator>::WriteSceneSetCommand (CVWBMidi* portToUse, int familyId, int subId, SceneSet* setToWrite)
    : PlavionDeviceCommand<Communicator> (portToUse, familyId, subId),
      set (setToWrite)
{
    this->setPhaseHandler ([this] (juce::uint64 wait, int currentPhase, const Reply& reply) { handlePhaseReply (wait, currentPhase, reply); });
}

template <typename Communicator>
WriteSceneSetCommand<Communicator>::~WriteSceneSetCommand()
{
    this->stopListening();
}

template <typename Communicator>
bool WriteSceneSetCommand<Communicator>::runSteps()
{
    return this->forEachScene (set != nullptr ? set->size() : 0, index, [this] (int i) {
        this->identityStep();

        // A missing scene is skipped without a write, but forEachScene still advances the progress
        // for it.
        if (auto* scene = set->getSceneData (i))
            this->writeSceneSteps (scene, i);
    });
}

template <typename Communicator>
void WriteSceneSetCommand<Communicator>::handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply)
{
    if (currentPhase == acknowledgePhase)
    {
        this->handleAcknowledge (wait, reply);
    }
    else if (currentPhase == writePhase)
    {
        // No detail text here, so a write error shows only its status.
        this->handleWriteResult (wait, reply);
    }
}

//==============================================================================
#define PLAVION_INSTANTIATE_COMMAND_TEMPLATES(Comm) \
    template class PlavionDeviceCommand<Comm>;      \
    template class ReceiveGlobalDataCommand<Comm>;  \
    template class ReceiveSceneDataCommand<Comm>;   \
    template class ReceiveSceneSetCommand<Comm>;    \
    template class WriteGlobalDataCommand<Comm>;    \
    template class WriteSceneDataCommand<Comm>;     \
    template class WriteSceneSetCommand<Comm>;

// Explicit instantiation of all seven command templates for both communicators.
PLAVION_INSTANTIATE_COMMAND_TEMPLATES (StandardPlavionMidiCommunicator)
PLAVION_INSTANTIATE_COMMAND_TEMPLATES (StandardPlavion2GMidiCommunicator)
