#pragma once

#include "core/data/Data.h"
#include "midi/commands/CommandReplyTap.h"
#include "midi/commands/ConnectionCommandBase.h"
#include "midi/protocol/StandardPlavion2GMidiCommunicator.h"
#include "midi/protocol/StandardPlavionMidiCommunicator.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class DeviceEnvironment;
class GlobalData;
class SceneData;
class SceneSet;

/**
    The controllers' device commands: seven operations, each for the first
    (Plavion...) and the second (Plavion2G...) protocol generation. The
    generations differ only in their communicator and in one detail text.

    Every step is: open a wait, send a request on the learned channel, wait
    for the accepted reply; a request whose reply the transport lost goes out
    again after a short silence (see ConnectionCommandBase). The first failed
    step ends the command; a failed command is not tried again. Received data goes into the command's own buffer and reaches the
    document only when the whole exchange has succeeded, on the message thread:
    scenes as one undo transaction, global data as a copy with its modified
    flag. Writes store nothing.

    A command listens on its port for its whole life (through a
    CommandReplyTap); the port and the targets must outlive it.
*/
template <typename Communicator>
class PlavionDeviceCommand : public ConnectionCommandBase
{
public:
    static constexpr int identityPhase = 1;

    ~PlavionDeviceCommand() override;

    int execute() final;

    /** The reply handler, on the port thread. */
    void OnSysExMessage (CVWBMidi* port, const CVWBMidiMessage& message);

    int getChannel() const noexcept { return channel.load(); }
    Communicator& getCommunicator() noexcept { return communicator; }

protected:
    using Reply = typename Communicator::MessageInformation;

    PlavionDeviceCommand (CVWBMidi* port, int familyId, int subId);

    /** Processing and success keys of the operation. */
    virtual const char* getOperationName() const = 0;

    /** The operation's steps; a failed step throws connectionFailed. Returning
        false fails the command without touching the status. */
    virtual bool runSteps() = 0;

    using PhaseHandler = std::function<void (juce::uint64 wait, int currentPhase, const Reply& reply)>;

    /** Replies of the phases after identity go here, only while a wait is
        open. Each operation sets it in its constructor; a plain function
        rather than a virtual so the port thread never reads this object's
        virtual table. */
    void setPhaseHandler (PhaseHandler handler) { phaseHandler = std::move (handler); }

    /** Called when the steps have succeeded, before the success text: stores
        what was received. False fails the command. */
    virtual bool commit() { return true; }

    /** Sets the phase, opens the wait, sends with the given function and
        waits; throws when the send fails or the reply is not accepted. */
    void runStep (int stepPhase, const std::function<bool()>& send);
    void identityStep();

    /** Sends the scene change and awaits the acknowledge (phase 2). */
    void sceneChangeStep (int scene);

    /** Requests the current scene's dump and awaits it (phase 3). */
    void sceneDumpStep();

    /** Sends the scene's dump (acknowledged, phase 2), the identity request
        and the request to store it as device scene `sceneNumber` (phase 3). */
    void writeSceneSteps (const SceneData* scene, int sceneNumber);

    /** The set operations: runs `steps` for scenes 0 to count - 1 with
        `index` set to the scene, advancing the progress by 100 / count after
        each, then switches the device back to scene 0. False, with nothing
        sent, when there are no scenes. */
    bool forEachScene (int count, std::atomic<int>& index, const std::function<void (int scene)>& steps);

    /** Acknowledge phase: accepted ACK, NAK refused with its status. */
    void handleAcknowledge (juce::uint64 wait, const Reply& reply);

    /** Unpacks a dump that holds exactly `size` raw bytes into `out` and
        accepts; any other length refuses with "Connection_Error_MessageBroken". */
    void acceptDump (juce::uint64 wait, const Reply& reply, juce::uint8* out, int size);

    /** Write phase: write-complete accepted, write error refused with
        "Connection_Error_ReceiveWriteError" and the given detail. */
    void handleWriteResult (juce::uint64 wait, const Reply& reply, const juce::String& errorDetail = {});

    /** False makes execute() return 1 at once, before any text is set. */
    virtual bool canRun() const { return true; }

    /** Stops listening; every operation calls it first in its destructor, so
        no reply reaches an object whose members are going away. */
    void stopListening();

    Communicator communicator;
    std::atomic<int> channel { 0 };
    std::atomic<int> phase { 0 };

private:
    PhaseHandler phaseHandler;
    CommandReplyTap tap;
};

//==============================================================================
/** Receives the global data into its own block; on success the block is
    copied into the environment's GlobalData and the global-data modified flag
    is set. */
template <typename Communicator>
class ReceiveGlobalDataCommand : public PlavionDeviceCommand<Communicator>
{
public:
    ReceiveGlobalDataCommand (CVWBMidi* port, int familyId, int subId, DeviceEnvironment* environment);
    ~ReceiveGlobalDataCommand() override;

protected:
    using Reply = typename PlavionDeviceCommand<Communicator>::Reply;
    const char* getOperationName() const override { return "ReceiveGlobalData"; }
    bool canRun() const override { return target != nullptr && target->getSize() > 0; }
    bool runSteps() override;
    void handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply);
    bool commit() override;

private:
    DeviceEnvironment* const environment;
    GlobalData* const target;
    std::vector<juce::uint8> received;
};

/** Receives one scene into its own buffer; on success one undo transaction
    ("ReceiveSceneData") replaces the scene of the document. */
template <typename Communicator>
class ReceiveSceneDataCommand : public PlavionDeviceCommand<Communicator>
{
public:
    ReceiveSceneDataCommand (CVWBMidi* port, int familyId, int subId, DeviceEnvironment* environment, int scene);
    ~ReceiveSceneDataCommand() override;

    bool isMultiScene() const noexcept { return multiScene; }

protected:
    using Reply = typename PlavionDeviceCommand<Communicator>::Reply;
    const char* getOperationName() const override { return "ReceiveSceneData"; }
    bool canRun() const override { return buffer != nullptr; }
    bool runSteps() override;
    void handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply);
    bool commit() override;

private:
    DeviceEnvironment* const environment;
    std::unique_ptr<SceneData> buffer;
    const int scene;
    bool multiScene = true;
};

/** Receives every scene into its own set; on success one undo transaction
    replaces all scenes of the document. */
template <typename Communicator>
class ReceiveSceneSetCommand : public PlavionDeviceCommand<Communicator>
{
public:
    ReceiveSceneSetCommand (CVWBMidi* port, int familyId, int subId, DeviceEnvironment* environment);
    ~ReceiveSceneSetCommand() override;

protected:
    using Reply = typename PlavionDeviceCommand<Communicator>::Reply;
    const char* getOperationName() const override { return "ReceiveSceneSet"; }
    bool runSteps() override;
    void handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply);
    bool commit() override;

private:
    DeviceEnvironment* const environment;
    std::unique_ptr<SceneSet> buffer;
    std::atomic<int> index { 0 };
};

template <typename Communicator>
class WriteGlobalDataCommand : public PlavionDeviceCommand<Communicator>
{
public:
    WriteGlobalDataCommand (CVWBMidi* port, int familyId, int subId, GlobalData* data);
    ~WriteGlobalDataCommand() override;

protected:
    using Reply = typename PlavionDeviceCommand<Communicator>::Reply;
    const char* getOperationName() const override { return "WriteGlobalData"; }
    bool runSteps() override;
    void handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply);

private:
    GlobalData* const data;
};

/** Writes one scene into device scene `scene`; with selectAfterWrite the
    device is then switched to that scene (no reply awaited). */
template <typename Communicator>
class WriteSceneDataCommand : public PlavionDeviceCommand<Communicator>
{
public:
    WriteSceneDataCommand (CVWBMidi* port, int familyId, int subId, SceneData* data, int scene,
                           bool selectAfterWrite);
    ~WriteSceneDataCommand() override;

protected:
    using Reply = typename PlavionDeviceCommand<Communicator>::Reply;
    const char* getOperationName() const override { return "WriteSceneData"; }
    bool runSteps() override;
    void handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply);

private:
    SceneData* const data;
    const int scene;
    const bool selectAfterWrite;
};

template <typename Communicator>
class WriteSceneSetCommand : public PlavionDeviceCommand<Communicator>
{
public:
    WriteSceneSetCommand (CVWBMidi* port, int familyId, int subId, SceneSet* set);
    ~WriteSceneSetCommand() override;

protected:
    using Reply = typename PlavionDeviceCommand<Communicator>::Reply;
    const char* getOperationName() const override { return "WriteSceneSet"; }
    bool runSteps() override;
    void handlePhaseReply (juce::uint64 wait, int currentPhase, const Reply& reply);

private:
    SceneSet* const set;
    std::atomic<int> index { 0 };
};

//==============================================================================
// The named commands of both generations.

class PlavionReceiveGlobalDataCommand final : public ReceiveGlobalDataCommand<StandardPlavionMidiCommunicator>
{
public:
    using ReceiveGlobalDataCommand::ReceiveGlobalDataCommand;
};
class Plavion2GReceiveGlobalDataCommand final : public ReceiveGlobalDataCommand<StandardPlavion2GMidiCommunicator>
{
public:
    using ReceiveGlobalDataCommand::ReceiveGlobalDataCommand;
};

class PlavionReceiveSceneDataCommand final : public ReceiveSceneDataCommand<StandardPlavionMidiCommunicator>
{
public:
    using ReceiveSceneDataCommand::ReceiveSceneDataCommand;
};
class Plavion2GReceiveSceneDataCommand final : public ReceiveSceneDataCommand<StandardPlavion2GMidiCommunicator>
{
public:
    using ReceiveSceneDataCommand::ReceiveSceneDataCommand;
};

class PlavionReceiveSceneSetCommand final : public ReceiveSceneSetCommand<StandardPlavionMidiCommunicator>
{
public:
    using ReceiveSceneSetCommand::ReceiveSceneSetCommand;
};
class Plavion2GReceiveSceneSetCommand final : public ReceiveSceneSetCommand<StandardPlavion2GMidiCommunicator>
{
public:
    using ReceiveSceneSetCommand::ReceiveSceneSetCommand;
};

class PlavionWriteGlobalDataCommand final : public WriteGlobalDataCommand<StandardPlavionMidiCommunicator>
{
public:
    using WriteGlobalDataCommand::WriteGlobalDataCommand;
};
class Plavion2GWriteGlobalDataCommand final : public WriteGlobalDataCommand<StandardPlavion2GMidiCommunicator>
{
public:
    using WriteGlobalDataCommand::WriteGlobalDataCommand;
};

class PlavionWriteSceneDataCommand final : public WriteSceneDataCommand<StandardPlavionMidiCommunicator>
{
public:
    PlavionWriteSceneDataCommand (CVWBMidi* midiPort, int family, int sub, SceneData* sceneData, int sceneNumber)
        : WriteSceneDataCommand (midiPort, family, sub, sceneData, sceneNumber, false) {}
};
class Plavion2GWriteSceneDataCommand final : public WriteSceneDataCommand<StandardPlavion2GMidiCommunicator>
{
public:
    Plavion2GWriteSceneDataCommand (CVWBMidi* midiPort, int family, int sub, SceneData* sceneData, int sceneNumber)
        : WriteSceneDataCommand (midiPort, family, sub, sceneData, sceneNumber, false) {}
};

class PlavionWriteSceneDataSceneChangeCommand final : public WriteSceneDataCommand<StandardPlavionMidiCommunicator>
{
public:
    PlavionWriteSceneDataSceneChangeCommand (CVWBMidi* midiPort, int family, int sub, SceneData* sceneData, int sceneNumber)
        : WriteSceneDataCommand (midiPort, family, sub, sceneData, sceneNumber, true) {}
};
class Plavion2GWriteSceneDataSceneChangeCommand final : public WriteSceneDataCommand<StandardPlavion2GMidiCommunicator>
{
public:
    Plavion2GWriteSceneDataSceneChangeCommand (CVWBMidi* midiPort, int family, int sub, SceneData* sceneData, int sceneNumber)
        : WriteSceneDataCommand (midiPort, family, sub, sceneData, sceneNumber, true) {}
};

class PlavionWriteSceneSetCommand final : public WriteSceneSetCommand<StandardPlavionMidiCommunicator>
{
public:
    using WriteSceneSetCommand::WriteSceneSetCommand;
};
class Plavion2GWriteSceneSetCommand final : public WriteSceneSetCommand<StandardPlavion2GMidiCommunicator>
{
public:
    using WriteSceneSetCommand::WriteSceneSetCommand;
};

#define PLAVION_DECLARE_COMMAND_TEMPLATES(Comm)           \
    extern template class PlavionDeviceCommand<Comm>;     \
    extern template class ReceiveGlobalDataCommand<Comm>; \
    extern template class ReceiveSceneDataCommand<Comm>;  \
    extern template class ReceiveSceneSetCommand<Comm>;   \
    extern template class WriteGlobalDataCommand<Comm>;   \
    extern template class WriteSceneDataCommand<Comm>;    \
    extern template class WriteSceneSetCommand<Comm>;

PLAVION_DECLARE_COMMAND_TEMPLATES (StandardPlavionMidiCommunicator)
PLAVION_DECLARE_COMMAND_TEMPLATES (StandardPlavion2GMidiCommunicator)
#undef PLAVION_DECLARE_COMMAND_TEMPLATES
