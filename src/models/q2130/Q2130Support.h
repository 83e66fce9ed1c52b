#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2130's binding, all from its traits: one scene and no global data,
    scene-set files only, first-generation dumps and commands of its family
    without a mode check, the sub id the open device's member code
    (commands start from 1 while no device is open, and there is no dump to
    export then), the scene set received and written as its one scene.
*/

class Q2130DataCenter : public StandardDataCenter
{
public:
    Q2130DataCenter();
};

class Q2130FileAccessor : public TraitsFileAccessor
{
public:
    Q2130FileAccessor();
};

class Q2130ConnectionManager : public StandardConnectionManager
{
public:
    Q2130ConnectionManager();
};

class Q2130SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2130SysExGenerator();
};

/** A Q2130 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2130Environment (const DeviceId& deviceId);
