#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2030's binding, all from its traits: four scenes and no global
    data, scene-data and scene-set files, first-generation dumps and
    commands of its family with a fixed sub id and no mode check.
*/

class Q2030DataCenter : public StandardDataCenter
{
public:
    Q2030DataCenter();
};

class Q2030FileAccessor : public TraitsFileAccessor
{
public:
    Q2030FileAccessor();
};

class Q2030ConnectionManager : public StandardConnectionManager
{
public:
    Q2030ConnectionManager();
};

class Q2030SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2030SysExGenerator();
};

/** A Q2030 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2030Environment (const DeviceId& deviceId);
