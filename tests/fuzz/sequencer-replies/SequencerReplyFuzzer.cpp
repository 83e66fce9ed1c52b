// Feeds arbitrary bytes to the step sequencer's reply handlers, as replies
// from the device during a transfer. The first byte chooses the transfer
// (every kind, one item or all), the second its item; the rest is cut into
// messages after each F7 and handed, one by one, to the handler the
// transfer awaits a reply with, as the port's thread would. Whatever comes,
// the handlers must read and write only inside the message and the records,
// and a transfer must end with one of its completion codes. The names of
// the records then become text as the editor shows them, and must be text.
//
// The transfer layer runs as it is, over a stand-in port object
// (stand-ins/), set up once; each run's transfer is ended before the next.

#include "../SequencerNames.h"
#include "sequencer/transfer/DeviceCommunicator.h"
#include "sequencer/transfer/MidiCommunication.h"

#include "midi/CVWBMidi.h"
#include "sequencer/data/Container.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace plavion_editor::q2150;
namespace communicator = device_communicator;

CVWBMidi* CVWBMidi::latest = nullptr;

namespace
{
    struct Records
    {
        ProjectRecord projects[numProjects] {};
        ControlMappingRecord controlMappings[numControlMappings] {};
        ScaleRecord scales[numScales] {};
        DeviceControlMapping deviceControlMappings[numControlMappings] {};
        DeviceGlobalBlock deviceGlobalBlock {};
        GlobalParameterSet globalParameters {};
    };

    Records& records()
    {
        static auto* instance = new Records();
        return *instance;
    }

    struct NoWindows : communicator::UserInterface
    {
        bool confirmDeviceWrite() override { return true; }
        std::unique_ptr<communicator::ProgressWindow> openProgressWindow (const juce::String&) override
        {
            return std::make_unique<communicator::ProgressWindow>();
        }
        void showError (const juce::String&) override {}
    };

    int completion = -1;

    void setUpOnce()
    {
        communicator::initialise();
        communicator::setTimeScaleForTesting (1.0e6); // no reply is ever late here
        // Nor is any silence long enough for a copy of the request: on a busy
        // machine a stall between two replies sent one, after which the
        // replies the input holds answered other copies, and a transfer that
        // had ended still waited.
        communicator::setResendingForTesting (1000 * 1000 * 1000, -1);
        communicator::setUserInterface (std::make_shared<NoWindows>());
        communicator::setFinishedCallback ([] (int code) { completion = code; });
    }

    int start (std::uint8_t kind, int item)
    {
        switch (kind % 14)
        {
            case 0: return communicator::receiveAllProjects();
            case 1: return communicator::writeAllProjects();
            case 2: return communicator::receiveProject (item % numProjects);
            case 3: return communicator::writeProject (item % numProjects);
            case 4: return communicator::receiveAllScales();
            case 5: return communicator::writeAllScales();
            case 6: return communicator::receiveScale (item % numScales);
            case 7: return communicator::writeScale (item % numScales);
            case 8: return communicator::receiveAllControlMappings();
            case 9: return communicator::writeAllControlMappings();
            case 10: return communicator::receiveControlMapping (item % numControlMappings);
            case 11: return communicator::writeControlMapping (item % numControlMappings);
            case 12: return communicator::receiveGlobals();
            default: return communicator::writeGlobals();
        }
    }

    bool isProjectTransfer (std::uint8_t kind) { return kind % 14 < 4; }
    bool isScaleTransfer (std::uint8_t kind) { return kind % 14 >= 4 && kind % 14 < 8; }

    void deliver (const std::uint8_t* bytes, std::size_t size)
    {
        // A buffer of the message's own size: a read past its end is a heap
        // overflow that ASan reports.
        const std::vector<std::uint8_t> message (bytes, bytes + size);
        CVWBMidi::latest->receive (CVWBMidiMessage (message.data(), static_cast<juce::uint32> (message.size()), nullptr));
    }
}

namespace plavion_editor::q2150::data
{
    ProjectRecord* getProjects() { return records().projects; }
    ControlMappingRecord* getControlMappings() { return records().controlMappings; }
    ScaleRecord* getScales() { return records().scales; }
    DeviceControlMapping* getDeviceControlMappings() { return records().deviceControlMappings; }
    GlobalParameterSet* getGlobalParameters() { return &records().globalParameters; }
    DeviceGlobalBlock* getDeviceGlobalBlock() { return &records().deviceGlobalBlock; }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (setUpOnce(), true);
    (void) ready;

    if (size < 2)
        return 0;

    completion = -1;
    if (start (data[0], data[1]) != communicator::started)
        std::abort(); // the previous run's transfer was not ended

    std::size_t from = 2;
    for (std::size_t i = from; i < size && completion < 0; ++i)
    {
        if (data[i] == 0xF7 || i + 1 == size)
        {
            deliver (data + from, i + 1 - from);
            from = i + 1;
        }
    }

    // A transfer still waiting is ended by the device's error reply, which
    // every handler takes.
    static const std::uint8_t errorReply[] = { 0xF0, 0x42, 0x30, 0x00, 0x01, 0x60, 0x24, 0xF7 };
    for (int i = 0; i < 4 && completion < 0 && communicator::getState() != communicator::State::none; ++i)
        deliver (errorReply, sizeof (errorReply));

    if (communicator::isTransferPending())
    {
        if (completion != communicator::success && completion != communicator::failedReply
            && completion != communicator::errorReply)
            std::abort(); // no time-out can have come, and the transfer is over

        communicator::handleTransferEnded (completion);
        communicator::handleTransferFinished();
    }

    // The names a transfer of projects or scales may have stored.
    if (isProjectTransfer (data[0]))
        for (const auto& project : records().projects)
            showName (project);
    if (isScaleTransfer (data[0]))
        for (const auto& scale : records().scales)
            showName (scale);

    return 0;
}
