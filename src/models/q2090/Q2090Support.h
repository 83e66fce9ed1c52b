#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2090's binding, all from its traits: sixteen scenes and a global
    block, the three file kinds (Q2090FileAccessor, which the Q2100 shares),
    first-generation dumps and commands of its family, each behind the
    mode check; writing one scene changes no scene after it, and no global
    dump is exported although the device exchanges one.
*/

class Q2090DataCenter : public StandardDataCenter
{
public:
    Q2090DataCenter();
};

class Q2090ConnectionManager : public StandardConnectionManager
{
public:
    Q2090ConnectionManager();
};

class Q2090SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2090SysExGenerator();
};

/** A Q2090 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2090Environment (const DeviceId& deviceId);
