#pragma once

// Stand-in: never reached, there is no current environment.
#include <juce_core/juce_core.h>

struct DeviceIdStandIn
{
    juce::String getMidiInName() const { return {}; }
    juce::String getMidiOutName() const { return {}; }
};

class DeviceEnvironment
{
public:
    DeviceIdStandIn getDeviceId() const { return {}; }
};
