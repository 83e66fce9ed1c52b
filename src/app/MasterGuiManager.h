#pragma once

#include "gui/window/DialogService.h"
#include "gui/window/FileDialogFolders.h"
#include "gui/window/MainWindow.h"

#include <functional>
#include <memory>
#include <optional>

class DataCenter;
class ConnectionCommandBase;
class DeviceEnvironment;
class DeviceId;

/**
    The core's one door to the window. It owns the main window, knows which
    editor the window shows (a controller model's main view or the step
    sequencer's editor), opens and closes the pages over the main view, and
    runs every box and dialog of the core.

    One modal flag guards all boxes and dialogs: while one is open no second one
    opens, and a request for one is refused at once with the result given for
    each call. Every box goes through the DialogService, which tests replace.

    Message thread only. The boxes and dialogs run nested message loops, so
    messages keep arriving while one is open.
*/
class MasterGuiManager : public juce::MessageListener
{
public:
    MasterGuiManager();
    ~MasterGuiManager() override;

    // Window and editor -------------------------------------------------------
    bool createMainWindow();
    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

    /** The window's controllers' main view, or null. */
    MainView* getMainComponent() const noexcept;

    /** Stores the model id; the controller editor is shown for ids above 0 and
        for -1 (none), the step sequencer's for 0. */
    void setCurrentModelId (int modelId);
    int getCurrentModelId() const noexcept { return currentModelId; }
    bool isControllerEditor() const noexcept { return controllerEditor; }

    void showModel (int modelId, bool force);
    void refreshEditor();
    void clearEditor();
    void focusEditor();
    void showEditType (int editType);
    int getEditType() const noexcept { return editType; }

    // Pages over the main view (controller editor only) ------------------------
    void showDeviceSelectPage();
    void returnToDeviceSelectPage();
    bool isDeviceSelectPageShown() const;
    void showGlobalEditor();
    void closeGlobalEditor();
    bool isGlobalEditorShown() const;
    void showAboutPage();
    void closeAboutPage();
    bool isAboutPageShown() const;
    void showLicensePage();
    void closeLicensePage();
    bool isLicensePageShowing() const;
    bool isPageOverlayShowing() const;

    /** Closes the global editor, the web page and the about page, whichever is shown. */
    void closeOverlays();

    // Modal boxes and dialogs --------------------------------------------------
    bool isModalActive() const noexcept { return modal; }
    bool isModalOpen() const noexcept { return modal; }

    /** Sets the modal flag; false (and nothing changed) when it was set already. */
    bool beginModal();
    void endModal();

    /** A box without icon, OK only or OK and Cancel; true for OK. False at once
        while another box or dialog is open. */
    bool showMessageBox (const juce::String& title, const juce::String& message, bool withCancel);

    /** 1 Yes, 2 No, 0 Cancel or closed; -1 at once while another box or
        dialog is open. */
    int showYesNoCancelBox (DialogService::Icon icon, const juce::String& title, const juce::String& message);

    /** The OK/Cancel warning before device data is overwritten; true for OK.
        False in the step-sequencer editor, and while another box is open (an
        unanswered question never lets the write go ahead). */
    bool confirmDeviceWrite();

    /** The preferences dialog over the main view (controller editor only,
        nothing while another box or dialog is open). OK has stored the
        settings: they are written to the file at once and the devices are
        scanned again; Cancel and the window's close change nothing. */
    void showPreferencesDialog();

    /** Runs a device command in the modal connection dialog titled
        "Communication" over the main window; true when it succeeded. False at
        once while another box or dialog is open, or without the master
        connection manager. The command stays the caller's. */
    bool runConnectionCommand (DeviceEnvironment* environment, const DeviceId& deviceId,
                               ConnectionCommandBase* command, bool waitForOk);

    /** File dialogs of the file commands. They are shown even while the modal
        flag is set; the flag is set around them when it was clear. A null file
        means cancelled. Each starts where dialogs of its kind start
        (FileDialogFolders), and a chosen file is remembered for its kind. */
    juce::File chooseFileToOpen (FileDialogFolders::Kind kind, const juce::String& title, const juce::String& patterns);
    juce::File chooseFileToSave (FileDialogFolders::Kind kind, const juce::String& title, const juce::String& patterns);

    /** Runs content in the window without a close button over the main window
        (device commands). Returns the modal result, or nothing when refused
        because another box or dialog is open. The content is deleted either way. */
    std::optional<int> runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content);

    /** Runs content in a dialog with the system's title bar over the main view
        (preferences); as runDialogWithoutCloseButton otherwise. */
    std::optional<int> runNativeTitleDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                                             const DialogService::NativeDialogStyle& style);

    /** The save questions before modified data is dropped: flags 1 scene data,
        2 global data, 3 both. 0 go on, 1 cancelled or the save failed, 2 the
        question could not be shown (another box is open). Only 0 lets a caller
        drop data. "Yes" saves first; a save that fails or is cancelled gives 1. */
    int checkDiscard (int flags);

    DialogService& getDialogService() noexcept { return *dialogs; }
    FileDialogFolders& getFileDialogFolders() noexcept { return fileDialogFolders; }
    void setDialogService (std::unique_ptr<DialogService> service);

    /** Replaces where the open document comes from (normally the current
        device environment's data centre); tests give their own. Pass an empty
        function to go back. */
    void setDocumentSource (std::function<DataCenter*()> source);

    /** Replaces the application quit (tests: the loop must keep running). */
    void setQuitHandler (std::function<void()> handler);

    void handleMessage (const juce::Message& message) override;

    static constexpr int discardGoOn = 0;
    static constexpr int discardCancelled = 1;
    static constexpr int discardNotAsked = 2;

private:
    class WindowCore;
    DataCenter* getDataCenter() const;
    int askDiscard (const char* messageKey, const char* englishMessage);

    std::unique_ptr<DialogService> dialogs;
    FileDialogFolders fileDialogFolders;
    std::function<DataCenter*()> documentSource;
    std::function<void()> quitHandler;
    std::unique_ptr<WindowCore> windowCore; // outlives the window, which calls it
    std::unique_ptr<MainWindow> mainWindow;
    int editType = 0;
    int currentModelId = -1;
    bool controllerEditor = true;
    bool modal = false;

    JUCE_DECLARE_NON_COPYABLE (MasterGuiManager)
};

/** The GUI manager's message box; false when there is no Host or GUI manager,
    or another box is open. */
bool showErrorBox (const juce::String& title, const juce::String& message, bool withCancel);

/** An error box titled with the localised "Common_ErrorDialogTitle" showing the
    localised text of the key (file errors). */
void showFileErrorBox (const juce::String& key);

/** When a name along the file's path is not text (platform::pathHasNameNotText),
    an error box that shows the key's text, names the file (its bad bytes
    marked) and says why it cannot be reached, then true: the file must be
    neither read nor written, since its path could only reach another one. */
bool refuseFileNamedNotText (const juce::File& file, const juce::String& key);
