#pragma once

#include "core/environment/DeviceEnvironment.h"

/** The second member of the test family, as its builder makes it. */
std::unique_ptr<DeviceEnvironment> assembleTwinSecondEnvironment (const DeviceId& deviceId);
