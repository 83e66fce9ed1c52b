#include "DeviceEmulator.h"

#include "ScanResponder.h"

namespace emulator
{

DeviceEmulator::DeviceEmulator (DeviceSettings settings)
    : context (std::move (settings)),
      replyFaults (context.getSettings().faults)
{
    // Every model answers the scan; the controller and sequencer protocols
    // join this list as handlers of their own.
    handlers.push_back (std::make_unique<ScanResponder>());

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

    std::vector<MidiMessage> replies;
    bool recognised = false;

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

    if (limit >= 0 && recognisedRequests >= limit)
        present = false;

    return replyFaults.apply (std::move (replies));
}

} // namespace emulator
