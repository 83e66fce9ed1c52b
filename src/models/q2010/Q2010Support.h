#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2010's binding, all from its traits: one scene and no global data,
    scene-set files only, first-generation dumps and commands with a fixed
    sub id and no mode check, the scene set received and written as its one
    scene.
*/

class Q2010DataCenter : public StandardDataCenter
{
public:
    Q2010DataCenter();
};

class Q2010FileAccessor : public TraitsFileAccessor
{
public:
    Q2010FileAccessor();
};

class Q2010ConnectionManager : public StandardConnectionManager
{
public:
    Q2010ConnectionManager();
};

class Q2010SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2010SysExGenerator();
};

/** A Q2010 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2010Environment (const DeviceId& deviceId);
