#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "models/kit/StandardConnectionManager.h"
#include "models/kit/StandardData.h"
#include "models/kit/TraitsFileAccessor.h"
#include "models/kit/TraitsSysExGenerator.h"

#include <memory>

/*
    The Q2070's binding, from its traits: one scene and no global data,
    scene-set files (and single scene files without an extension of their
    own), first-generation dumps and commands of its family with sub id 0,
    every command inside the mode check, the scene set received and written
    as its one scene without scene changes.

    The DAW functions' code bytes follow their items whenever a scene comes
    in from a file and before one goes to the device; saving and the dump
    export keep the bytes as they stand.
*/

class Q2070DataCenter : public StandardDataCenter
{
public:
    Q2070DataCenter();
};

class Q2070FileAccessor : public TraitsFileAccessor
{
public:
    Q2070FileAccessor();

    /** The code bytes of the scene read follow its items (not when the read fails). */
    void readSceneData (SceneData& data, juce::InputStream& input) override;
    void readSceneSet (SceneSet& set, juce::InputStream& input) override;
};

class Q2070ConnectionManager : public StandardConnectionManager
{
public:
    Q2070ConnectionManager();

    /** The scene's code bytes are brought in line with its items first, so
        the dump the command sends carries them (a scene-set write comes
        here too). */
    ConnectionCommandBase* createWriteSceneDataCommand (CVWBMidi* midi, SceneData* data, int scene) override;
};

class Q2070SysExGenerator : public TraitsSysExGenerator
{
public:
    Q2070SysExGenerator();
};

/** A Q2070 environment for the device: the model's objects in the builders' order. */
std::unique_ptr<DeviceEnvironment> assembleQ2070Environment (const DeviceId& deviceId);
