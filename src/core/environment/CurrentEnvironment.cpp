/*
 * Plain file-scope pointers hold what Host publishes; setters only store, getters only read, and
 * nothing here owns or deletes the objects.
 */
#include "core/environment/CurrentEnvironment.h"

namespace
{
    DeviceEnvironment* currentEnvironment = nullptr;
    juce::UndoManager* currentUndoManager = nullptr;

    std::function<void (int)>& editPageHandler()
    {
        static std::function<void (int)> handler;
        return handler;
    }
}

DeviceEnvironment* getCurrentDeviceEnvironment() { return currentEnvironment; }
void setCurrentDeviceEnvironment (DeviceEnvironment* environment) { currentEnvironment = environment; }

juce::UndoManager* getCurrentUndoManager() { return currentUndoManager; }
void setCurrentUndoManager (juce::UndoManager* undoManager) { currentUndoManager = undoManager; }

void setEditPageHandler (std::function<void (int)> handler) { editPageHandler() = std::move (handler); }

void showEditPageOfType (int editType)
{
    // With no handler set, or after an empty one was passed, the call does nothing.
    if (auto& handler = editPageHandler())
        handler (editType);
}
