#pragma once

#include <functional>

class DeviceEnvironment;

/**
    What the debug window shows of the application's core, read afresh on
    every refresh. The objects are only ever printed as addresses, never used.
    Without Host every field stays as it is here, and the pages show nothing
    of the core.
*/
struct DebugCoreObjects
{
    bool hostExists = false;
    const void* host = nullptr;
    int currentModelId = -1;

    /** The GUI manager; its window and view are read only when it exists. */
    const void* guiManager = nullptr;
    const void* mainWindow = nullptr;
    const void* mainComponent = nullptr;

    const void* connectionManager = nullptr;

    /** The command target; its menu flag is read only when it exists. */
    const void* actionManager = nullptr;
    bool menusEnabled = false;

    const void* menuBarManager = nullptr;
    const void* fileManager = nullptr;

    /** The open model's environment; null before a device or file was chosen. */
    const DeviceEnvironment* environment = nullptr;
};

/** Answers the window's question "what is there now?"; the application layer
    gives it when it opens the window. */
using DebugCoreSource = std::function<DebugCoreObjects()>;
