#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2060's binding, all from its traits: four scenes and a global block,
    scene-data, scene-set and global-data files, first-generation dumps, and
    commands that first check the device's mode; writing one scene ends with
    a change to it.
*/

class Q2060DataCenter : public StandardDataCenter
{
public:
    Q2060DataCenter();
};

class Q2060FileAccessor : public TraitsFileAccessor
{
public:
    Q2060FileAccessor();
};

class Q2060ConnectionManager : public StandardConnectionManager
{
public:
    Q2060ConnectionManager();
};

class Q2060SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2060SysExGenerator();
};

/** A Q2060 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2060Environment (const DeviceId& deviceId);
