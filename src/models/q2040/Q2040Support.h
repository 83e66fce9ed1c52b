#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2040's binding, all from its traits: one scene and no global data,
    scene-set files only, first-generation dumps and commands without a mode
    check whose sub id is the open device's member code, the scene set
    received and written as its one scene.
*/

class Q2040DataCenter : public StandardDataCenter
{
public:
    Q2040DataCenter();
};

class Q2040FileAccessor : public TraitsFileAccessor
{
public:
    Q2040FileAccessor();
};

class Q2040ConnectionManager : public StandardConnectionManager
{
public:
    Q2040ConnectionManager();
};

class Q2040SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2040SysExGenerator();
};

/** A Q2040 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2040Environment (const DeviceId& deviceId);
