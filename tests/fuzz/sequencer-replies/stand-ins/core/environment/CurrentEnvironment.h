#pragma once

// Stand-in: the fuzz target names its ports through the preferences.
class DeviceEnvironment;
inline DeviceEnvironment* getCurrentDeviceEnvironment() { return nullptr; }
