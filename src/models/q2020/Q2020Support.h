#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2020's binding, all from its traits: four scenes and a global block,
    scene-data, scene-set and global-data files, first-generation dumps and
    commands with a fixed sub id and no mode check.
*/

class Q2020DataCenter : public StandardDataCenter
{
public:
    Q2020DataCenter();
};

class Q2020FileAccessor : public TraitsFileAccessor
{
public:
    Q2020FileAccessor();
};

class Q2020ConnectionManager : public StandardConnectionManager
{
public:
    Q2020ConnectionManager();
};

class Q2020SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2020SysExGenerator();
};

/** A Q2020 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2020Environment (const DeviceId& deviceId);
