#pragma once

#include "core/environment/DeviceEnvironment.h"

#include <memory>

/** Builds the device environment of a chosen model. */
class DeviceEnvironmentBuilder
{
public:
    /** A new environment for the id's model, owned by the caller: model 0 (the
        step sequencer) gets one without model objects, 1 to 14 run that
        model's builder, any other id gives null. A model whose support is not
        built into this program yet gets an environment with its DeviceId and
        no model objects. */
    static std::unique_ptr<DeviceEnvironment> build (const DeviceId& deviceId);
};
