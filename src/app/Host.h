#pragma once

#include "core/CVWBSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ActionManager;
class MenuBarManager;
class MasterGuiManager;
class MasterConnectionManager;
class FileManager;
class DeviceEnvironment;
class DeviceId;
class DebugWindow;

/**
    The core's central object: it holds the shared services for the program's
    lifetime, owns the managers and the one undo manager, runs the boot and
    tears everything down in a fixed order. Message thread only.
*/
class Host : public juce::MessageListener,
             public juce::ChangeListener,
             public CVWBSingleton<Host>
{
public:
    Host();
    ~Host() override;

    void createManagers();
    bool isReady() const;

    /** Opens the main window and starts the boot; false when there is no window. */
    bool start (const juce::File& bootFile);

    void registerCommandsAndMenus();

    /** Asks the main window to close as its close button does (save questions first). */
    void closeMainWindow();

    /** Opens the hidden debug window unless it is open already. */
    void openDebugWindow();
    DebugWindow* getDebugWindow() const noexcept { return debugWindow.get(); }

    /** The two halves of every environment switch. */
    void switchDeviceEnvironment (const DeviceId& deviceId);
    void onDeviceEnvironmentSwitched (bool force);

    /** The DeviceId to build a model's environment with, without asking the
        user: with ports set by hand a disconnected id of the model (the ports
        come from the preferences); otherwise the first listed device of the
        model, else a disconnected id of it. Without the device list, the
        default id (no model). */
    DeviceId findDeviceId (int modelId) const;

    MasterGuiManager* getMasterGuiManager() const noexcept { return guiManager.get(); }
    MasterConnectionManager* getMasterConnectionManager() const noexcept { return connectionManager.get(); }
    juce::ApplicationCommandManager* getCommandManager() const noexcept { return commandManager.get(); }
    ActionManager* getActionManager() const noexcept { return actionManager.get(); }
    MenuBarManager* getMenuBarManager() const noexcept { return menuBarManager.get(); }
    DeviceEnvironment* getDeviceEnvironment() const noexcept { return environment.get(); }
    FileManager* getFileManager() const noexcept { return fileManager.get(); }
    juce::UndoManager* getUndoManager() const noexcept { return undoManager.get(); }
    int getCurrentModelId() const;

    // Opening files from outside: the boot file and the open requests of a
    // second start (message 3) both wait as the pending file. Extensions are
    // matched with their exact letter case.

    /** Opens the pending file at the end of the boot in a new environment of
        its model; false when no model owns its extension. */
    bool openFileAtBoot();

    /** Message 3: asked again later while booting, dropped while a box or
        dialog is open (the pending file then stays for the next request). */
    void openDocumentRequest();

    /** Routes the pending file by its extension; true when a file was taken.
        Data that would be dropped is only dropped after the save question. */
    bool openFile();

    /** A single scene (global data) of the given model from the pending file. */
    bool openSceneDataFileRequest (int modelId);
    bool openGlobalDataFileRequest (int modelId);

    bool isBooting() const noexcept { return booting; }
    const juce::File& getPendingFile() const noexcept { return pendingFile; }
    void setPendingFile (const juce::File& f) { pendingFile = f; }

    juce::File& getStepSequencerFile() noexcept { return stepSequencerFile; }

    void handleMessage (const juce::Message& message) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** True while an open request waits to ask again. */
    bool isOpenRequestWaiting() const { return openRequestRetry.isTimerRunning(); }

    /** How long an open request waits while the core is busy before it asks again. */
    static constexpr int openRequestRetryMilliseconds = 250;

private:
    // Re-posts the open request once after a pause. Owned, so that a retry
    // still pending at shutdown goes with Host instead of outliving it.
    struct OpenRequestRetry : juce::Timer
    {
        void timerCallback() override;
    };
    OpenRequestRetry openRequestRetry;

    void linkStepSequencerEditor();
    void chooseDevice (const DeviceId& deviceId);
    void receiveFromDeviceIfWanted();
    void deleteEnvironment();
    void endBoot (bool manualPorts);
    void bootWithoutFile();
    void openDroppedFile (const juce::File& file);
    void openDroppedSceneDataFile (int sceneIndex, const juce::File& file);
    void openDroppedGlobalDataFile (const juce::File& file);
    int askToDiscard (int flags);

    // Owned managers; the order of their destruction is spelt out in ~Host.
    std::unique_ptr<MasterGuiManager> guiManager;
    std::unique_ptr<MasterConnectionManager> connectionManager;
    std::unique_ptr<juce::ApplicationCommandManager> commandManager;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<MenuBarManager> menuBarManager;
    std::unique_ptr<DeviceEnvironment> environment;
    std::unique_ptr<FileManager> fileManager;
    std::unique_ptr<juce::UndoManager> undoManager;

    bool booting = false;
    juce::File pendingFile;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    std::unique_ptr<DebugWindow> debugWindow; // null while closed
    juce::File stepSequencerFile;

    // Which shared services this Host holds, so it releases exactly those.
    struct Services;
    std::unique_ptr<Services> services;

    JUCE_DECLARE_NON_COPYABLE (Host)
};
