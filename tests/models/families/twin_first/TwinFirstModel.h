#pragma once

#include "core/environment/DeviceEnvironment.h"

/** The first member of the test family, as its builder makes it. */
std::unique_ptr<DeviceEnvironment> assembleTwinFirstEnvironment (const DeviceId& deviceId);
