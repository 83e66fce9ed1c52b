#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2050's binding, all from its traits: one scene and no global data,
    scene-set files only, first-generation dumps and commands with a fixed
    sub id and no mode check, the scene set received and written as its one
    scene.
*/

class Q2050DataCenter : public StandardDataCenter
{
public:
    Q2050DataCenter();
};

class Q2050FileAccessor : public TraitsFileAccessor
{
public:
    Q2050FileAccessor();
};

class Q2050ConnectionManager : public StandardConnectionManager
{
public:
    Q2050ConnectionManager();
};

class Q2050SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2050SysExGenerator();
};

/** A Q2050 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2050Environment (const DeviceId& deviceId);
