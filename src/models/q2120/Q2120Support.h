#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2120's binding, all from its traits: five scenes and a global
    block, scene-data, scene-set and global-data files, second-generation
    dumps of its family and commands that each first check the device's
    mode.
*/

class Q2120DataCenter : public StandardDataCenter
{
public:
    Q2120DataCenter();
};

class Q2120FileAccessor : public TraitsFileAccessor
{
public:
    Q2120FileAccessor();
};

class Q2120ConnectionManager : public StandardConnectionManager
{
public:
    Q2120ConnectionManager();
};

class Q2120SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2120SysExGenerator();
};

/** A Q2120 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2120Environment (const DeviceId& deviceId);
