#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2080's binding, all from its traits: one scene and no global data,
    scene-set files only, first-generation dumps and commands of its family
    without a mode check, the sub id the open device's member code
    (commands start from 1 while no device is open, and there is no dump to
    export then), the scene set received and written as its one scene.
*/

class Q2080DataCenter : public StandardDataCenter
{
public:
    Q2080DataCenter();
};

class Q2080FileAccessor : public TraitsFileAccessor
{
public:
    Q2080FileAccessor();
};

class Q2080ConnectionManager : public StandardConnectionManager
{
public:
    Q2080ConnectionManager();
};

class Q2080SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2080SysExGenerator();
};

/** A Q2080 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2080Environment (const DeviceId& deviceId);
