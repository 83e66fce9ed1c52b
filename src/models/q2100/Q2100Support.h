#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2100's binding, all from its traits: sixteen scenes and a global
    block, the Q2090's file kinds and chunk ids under the Q2100's
    extensions, first-generation dumps and commands of its family, each
    behind the mode check; no global dump is exported although the device
    exchanges one. Its scenes are read and written by the Q2090's accessor,
    which resets a cleared controller from this model's factory scene.
*/

class Q2100DataCenter : public StandardDataCenter
{
public:
    Q2100DataCenter();
};

class Q2100ConnectionManager : public StandardConnectionManager
{
public:
    Q2100ConnectionManager();
};

class Q2100SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2100SysExGenerator();
};

/** A Q2100 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2100Environment (const DeviceId& deviceId);
