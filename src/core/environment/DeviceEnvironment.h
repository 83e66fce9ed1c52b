#pragma once

#include "core/registry/DeviceId.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class DataCenter;
class SceneData;
class GlobalData;
class SceneDataAccessor;
class GlobalDataAccessor;
class GlobalParameterDataAccessor;
class FileAccessor;
class GuiController;
class ConnectionManager;
class StringTable;
class SysExGenerator;
class ParameterBlockSet;
class ParameterInformation;
namespace juce
{
    class UndoManager;
}

/**
    Every object of the open model, with the device it stands for and the edit
    state the panel and the edit pages share (parameter type shown in the
    boxes, edit type of the selection, current scene). It also carries the Edit
    menu's cut, copy, paste and clear of controllers and scenes, and re-binds
    its DeviceId after every device scan (message 9).

    Host builds one per chosen model (DeviceEnvironmentBuilder), owns it and
    replaces it whole on the next choice. The step sequencer's environment has
    no model objects.

    Registered with the MessageEngine for its whole life. Message thread only.
*/
class DeviceEnvironment : public juce::MessageListener
{
public:
    /** The model's objects; the environment owns them. At most one of the two
        global accessors is set: Q2020 has the simple one, the other models
        with global data the parameter one. The string table is shared (not
        owned) by the accessors and the GUI controller. */
    struct ModelObjects
    {
        std::unique_ptr<DataCenter> dataCenter;
        std::unique_ptr<SceneDataAccessor> sceneDataAccessor;
        std::unique_ptr<GlobalDataAccessor> globalDataAccessor;
        std::unique_ptr<GlobalParameterDataAccessor> globalParameterDataAccessor;
        std::unique_ptr<FileAccessor> fileAccessor;
        std::unique_ptr<GuiController> guiController;
        std::unique_ptr<ConnectionManager> connectionManager;
        std::unique_ptr<StringTable> stringTable;
        std::unique_ptr<SysExGenerator> sysExGenerator;

        ModelObjects();
        ModelObjects (ModelObjects&&) noexcept;
        ModelObjects& operator= (ModelObjects&&) noexcept;
        ~ModelObjects();
    };

    /** An environment without model objects (the step sequencer's). */
    explicit DeviceEnvironment (const DeviceId& deviceId);

    DeviceEnvironment (const DeviceId& deviceId, ModelObjects objects);

    /** Unregisters, then deletes the generator, string table, connection
        manager, GUI controller, file accessor, global accessor, scene accessor
        and data centre, in that order. */
    ~DeviceEnvironment() override;

    DeviceId getDeviceId() const { return deviceId; }

    DataCenter* getDataCenter() const noexcept;
    SceneDataAccessor* getSceneDataAccessor() const noexcept;
    /** Q2020's global interpreter; null for every other model. */
    GlobalDataAccessor* getGlobalDataAccessor() const noexcept;
    /** The global interpreter of the other models with global data. */
    GlobalParameterDataAccessor* getGlobalParameterDataAccessor() const noexcept;
    FileAccessor* getFileAccessor() const noexcept;
    GuiController* getGuiController() const noexcept;
    ConnectionManager* getConnectionManager() const noexcept;
    StringTable* getStringTable() const noexcept;
    SysExGenerator* getSysExGenerator() const noexcept;

    /** The parameter type shown in the panel boxes; setting it posts message 1. */
    int getParameterType() const noexcept { return parameterTypeId; }
    void setParameterType (int parameterType);

    /** The common edit type of the selected controllers, 0 when none or mixed;
        setting it shows that type's edit page. */
    int getEditType() const noexcept { return editTypeId; }
    void setEditType (int editType);

    /** The data centre's current scene (0 without one); setting it posts
        message 1 with this environment as sender. */
    int getCurrentScene() const;
    void setCurrentScene (int sceneIndex);

    SceneData* getCurrentSceneData() const;
    SceneData* getSceneData (int sceneIndex) const;
    GlobalData* getGlobalData() const;

    /** Edit operations on the selected controllers of the current scene. */
    void cutParameters();
    void copyParameters();
    void pasteParameters();
    void clearParameters();

    /** Edit operations on the current scene. */
    void cutSceneData();
    void copySceneData();
    void pasteSceneData();
    void clearSceneData();

    /** The private clipboard formats of this model in the user's language:
        the localised device name, " - " and "SceneParameter" or "SceneData". */
    juce::String getParameterFormatName() const;
    juce::String getSceneFormatName() const;

    /** Message 9 (connected-device list changed) re-binds the DeviceId. */
    void handleMessage (const juce::Message& message) override;

    /** After a scan: a device that is gone becomes disconnected; a
        disconnected one takes the listed entry of its model with its ports,
        else the first listed entry of its model. */
    void onMidiDeviceChanged();

private:
    /** Visits the selected controllers in controller-index order; false (and
        no visit) without GUI controller, selection, accessor or current scene. */
    bool forEachSelectedController (const std::function<void (const ParameterInformation&)>& visit) const;

    /** Appends the block of every selected controller of the current scene;
        with an undo manager, each controller is then reset as part of a cut. */
    bool collectSelectedBlocks (ParameterBlockSet& blocks, juce::UndoManager* resetInto);
    void putParameterBlocks (const ParameterBlockSet& blocks) const;
    bool putCurrentScene() const;

    // Declared in the reverse of their deletion order.
    DeviceId deviceId;
    ModelObjects objects;
    int parameterTypeId = 0;
    int editTypeId = 0;

    JUCE_DECLARE_NON_COPYABLE (DeviceEnvironment)
};
