#pragma once

#include <juce_events/juce_events.h>

/**
    The door to the devices. In this form it owns no MIDI port yet: the scan
    finds nothing and ends at once, so the program boots on any machine; the
    port object, the scan and the device commands replace it as they land.
*/
class MasterConnectionManager : public juce::MessageListener
{
public:
    MasterConnectionManager();
    ~MasterConnectionManager() override;

    /** True when the master MIDI port object was created. */
    bool hasMasterPort() const noexcept { return true; }

    /** Starts the device scan; message 4 follows when it has ended. */
    void scanDevices();

    void handleMessage (const juce::Message&) override {}
};
