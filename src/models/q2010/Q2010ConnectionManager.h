#pragma once

#include "core/roles/ConnectionManager.h"

/**
    The Q2010's device commands: first protocol generation, no mode check,
    family 0x102, sub id 0. The Q2010 keeps one scene, so the scene-set
    commands receive and write scene 0.
*/
class Q2010ConnectionManager : public ConnectionManager
{
public:
    static constexpr int familyId = 0x102;
    static constexpr int subId = 0;

    Q2010ConnectionManager() = default;
    ~Q2010ConnectionManager() override = default;

    ConnectionCommandBase* createReceiveSceneDataCommand (CVWBMidi* midi, DeviceEnvironment* environment, int scene) override;
    ConnectionCommandBase* createWriteSceneDataCommand (CVWBMidi* midi, SceneData* data, int scene) override;
    ConnectionCommandBase* createReceiveSceneSetCommand (CVWBMidi* midi, DeviceEnvironment* environment) override;
    ConnectionCommandBase* createWriteSceneSetCommand (CVWBMidi* midi, SceneSet* set) override;

    /** The Q2010 has no global data: null. */
    ConnectionCommandBase* createReceiveGlobalDataCommand (CVWBMidi* midi, DeviceEnvironment* environment) override;
    ConnectionCommandBase* createWriteGlobalDataCommand (CVWBMidi* midi, GlobalData* data) override;
};
