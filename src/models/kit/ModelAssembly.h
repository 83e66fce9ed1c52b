#pragma once

#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ModelTraits.h"
#include "core/resources/StringTable.h"
#include "core/roles/ConnectionManager.h"
#include "core/roles/FileAccessor.h"
#include "core/roles/GlobalDataAccessor.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "core/roles/GuiController.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/roles/SysExGenerator.h"

#include <memory>
#include <type_traits>

/** Stands for a role a model does not have (global accessor) or whose class
    is not there yet: that object stays null. */
struct NoModelObject
{};

template <typename T>
inline constexpr bool isModelObject = ! std::is_same_v<T, NoModelObject>;

/**
    Every model's builder does the same steps in the same order; a model's
    builder names its classes:

        return assembleModelEnvironment<Q2020DataCenter, Q2020SceneDataAccessor,
                                        Q2020GlobalDataAccessor, Q2020FileAccessor,
                                        Q2020GuiController, Q2020ConnectionManager,
                                        Q2020SysExGenerator> (deviceId, model_traits::q2020.stringTable);

    Order: the data centre (which makes its scene set and global data), the
    string table from the model's embedded XML, the scene accessor and the
    global accessor (each given the string table; a scene accessor that takes
    the data centre too is given it), the file accessor, the GUI
    controller (given the string table), the connection manager, the SysEx
    generator, and last the environment. The global accessor's class decides
    which kind it is (GlobalDataAccessor or GlobalParameterDataAccessor).
*/
template <typename DataCenterType, typename SceneAccessorType, typename GlobalAccessorType,
          typename FileAccessorType, typename GuiControllerType, typename ConnectionManagerType,
          typename SysExGeneratorType>
std::unique_ptr<DeviceEnvironment> assembleModelEnvironment (const DeviceId& deviceId, const juce::String& stringTableResource)
{
    DeviceEnvironment::ModelObjects objects;

    if constexpr (isModelObject<DataCenterType>)
        objects.dataCenter = std::make_unique<DataCenterType>();

    objects.stringTable = std::make_unique<StringTable> (stringTableResource);
    auto* strings = objects.stringTable.get();

    // An accessor that runs on several models resets controllers from the
    // environment's own factory scene when it can be given the data centre.
    if constexpr (isModelObject<DataCenterType> && std::is_constructible_v<SceneAccessorType, const StringTable*, const DataCenter&>)
        objects.sceneDataAccessor = std::make_unique<SceneAccessorType> (strings, *objects.dataCenter);
    else if constexpr (isModelObject<SceneAccessorType>)
        objects.sceneDataAccessor = std::make_unique<SceneAccessorType> (strings);

    if constexpr (std::is_base_of_v<GlobalDataAccessor, GlobalAccessorType>)
        objects.globalDataAccessor = std::make_unique<GlobalAccessorType> (strings);
    else if constexpr (std::is_base_of_v<GlobalParameterDataAccessor, GlobalAccessorType>)
        objects.globalParameterDataAccessor = std::make_unique<GlobalAccessorType> (strings);

    if constexpr (isModelObject<FileAccessorType>)
        objects.fileAccessor = std::make_unique<FileAccessorType>();

    if constexpr (isModelObject<GuiControllerType>)
        objects.guiController = std::make_unique<GuiControllerType> (strings);

    if constexpr (isModelObject<ConnectionManagerType>)
        objects.connectionManager = std::make_unique<ConnectionManagerType>();

    if constexpr (isModelObject<SysExGeneratorType>)
        objects.sysExGenerator = std::make_unique<SysExGeneratorType>();

    return std::make_unique<DeviceEnvironment> (deviceId, std::move (objects));
}

/** One model whose support is built into the program: its traits and the
    function that builds its environment. The builder and the contract suite
    read the table of these (ModelSupports.h). */
struct ModelSupport
{
    const ModelTraits* traits = nullptr;
    std::unique_ptr<DeviceEnvironment> (*assemble) (const DeviceId& deviceId) = nullptr;
};
