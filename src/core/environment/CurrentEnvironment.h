#pragma once

#include <functional>

namespace juce
{
    class UndoManager;
}
class DeviceEnvironment;

/*
    What the core reaches of the application layer above it. Host owns the
    device environment and the undo manager and publishes them here; the
    environment, the undo actions, pages and commands find them here.

    Host calls setCurrentDeviceEnvironment on every environment switch (null
    before it deletes the old one, and at shutdown), setCurrentUndoManager when
    it creates and before it deletes its undo manager, and setEditPageHandler
    with a function that shows an edit type's page (MasterGuiManager).

    Message thread only.
*/

/** The open model's environment; null before a device or file was chosen. */
DeviceEnvironment* getCurrentDeviceEnvironment();
void setCurrentDeviceEnvironment (DeviceEnvironment* environment);

/** The program's one undo manager; null while there is none. */
juce::UndoManager* getCurrentUndoManager();
void setCurrentUndoManager (juce::UndoManager* undoManager);

/** Called with the edit type whenever the environment's edit type is set, to
    show that type's edit page. Pass an empty function to remove it. */
void setEditPageHandler (std::function<void (int editType)> handler);
void showEditPageOfType (int editType);
