#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2110's binding, all from its traits: eight scenes and a global
    block, scene-data, scene-set and global-data files, second-generation
    dumps, and second-generation commands that first check the device's
    mode; writing one scene ends without a scene change.
*/

class Q2110DataCenter : public StandardDataCenter
{
public:
    Q2110DataCenter();
};

class Q2110FileAccessor : public TraitsFileAccessor
{
public:
    Q2110FileAccessor();
};

class Q2110ConnectionManager : public StandardConnectionManager
{
public:
    Q2110ConnectionManager();
};

class Q2110SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2110SysExGenerator();
};

/** A Q2110 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2110Environment (const DeviceId& deviceId);
