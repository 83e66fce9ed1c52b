#pragma once

class CVWBMidi;
class ConnectionCommandBase;
class DeviceEnvironment;
class SceneData;
class SceneSet;
class GlobalData;

/**
    The factory of a model's device commands. Each call returns a new command
    that the caller owns (and should wrap in a std::unique_ptr at once) and
    runs, or null when the model does not support the operation; a caller must
    not start a command then. Raw pointers keep this header free of the MIDI
    layer, whose command types it only names. The first argument is always the
    MIDI port object the command is to use.
*/
class ConnectionManager
{
public:
    virtual ~ConnectionManager() = default;

    /** Receive one scene into scene `scene` of the environment's data. */
    virtual ConnectionCommandBase* createReceiveSceneDataCommand (CVWBMidi* midi, DeviceEnvironment* environment, int scene) = 0;

    /** Write one scene into device scene `scene`. */
    virtual ConnectionCommandBase* createWriteSceneDataCommand (CVWBMidi* midi, SceneData* data, int scene) = 0;

    /** Receive all scenes. One-scene models receive scene 0 (null without a data centre). */
    virtual ConnectionCommandBase* createReceiveSceneSetCommand (CVWBMidi* midi, DeviceEnvironment* environment) = 0;

    /** Write all scenes. One-scene models write scene 0 of the set. */
    virtual ConnectionCommandBase* createWriteSceneSetCommand (CVWBMidi* midi, SceneSet* set) = 0;

    /** Null for models without global data. */
    virtual ConnectionCommandBase* createReceiveGlobalDataCommand (CVWBMidi* midi, DeviceEnvironment* environment) = 0;

    /** Null for models without global data. */
    virtual ConnectionCommandBase* createWriteGlobalDataCommand (CVWBMidi* midi, GlobalData* data) = 0;

protected:
    ConnectionManager() = default;
};
