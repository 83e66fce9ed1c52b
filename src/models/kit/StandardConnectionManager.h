#pragma once

#include "core/registry/ModelTraits.h"
#include "core/roles/ConnectionManager.h"

/**
    A model's device commands as its traits describe them: the commands of
    its protocol generation with its family and sub id (SubId.h), each inside
    the mode check where the model has one. A one-scene model receives and
    writes its scene set as scene 0 (no set receive without a data centre);
    a model without global data makes no global commands. Where the traits
    ask for it, writing one scene ends with a scene change to it.

    Stateless; a model whose exchange differs overrides the slot concerned.
*/
class StandardConnectionManager : public ConnectionManager
{
public:
    explicit StandardConnectionManager (const ModelTraits& traitsToUse) noexcept : traits (traitsToUse) {}

    ConnectionCommandBase* createReceiveSceneDataCommand (CVWBMidi* midi, DeviceEnvironment* environment, int scene) override;
    ConnectionCommandBase* createWriteSceneDataCommand (CVWBMidi* midi, SceneData* data, int scene) override;
    ConnectionCommandBase* createReceiveSceneSetCommand (CVWBMidi* midi, DeviceEnvironment* environment) override;
    ConnectionCommandBase* createWriteSceneSetCommand (CVWBMidi* midi, SceneSet* set) override;
    ConnectionCommandBase* createReceiveGlobalDataCommand (CVWBMidi* midi, DeviceEnvironment* environment) override;
    ConnectionCommandBase* createWriteGlobalDataCommand (CVWBMidi* midi, GlobalData* data) override;

    const ModelTraits& getTraits() const noexcept { return traits; }

protected:
    /** The command inside the mode check when the model has one (the wrapper
        owns it), else the command itself. */
    ConnectionCommandBase* withModeCheck (CVWBMidi* midi, int subId, ConnectionCommandBase* command) const;

private:
    const ModelTraits& traits;
};
