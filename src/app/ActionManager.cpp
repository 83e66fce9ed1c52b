/*
 * Routes menu commands and key presses from one fixed table to the managers that Host owns. Each
 * row gives a command's id, its localisable name and category, and its default key press.
 * getAllCommands, getCommandInfo and perform all work from that table, and the open model's scene
 * count decides which ids are offered and how the scene-set pair is named. perform turns most
 * commands away while a modal state or page overlay is up; dispatch then sends file commands to
 * the file manager and the rest to the undo, connection or GUI manager. A nested ViewServices
 * object is installed as the global service for the main view, the browser, panel routing and the
 * global editor while the ActionManager lives, and it asks Host afresh on every call.
 */
#include "app/ActionManager.h"

#include "app/FileDiscardChecker.h"
#include "app/FileManager.h"
#include "app/Host.h"
#include "app/MasterConnectionManager.h"
#include "app/MasterGuiManager.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/files/FileException.h"
#include "core/registry/SupportedModels.h"
#include "gui/browser/BrowserServices.h"
#include "gui/edit/GlobalEditServices.h"
#include "gui/main/MainViewServices.h"
#include "gui/panel/PanelCommandRouting.h"
#include "gui/window/LocalisedText.h"

namespace
{
    // One menu entry: its command id, the localisation keys for its category and name with English
    // fallbacks, and a default key press that getCommandInfo joins with the command modifier.
    struct CommandRow
    {
        juce::CommandID id;
        const char* categoryKey;
        const char* categoryEnglish;
        const char* nameKey;
        const char* nameEnglish;
        int keyCode; // 0: no key press
        // Adds shift to the command modifier. For example, Save As becomes command+shift+s beside
        // Save's command+s.
        bool shift;
    };

    // Localisation keys of the four menu categories, shared by the rows below; each row also
    // carries its own English fallback.
    constexpr const char* fileKey = "Menu_Category_File";
    constexpr const char* editKey = "Menu_Category_Edit";
    constexpr const char* communicationKey = "Menu_Category_Communication";
    constexpr const char* helpKey = "Menu_Category_Help";

    // The table in its order; getAllCommands hands the ids out in this order.
    const CommandRow commandTable[] = {
        // clang-format off
        { CommandIds::fileNew,                 fileKey, "File", "Menu_File_New",                  "New",                              'n', false },
        { CommandIds::fileOpen,                fileKey, "File", "Menu_File_Open",                 "Open...",                          'o', false },
        { CommandIds::fileSave,                fileKey, "File", "Menu_File_Save",                 "Save",                             's', false },
        { CommandIds::fileSaveAs,              fileKey, "File", "Menu_File_SaveAs",               "Save As...",                       's', true },
        { CommandIds::fileLoadSceneData,       fileKey, "File", "Menu_File_LoadSceneData",        "Load Scene Data File...",          0, false },
        { CommandIds::fileSaveSceneData,       fileKey, "File", "Menu_File_SaveSceneData",        "Save Scene Data File...",          0, false },
        { CommandIds::fileSaveSceneDumpSysEx,  fileKey, "File", "Menu_File_SaveSceneDumpSysEx",   "Save Scene Data Dump Message...",  0, false },
        { CommandIds::fileSaveGlobalDumpSysEx, fileKey, "File", "Menu_File_SaveGlobalDumpSysEx",  "Save Global Data Dump Message...", 0, false },
        { CommandIds::editUndo,                editKey, "Edit", "Menu_Edit_Undo",                 "Undo",                             'z', false },
        { CommandIds::editRedo,                editKey, "Edit", "Menu_Edit_Redo",                 "Redo",                             'z', true },
        { CommandIds::editCut,                 editKey, "Edit", "Menu_Edit_Cut",                  "Cut",                              'x', false },
        { CommandIds::editCopy,                editKey, "Edit", "Menu_Edit_Copy",                 "Copy",                             'c', false },
        { CommandIds::editPaste,               editKey, "Edit", "Menu_Edit_Paste",                "Paste",                            'v', false },
        { CommandIds::editClear,               editKey, "Edit", "Menu_Edit_Clear",                "Clear",                            0, false },
        { CommandIds::receiveSceneSet,   communicationKey, "Communication", "Menu_Communication_ReceiveSceneSet",   "Receive Scene Set",   'l', false },
        { CommandIds::writeSceneSet,     communicationKey, "Communication", "Menu_Communication_WriteSceneSet",     "Write Scene Set",     't', false },
        { CommandIds::receiveSceneData,  communicationKey, "Communication", "Menu_Communication_ReceiveSceneData",  "Receive Scene Data",  'l', true },
        { CommandIds::writeSceneData,    communicationKey, "Communication", "Menu_Communication_WriteSceneData",    "Write Scene Data",    't', true },
        { CommandIds::receiveGlobalData, communicationKey, "Communication", "Menu_Communication_ReceiveGlobalData", "Receive Global Data", 0, false },
        { CommandIds::writeGlobalData,   communicationKey, "Communication", "Menu_Communication_WriteGlobalData",   "Write Global Data",   0, false },
        { CommandIds::preferences,             editKey, "Edit", "Menu_Preferences",               "Preferences...",                   ',', false },
        { CommandIds::deviceSelect,            fileKey, "File", "Menu_DeviceSelect",              "Select Device...",                 'd', false },
        { CommandIds::showAboutPage,           helpKey, "Help", "Menu_ShowAboutPage",             "About...",                         0, false },
        { CommandIds::quit,                    fileKey, "File", "Menu_Quit",                      "Quit TELM Plavion Editor",         'q', false },
        // clang-format on
    };

    // Linear search of the table. Ids not listed give null, and getCommandInfo then returns with
    // the info untouched.
    const CommandRow* findRow (juce::CommandID id) noexcept
    {
        for (auto& row : commandTable)
            if (row.id == id)
                return &row;
        return nullptr;
    }

    /** Preferences, About and Quit work whatever is shown. */
    bool isAlwaysAvailable (juce::CommandID id) noexcept
    {
        return id == CommandIds::preferences || id == CommandIds::showAboutPage || id == CommandIds::quit;
    }

    // Relies on the file command ids forming one unbroken range from fileNew to
    // fileSaveGlobalDumpSysEx. An id outside that range falls through to dispatch's second switch
    // instead of reaching the file manager.
    bool isFileCommand (juce::CommandID id) noexcept
    {
        return id >= CommandIds::fileNew && id <= CommandIds::fileSaveGlobalDumpSysEx;
    }

    /** A label being edited in a modal state keeps what was typed before a
        command runs (the editor would otherwise swallow it when the command
        changes the view). */
    void finishModalLabelEdit()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (modal == nullptr)
            return;

        // The label may be the modal component itself or one of its parents, as when the label's
        // own text editor is the modal component.
        auto* label = dynamic_cast<juce::Label*> (modal);
        if (label == nullptr)
            label = modal->findParentComponentOfClass<juce::Label>();

        // Passing false to hideEditor keeps the typed text instead of discarding it.
        if (label != nullptr && label->isBeingEdited())
            label->hideEditor (false);
    }

    // A function-local static, so one handler is shared by every ActionManager and outlives them.
    // It stays empty until setQuitHandler assigns one.
    std::function<void()>& quitHandler()
    {
        static std::function<void()> handler;
        return handler;
    }
}

//==============================================================================
/** Answers the main view, its file browser and the global window from Host;
    installed for the ActionManager's lifetime, which covers the main window's
    (Host deletes the GUI manager first). */
class ActionManager::ViewServices : public MainViewServices,
                                    public PanelCommandRouting,
                                    public GlobalEditServices,
                                    public BrowserServices
{
public:
    // Keeps only a reference to its owner, which it hands out as command table and next target;
    // the owner holds this object through a unique_ptr, so the reference cannot dangle.
    explicit ViewServices (ActionManager& ownerToUse) : owner (ownerToUse) {}

    // Every query goes through Host::peek, so answers follow Host's current state and come out
    // false once Host is gone.
    bool hasHost() const override { return Host::peek() != nullptr; }

    bool hasGuiManager() const override
    {
        auto* host = Host::peek();
        return host != nullptr && host->getMasterGuiManager() != nullptr;
    }

    bool hasFileManager() const override
    {
        auto* host = Host::peek();
        return host != nullptr && host->getFileManager() != nullptr;
    }

    // False when Host or its GUI manager is missing, so an absent GUI never counts as modal.
    bool isModalActive() const override
    {
        auto* host = Host::peek();
        auto* gui = host != nullptr ? host->getMasterGuiManager() : nullptr;
        return gui != nullptr && gui->isModalActive();
    }

    // Both areCommandsAvailable overrides, the const one and the other, come from different
    // interfaces and forward to the same static test.
    bool areCommandsAvailable() const override { return ActionManager::areCommandsAvailable(); }

    void registerCommandsAndMenus() override
    {
        if (auto* host = Host::peek())
            host->registerCommandsAndMenus();
    }

    juce::ApplicationCommandTarget* getCommandTable() override { return &owner; }

    void openDebugWindow() override
    {
        if (auto* host = Host::peek())
            host->openDebugWindow();
    }

    juce::ApplicationCommandManager* getCommandManager() override
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getCommandManager() : nullptr;
    }

    bool areCommandsAvailable() override { return ActionManager::areCommandsAvailable(); }
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return &owner; }

    // The global window sits over the view, where the command table is off:
    // its buttons go to the managers directly.
    bool receiveGlobalData() override
    {
        auto* connection = connectionManager();
        // Returns false without a connection manager; otherwise it returns the manager's own
        // result, with the same false argument dispatch passes.
        return connection != nullptr && connection->receiveGlobalData (false);
    }

    bool writeGlobalData() override
    {
        auto* connection = connectionManager();
        return connection != nullptr && connection->writeGlobalData();
    }

    bool openGlobalData() override
    {
        auto* files = fileManager();
        // Host::peek() is dereferenced unchecked here because fileManager() returning non-null
        // already proves Host exists.
        return files != nullptr && files->openGlobalData (Host::peek()->getDeviceEnvironment());
    }

    bool saveGlobalData() override
    {
        auto* files = fileManager();
        return files != nullptr && files->saveGlobalData (Host::peek()->getDeviceEnvironment());
    }

    // The file browser -------------------------------------------------------------
    bool beginModal() override
    {
        auto* gui = guiManager();
        // Returns false without a GUI manager, and endModal then does nothing.
        return gui != nullptr && gui->beginModal();
    }

    void endModal() override
    {
        if (auto* gui = guiManager())
            gui->endModal();
    }

    bool openSceneSetFile (const juce::File& file) override
    {
        auto* files = fileManager();
        return files != nullptr && files->openFile (getCurrentDeviceEnvironment(), file, true);
    }

    // Without a file manager, scene is left untouched and false is returned.
    bool readSceneDataFile (const juce::File& file, SceneData& scene) override
    {
        auto* files = fileManager();
        return files != nullptr && files->readSceneDataFile (getCurrentDeviceEnvironment(), file, scene);
    }

    bool replaceGlobalData (const juce::File& file) override
    {
        auto* files = fileManager();
        return files != nullptr && files->openGlobalDataFile (getCurrentDeviceEnvironment(), file);
    }

    void showGlobalEditor() override
    {
        if (auto* gui = guiManager())
            gui->showGlobalEditor();
    }

    void refuseNameNotText (const juce::File& folder) override { refuseFileNamedNotText (folder, FileErrorKeys::failedToOpen); }

private:
    // Each of these lookups returns null as soon as Host or the manager is missing, so every
    // caller above tests the result before using it.
    static MasterConnectionManager* connectionManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getMasterConnectionManager() : nullptr;
    }

    static MasterGuiManager* guiManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getMasterGuiManager() : nullptr;
    }

    static FileManager* fileManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getFileManager() : nullptr;
    }

    ActionManager& owner;
};

//==============================================================================
ActionManager::ActionManager()
    : viewServices (std::make_unique<ViewServices> (*this))
{
    // Installs the same object under all four service interfaces; the destructor removes each one
    // separately.
    MainViewServices::install (viewServices.get());
    BrowserServices::install (viewServices.get());
    setPanelCommandRouting (viewServices.get());
    GlobalEditServices::install (viewServices.get());
}

ActionManager::~ActionManager()
{
    // Clears a service only while it still points at this object, so destroying one ActionManager
    // never removes another instance's registration.
    if (MainViewServices::get() == viewServices.get())
        MainViewServices::install (nullptr);

    if (BrowserServices::get() == viewServices.get())
        BrowserServices::install (nullptr);

    if (getPanelCommandRouting() == viewServices.get())
        setPanelCommandRouting (nullptr);

    if (GlobalEditServices::get() == viewServices.get())
        GlobalEditServices::install (nullptr);
}

void ActionManager::setQuitHandler (std::function<void()> handler)
{
    quitHandler() = std::move (handler);
}

const juce::Array<juce::CommandID>& ActionManager::getTableCommandIds()
{
    // Built once, on first call, from the table and kept for the program's life; the table is
    // const, so the cached list never goes stale.
    static const juce::Array<juce::CommandID> ids = [] {
        juce::Array<juce::CommandID> all;
        for (auto& row : commandTable)
            all.add (row.id);
        return all;
    }();
    return ids;
}

bool ActionManager::isMultiSceneOnly (juce::CommandID id) noexcept
{
    return id == CommandIds::fileLoadSceneData || id == CommandIds::fileSaveSceneData
        || id == CommandIds::receiveSceneData || id == CommandIds::writeSceneData;
}

bool ActionManager::isCurrentModelMultiScene()
{
    // Any missing piece counts as multi-scene, so all commands stay listed. Only a model the
    // registry knows, with getNumScenes() of exactly 1, gives false. For example, a count of 1
    // gives false, while 4 or an unknown model gives true.
    auto* registry = SupportedModels::peek();
    auto* environment = getCurrentDeviceEnvironment();
    if (registry == nullptr || environment == nullptr)
        return true;

    auto* model = registry->getModelInformation (environment->getDeviceId().getModelId());
    return model == nullptr || model->getNumScenes() != 1;
}

juce::ApplicationCommandTarget* ActionManager::getNextCommandTarget()
{
    // Commands not handled here pass on to the application object.
    return juce::JUCEApplication::getInstance();
}

void ActionManager::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    // For a one-scene model the four multi-scene-only ids are skipped, so 20 of the table's 24
    // rows are offered; otherwise all 24 are, in table order.
    const bool multiScene = isCurrentModelMultiScene();

    for (auto id : getTableCommandIds())
        if (multiScene || ! isMultiSceneOnly (id))
            commands.add (id);
}

void ActionManager::getCommandInfo (juce::CommandID commandId, juce::ApplicationCommandInfo& info)
{
    const auto* row = findRow (commandId);
    if (row == nullptr)
        return;

    // Start from the row's texts; only the scene-set pair is renamed below, and only for a
    // one-scene model.
    const char* nameKey = row->nameKey;
    const char* nameEnglish = row->nameEnglish;

    // A one-scene model receives and writes its single scene with 768 and 769.
    if (! isCurrentModelMultiScene())
    {
        if (commandId == CommandIds::receiveSceneSet)
        {
            nameKey = "Menu_Communication_ReceiveSceneData";
            nameEnglish = "Receive Scene Data";
        }
        else if (commandId == CommandIds::writeSceneSet)
        {
            nameKey = "Menu_Communication_WriteSceneData";
            nameEnglish = "Write Scene Data";
        }
    }

    // The English texts go to localisedTextOr as second arguments. The description stays empty and
    // no flags are set.
    info.setInfo (localisedTextOr (nameKey, nameEnglish), {}, localisedTextOr (row->categoryKey, row->categoryEnglish), 0);

    if (row->keyCode != 0)
    {
        // For example, Redo's 'z' with shift gives command+shift+z, while Undo's row without shift
        // gives command+z.
        const int modifiers = juce::ModifierKeys::commandModifier | (row->shift ? juce::ModifierKeys::shiftModifier : 0);
        info.addDefaultKeypress (row->keyCode, juce::ModifierKeys (modifiers));
    }

    auto* host = Host::peek();
    auto* undo = host != nullptr ? host->getUndoManager() : nullptr;

    // Undo and Redo follow the undo manager's state; without Host or an undo manager both are
    // disabled.
    if (commandId == CommandIds::editUndo)
        info.setActive (undo != nullptr && undo->canUndo());
    else if (commandId == CommandIds::editRedo)
        info.setActive (undo != nullptr && undo->canRedo());

    // The panel picture, the scene selector and the controller list carry these
    // as targets of their own; here they stay off.
    if (commandId >= CommandIds::editCut && commandId <= CommandIds::editClear)
        info.setActive (false);

    // Quit is forced active even if an earlier step changed it; the availability test below skips
    // it because it is always available.
    if (commandId == CommandIds::quit)
        info.setActive (true);

    // Applied last, so it overrides every enable state above, except for Preferences, About and
    // Quit.
    if (! isAlwaysAvailable (commandId) && ! areCommandsAvailable())
        info.setActive (false);
}

bool ActionManager::areCommandsAvailable()
{
    auto* host = Host::peek();
    if (host == nullptr)
        return false;

    auto* gui = host->getMasterGuiManager();
    // The ActionManager is fetched from Host because this function is static and is also reached
    // through ViewServices.
    auto* actions = host->getActionManager();

    return gui != nullptr
        && ! gui->isModalActive()
        && ! gui->isPageOverlayShowing()
        && ! gui->isDeviceSelectPageShown()
        && ! gui->isAboutPageShown()
        && actions != nullptr && actions->areMenusEnabled();
}

bool ActionManager::perform (const InvocationInfo& invocation)
{
    auto* host = Host::peek();
    // A missing Host, connection manager or GUI manager reports failure to the command manager;
    // dispatch relies on this check and uses all three unchecked.
    if (host == nullptr || host->getMasterConnectionManager() == nullptr || host->getMasterGuiManager() == nullptr)
        return false;

    const auto id = invocation.commandID;
    auto* gui = host->getMasterGuiManager();

    // A lighter test than areCommandsAvailable: only a modal state or a page overlay blocks here,
    // not the device select or about pages or disabled menus.
    if (! isAlwaysAvailable (id) && (gui->isModalActive() || gui->isPageOverlayShowing()))
        return false;

    // Commits a label being edited before the command can change the view.
    finishModalLabelEdit();
    dispatch (id);
    // Reports success even for ids that dispatch ignores.
    return true;
}

void ActionManager::dispatch (juce::CommandID id)
{
    auto* host = Host::peek();
    // perform has already checked Host, the GUI manager and the connection manager; the file
    // manager and environment may still be null.
    auto* gui = host->getMasterGuiManager();
    auto* connection = host->getMasterConnectionManager();
    auto* environment = host->getDeviceEnvironment();

    if (isFileCommand (id))
    {
        auto* files = host->getFileManager();
        // File commands need both the file manager and an environment; without them the command is
        // silently dropped and the editor is not refocused.
        if (files == nullptr || environment == nullptr)
            return;

        switch (id)
        {
            // clang-format off
            case CommandIds::fileNew:                 files->newFile (environment); break;
            case CommandIds::fileOpen:                files->openSceneSet (environment); break;
            case CommandIds::fileSave:                files->save (environment); break;
            case CommandIds::fileSaveAs:              files->saveAs (environment); break;
            case CommandIds::fileLoadSceneData:       files->openSceneData (environment); break;
            case CommandIds::fileSaveSceneData:       files->saveSceneData (environment); break;
            case CommandIds::fileSaveSceneDumpSysEx:  files->saveSceneDumpSysEx (environment); break;
            // clang-format on
            case CommandIds::fileSaveGlobalDumpSysEx: files->saveGlobalDumpSysEx (environment); break;
            default: break;
        }

        // A file command may have switched the environment: ask the GUI
        // manager afresh rather than keep anything from before.
        if (auto* guiNow = host->getMasterGuiManager())
            guiNow->focusEditor();
        // Returning here keeps file commands out of the second switch.
        return;
    }

    switch (id)
    {
        case CommandIds::editUndo:
            // With no undo manager, Undo and Redo do nothing.
            if (auto* undo = host->getUndoManager())
                undo->undo();
            return;

        case CommandIds::editRedo:
            if (auto* undo = host->getUndoManager())
                undo->redo();
            return;

        // clang-format off
        case CommandIds::receiveSceneSet:   connection->receiveSceneSet (false); gui->focusEditor(); return;
        // The scene transfers refocus the editor afterwards; the two global data commands below do
        // not.
        case CommandIds::writeSceneSet:     connection->writeSceneSet();         gui->focusEditor(); return;
        case CommandIds::receiveSceneData:  connection->receiveSceneData();      gui->focusEditor(); return;
        case CommandIds::writeSceneData:    connection->writeSceneData();        gui->focusEditor(); return;
        // clang-format on
        case CommandIds::receiveGlobalData: connection->receiveGlobalData (false); return;
        case CommandIds::writeGlobalData: connection->writeGlobalData(); return;

        case CommandIds::preferences: gui->showPreferencesDialog(); return;

        case CommandIds::deviceSelect: gui->showDeviceSelectPage(); return;
        case CommandIds::showAboutPage: gui->showAboutPage(); return;

        case CommandIds::quit:
            // With an environment, the program quits only when the discard check returns goOn;
            // cancelled or notAsked keep it running. Without an environment there is nothing to
            // check, and it quits directly.
            if (environment != nullptr
                && FileDiscardChecker (environment).checkDiscard (FileDiscardChecker::allData) != FileDiscardChecker::goOn)
                return;

            // Uses a handler installed through setQuitHandler; while it is empty, the framework's
            // quit runs instead.
            if (quitHandler())
                quitHandler()();
            else
                juce::JUCEApplicationBase::quit();
            return;

        default:
            // 514 to 517 belong to the panel, the scene selector and the list.
            return;
    }
}
