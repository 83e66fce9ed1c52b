#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2140's binding, all from its traits: one scene and no global data,
    scene-set files only, first-generation dumps and commands of its family
    without a mode check, the sub id the open device's member code
    (commands start from 1 while no device is open, and there is no dump to
    export then), the scene set received and written as its one scene.
*/

class Q2140DataCenter : public StandardDataCenter
{
public:
    Q2140DataCenter();
};

class Q2140FileAccessor : public TraitsFileAccessor
{
public:
    Q2140FileAccessor();
};

class Q2140ConnectionManager : public StandardConnectionManager
{
public:
    Q2140ConnectionManager();
};

class Q2140SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2140SysExGenerator();
};

/** A Q2140 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2140Environment (const DeviceId& deviceId);
