/*
 * Carries out the file commands on one device environment's document, and each command returns
 * false when any object it needs is missing. A command that takes a file from the user first asks
 * the discard questions through FileDiscardChecker, then shows a dialog through the GUI manager,
 * and ends in one of the single-file readers or writers. Those run the model's FileAccessor
 * through DataFiles and turn a FileException into an error box. openFile and openGlobalDataFile
 * run the discards the user accepted only once the file was read. Results are posted as
 * document-changed, file-saved or clear-selection messages, and the undo history is cleared or
 * extended through Host's undo manager.
 */
#include "app/FileManager.h"

#include "app/FileDiscardChecker.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/files/DataFiles.h"
#include "core/files/FileException.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/FileAccessor.h"
#include "core/roles/ModelInformation.h"
#include "core/roles/SysExGenerator.h"
#include "core/undo/UndoActions.h"
#include "core/util/CoreUtilities.h"
#include "gui/window/LocalisedText.h"

namespace
{
    // Extension of every SysEx dump file, whatever the model. The dump dialogs filter on it, and
    // chooseToSave forces it on the chosen name.
    constexpr const char* sysExExtension = ".syx";

    // Host's GUI manager, or null while no Host exists. Every caller treats null as a reason to do
    // nothing.
    MasterGuiManager* guiManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getMasterGuiManager() : nullptr;
    }

    // Host's undo manager, or null. Without it, openSceneData writes the loaded scene straight
    // into the document, and the history clears are skipped.
    juce::UndoManager* undoManager()
    {
        auto* host = Host::peek();
        return host != nullptr ? host->getUndoManager() : nullptr;
    }

    // Looks the environment's model id up in the registry. The result is null when either the
    // registry or the environment is missing.
    const ModelInformation* modelOf (const DeviceEnvironment* environment)
    {
        auto* registry = SupportedModels::peek();
        if (registry == nullptr || environment == nullptr)
            return nullptr;
        return registry->getModelInformation (environment->getDeviceId().getModelId());
    }

    // Null in, null out, so callers can chain the lookup without checking the environment first.
    DataCenter* documentOf (const DeviceEnvironment* environment)
    {
        return environment != nullptr ? environment->getDataCenter() : nullptr;
    }

    // The model's reader and writer of every file format, or null without an environment.
    FileAccessor* accessorOf (const DeviceEnvironment* environment)
    {
        return environment != nullptr ? environment->getFileAccessor() : nullptr;
    }

    /** What a command that asks for one kind of file works with: the GUI
        manager that shows the dialog, the document, and the model's extension
        for that kind. Without any of them the command does nothing. */
    struct DialogContext
    {
        // Shows the dialog; null when no Host exists.
        MasterGuiManager* gui = nullptr;
        DataCenter* document = nullptr;
        // Empty when the environment has no known model, which stops the command before any
        // dialog.
        juce::String extension;

        // All three are needed. An empty extension would give a "*" filter that matches every
        // file.
        bool isComplete() const { return gui != nullptr && document != nullptr && extension.isNotEmpty(); }
    };

    // Fills a DialogContext, reading the extension through the given member of ModelInformation,
    // e.g. &ModelInformation::getSceneDataExtension. Without a model the extension stays empty, so
    // isComplete fails.
    DialogContext dialogContextFor (const DeviceEnvironment* environment,
                                    juce::String (ModelInformation::*extensionOfKind)() const)
    {
        const auto* model = modelOf (environment);
        return { guiManager(), documentOf (environment),
                 model != nullptr ? (model->*extensionOfKind)() : juce::String() };
    }

    // Posts a message of the given type with no parameters and no target; the new message object
    // is handed to postMessage.
    void post (int messageType)
    {
        ::postMessage (new Message4Param (messageType));
    }

    /** The model whose scene-set files have this file's extension; -1 for an
        extension that names no model, and for the other file kinds, which
        no scene-set reader can take. */
    int sceneSetModelOf (const juce::File& file)
    {
        auto* registry = SupportedModels::peek();
        if (registry == nullptr)
            return -1;

        // The format table is created afresh for each call and asked about this one extension.
        const auto formats = registry->createSupportedFileFormats();
        // The extension is taken from juce::File as it stands, letter case included;
        // isSceneSetFile decides whether it matches.
        const auto extension = file.getFileExtension();
        // Files of other kinds, such as scene-data or global-data files, stop here with -1 even
        // when their extension belongs to a model.
        if (formats == nullptr || ! formats->isSceneSetFile (extension))
            return -1;

        const int modelId = formats->getModelId (extension);
        // An id of 0 or below counts as no model, the same as an unknown extension. Callers
        // therefore only test for a negative result.
        return modelId > 0 ? modelId : -1;
    }

    /** As sceneSetModelOf, showing the error for a file no model reads. */
    int sceneSetModelOrRefuse (const juce::File& file)
    {
        // The invalid-header box is shown here, so openSceneSet and openFile simply return when
        // the id is negative.
        const int modelId = sceneSetModelOf (file);
        if (modelId < 0)
            showFileErrorBox (FileErrorKeys::invalidHeader);
        return modelId;
    }

    bool isOpenModel (const DeviceEnvironment* environment, int modelId)
    {
        // False for a null environment. A missing environment therefore always counts as another
        // model, and openFile switches environments for it.
        return environment != nullptr && environment->getDeviceId().getModelId() == modelId;
    }

    using DialogKind = FileDialogFolders::Kind;

    juce::File chooseToOpen (MasterGuiManager& gui, DialogKind kind, const char* titleKey, const char* englishTitle,
                             const juce::String& extension)
    {
        // The filter is one wildcard pattern built from the extension, e.g. ".abc" gives "*.abc".
        // The localised title falls back to the English one when no translation exists.
        return gui.chooseFileToOpen (kind, localisedTextOr (titleKey, englishTitle), "*" + extension);
    }

    /** The file to save to with the extension forced; a null file when cancelled. */
    juce::File chooseToSave (MasterGuiManager& gui, DialogKind kind, const char* titleKey, const char* englishTitle,
                             const juce::String& extension)
    {
        // The filter is the same single pattern as in chooseToOpen.
        const auto chosen = gui.chooseFileToSave (kind, localisedTextOr (titleKey, englishTitle), "*" + extension);
        // A cancelled dialog gives a null file, which is returned as it is so callers can test for
        // it. Only a real choice gets the extension.
        return chosen == juce::File() ? juce::File() : ensureFileExtension (chosen, extension);
    }

    /** Runs a read or write of the data files; a failure is shown with its
        message and gives false. */
    template <typename Operation>
    bool showingFileErrors (Operation&& operation)
    {
        // Only FileException is caught. Any other exception leaves this function and its caller.
        try
        {
            operation();
            return true;
        }
        catch (const FileException& e)
        {
            // The box text comes from the exception's message key, e.g. the write-error key thrown
            // by saveDump.
            showFileErrorBox (e.getMessageKey());
            return false;
        }
    }

    /** Writes the file through DataFiles (never half written) and shows a failure. */
    bool writeShowingErrors (const juce::File& file, const std::function<void (juce::OutputStream&)>& writeContent)
    {
        // The lambda captures by reference and runs inside this call, while the file and the
        // writer are still alive.
        return showingFileErrors ([&] { DataFiles::writeFile (file, writeContent); });
    }

    bool readShowingErrors (const juce::File& file, const std::function<void (juce::InputStream&)>& readContent)
    {
        // Same pattern as writeShowingErrors, for reads.
        return showingFileErrors ([&] { DataFiles::readFile (file, readContent); });
    }

    bool requireExistingFile (const juce::File& file)
    {
        // A name that is not text is refused with the failed-to-open box before the file system is
        // asked about it.
        if (refuseFileNamedNotText (file, FileErrorKeys::failedToOpen))
            return false;

        // existsAsFile is false for a directory as well as for a missing path, so both get the
        // same failed-to-open box.
        if (file.existsAsFile())
            return true;

        showFileErrorBox (FileErrorKeys::failedToOpen);
        return false;
    }
}

//==============================================================================
bool FileManager::newFile (DeviceEnvironment* environment)
{
    // All three are checked before the question, so the user is never asked about changes that
    // could then not be dropped.
    if (documentOf (environment) == nullptr || guiManager() == nullptr || SupportedModels::peek() == nullptr)
        return false;

    // Any answer other than goOn, such as cancel, returns false and leaves the document untouched.
    if (FileDiscardChecker (environment).checkDiscard (FileDiscardChecker::allData) != FileDiscardChecker::goOn)
        return false;

    return resetData (environment);
}

bool FileManager::resetData (DeviceEnvironment* environment)
{
    auto* document = documentOf (environment);
    // Same checks as newFile, because this is also called directly without a question.
    if (document == nullptr || guiManager() == nullptr || SupportedModels::peek() == nullptr)
        return false;

    document->reset();
    // The history refers to data the reset replaced, so it is emptied. Document-changed then lets
    // the views reload.
    if (auto* undo = undoManager())
        undo->clearUndoHistory();
    post (MessageType::documentChanged);
    return true;
}

//==============================================================================
bool FileManager::openSceneSet (DeviceEnvironment* environment)
{
    auto* gui = guiManager();
    // The registry is needed for the file pattern and for finding the file's model.
    if (environment == nullptr || gui == nullptr || SupportedModels::peek() == nullptr)
        return false;

    // The scene answer is asked before the dialog but acted on only once the
    // file is chosen and every question let the open go on.
    std::vector<std::function<void()>> discards;
    if (FileDiscardChecker (environment).checkDiscard (FileDiscardChecker::sceneData, &discards) != FileDiscardChecker::goOn)
        return false;

    // The pattern covers the scene-set extension of every model, so a file of any model can be
    // picked here.
    const auto file = gui->chooseFileToOpen (DialogKind::sceneSet,
                                             localisedTextOr ("File_Dialog_OpenSceneSet_Title", "Open scene set file"),
                                             getSceneSetFilePattern());
    // Cancelling the dialog runs none of the collected discards.
    if (file == juce::File())
        return false;

    // Refused before the global question: nothing may be dropped for a file
    // that cannot be opened.
    const int modelId = sceneSetModelOrRefuse (file);
    if (modelId < 0)
        return false;

    // Global data is asked about only for a file of another model, because only a switch of
    // environment replaces it.
    if (! isOpenModel (environment, modelId)
        && FileDiscardChecker (environment).checkDiscard (FileDiscardChecker::globalData, &discards) != FileDiscardChecker::goOn)
        return false;

    // The accepted discards run here, before the read. openFile is then called with ask false, so
    // nothing is asked a second time.
    for (auto& discard : discards)
        discard();

    return openFile (environment, file, false);
}

bool FileManager::openFile (DeviceEnvironment* environment, const juce::File& file, bool ask)
{
    auto* host = Host::peek();
    // Host is needed to switch environments; the GUI manager and the registry must exist as in the
    // other commands.
    if (host == nullptr || guiManager() == nullptr || SupportedModels::peek() == nullptr)
        return false;

    // Refuses a name that is not text, a missing file and a directory, each with its own error box
    // shown inside requireExistingFile.
    if (! requireExistingFile (file))
        return false;

    // Checked before any question: a file no model reads must not cost the
    // open document or environment anything.
    const int modelId = sceneSetModelOrRefuse (file);
    if (modelId < 0)
        return false;

    // One answer decides both which question is asked and whether the environment is switched.
    const bool sameModel = isOpenModel (environment, modelId);

    // Changes the user let go are dropped only once the file was read: a file
    // that cannot be read leaves the document as it was, still modified.
    std::vector<std::function<void()>> discards;

    // With ask false, or without an environment, no question is asked and nothing is collected.
    if (ask && environment != nullptr)
    {
        // The same model keeps its global data, so only scene data is asked about. Another model
        // replaces everything, so all data is asked about.
        const int flags = sameModel ? FileDiscardChecker::sceneData : FileDiscardChecker::allData;
        if (FileDiscardChecker (environment).checkDiscard (flags, &discards) != FileDiscardChecker::goOn)
            return false;
    }

    if (! sameModel)
    {
        discards.clear(); // they name the document that goes with the old environment
        // Builds the environment for the file's model: the first connected device of that model,
        // or an unconnected one. This clears the editor and the undo history.
        host->switchDeviceEnvironment (host->findDeviceId (modelId));
        // From here on the environment is the new one, and the read goes into its document.
        environment = host->getDeviceEnvironment();
    }

    // readSceneSetFile shows its own error box on failure.
    const bool read = readSceneSetFile (environment, file);

    // The model switched to stays, also when its file could not be read.
    if (! sameModel)
        host->onDeviceEnvironmentSwitched (false);

    if (! read)
        return false;

    // Reached only after a successful read, so the dropped changes belong to data that has now
    // been replaced.
    for (auto& discard : discards)
        discard();

    // Any selection refers to the previous contents, so it is cleared.
    post (MessageType::clearSelection);
    return true;
}

//==============================================================================
bool FileManager::save (DeviceEnvironment* environment)
{
    auto* document = documentOf (environment);
    if (document == nullptr)
        return false;

    // A null file means the document has no file of its own yet, so the user is asked for one
    // through saveAs.
    if (document->getFile() != juce::File())
        return writeSceneSetFile (environment, document->getFile());

    return saveAs (environment);
}

bool FileManager::saveAs (DeviceEnvironment* environment)
{
    // Takes the current model's scene-set extension; the dialog filters on it and the chosen name
    // gets it.
    const auto context = dialogContextFor (environment, &ModelInformation::getSceneSetExtension);
    if (! context.isComplete())
        return false;

    const auto file = chooseToSave (*context.gui, DialogKind::sceneSet, "File_Dialog_SaveSceneSet_Title", "Save scene set file",
                                    context.extension);
    if (file == juce::File())
        return false;

    // On success this file also becomes the document's file, so later plain saves write there.
    return writeSceneSetFile (environment, file);
}

bool FileManager::openSceneData (DeviceEnvironment* environment)
{
    const auto context = dialogContextFor (environment, &ModelInformation::getSceneDataExtension);
    auto* document = context.document;
    // The current scene is both the template for the copy and the target of the undo step. Any
    // missing piece gives null, and the command stops before the dialog.
    auto* current = context.isComplete() ? document->getCurrentSceneData() : nullptr;
    if (current == nullptr)
        return false;

    const auto file = chooseToOpen (*context.gui, DialogKind::sceneData, "File_Dialog_OpenSceneData_Title", "Load scene data file",
                                    context.extension);
    if (file == juce::File())
        return false;

    // Read into a copy: the current scene changes only through one undoable
    // step, and only when the whole file was read. The step keeps the
    // modified flag as it was: what it brings in is in a file already. It is
    // a step all the same, so that an Undo after it takes back the load
    // rather than putting an older copy of the scene over what was loaded.
    auto loaded = document->createSceneData();
    if (loaded == nullptr)
        return false;
    // The copy starts as the current scene, so anything the reader leaves unset keeps its present
    // value.
    loaded->copyFrom (*current);

    // readSceneDataFile checks that the file exists and shows its own errors; a failure leaves the
    // current scene as it was.
    if (! readSceneDataFile (environment, file, *loaded))
        return false;

    // The index is taken now, so the undo step names the scene that was current when the file was
    // loaded.
    const int sceneIndex = document->getCurrentScene();
    if (auto* undo = undoManager())
    {
        // A new transaction keeps the load apart from earlier edits, so one Undo takes back
        // exactly the load.
        undo->beginNewTransaction ("LoadSceneDataFile");
        undo->perform (new SetSceneDataAction (sceneIndex, *loaded, SetSceneDataAction::Modified::keep),
                       "LoadSceneDataFile");
    }
    else
    {
        // Without an undo manager the copy is written straight into the current scene, and the
        // flags are not changed.
        current->copyFrom (*loaded);
    }

    // readSceneDataFile has already posted document-changed for the copy. This post follows the
    // change to the live scene.
    post (MessageType::documentChanged);
    return true;
}

bool FileManager::saveSceneData (DeviceEnvironment* environment)
{
    const auto context = dialogContextFor (environment, &ModelInformation::getSceneDataExtension);
    // Same checks as openSceneData: the dialog, the document, the extension and a current scene
    // must all exist.
    auto* current = context.isComplete() ? context.document->getCurrentSceneData() : nullptr;
    if (current == nullptr)
        return false;

    const auto file = chooseToSave (*context.gui, DialogKind::sceneData, "File_Dialog_SaveSceneData_Title", "Save scene data file",
                                    context.extension);
    if (file == juce::File())
        return false;

    // writeSceneDataFile posts file-saved and changes neither the modified flags nor the
    // document's file.
    return writeSceneDataFile (environment, file, *current);
}

bool FileManager::openGlobalData (DeviceEnvironment* environment)
{
    const auto context = dialogContextFor (environment, &ModelInformation::getGlobalDataExtension);
    // Global data is checked too, so a model without it gets no dialog.
    if (! context.isComplete() || context.document->getGlobalData() == nullptr)
        return false;

    // The question comes before the dialog; a cancelled dialog after goOn still returns false.
    if (FileDiscardChecker (environment).checkDiscard (FileDiscardChecker::globalData) != FileDiscardChecker::goOn)
        return false;

    const auto file = chooseToOpen (*context.gui, DialogKind::globalData, "File_Dialog_OpenGlobalData_Title", "Open global data file",
                                    context.extension);
    if (file == juce::File())
        return false;

    // On success readGlobalDataFile clears the global-modified flag and posts document-changed.
    return readGlobalDataFile (environment, file);
}

bool FileManager::saveGlobalData (DeviceEnvironment* environment)
{
    const auto context = dialogContextFor (environment, &ModelInformation::getGlobalDataExtension);
    // Same checks as openGlobalData, with no question because nothing is replaced.
    if (! context.isComplete() || context.document->getGlobalData() == nullptr)
        return false;

    const auto file = chooseToSave (*context.gui, DialogKind::globalData, "File_Dialog_SaveGlobalData_Title", "Save global data file",
                                    context.extension);
    if (file == juce::File())
        return false;

    // On success the global-modified flag is cleared and file-saved is posted.
    return writeGlobalDataFile (environment, file);
}

//==============================================================================
namespace
{
    /** Asks for a ".syx" file and writes one complete dump message to it. */
    bool saveDump (const char* titleKey, const char* englishTitle, const std::function<void (juce::MemoryBlock&)>& build)
    {
        auto* gui = guiManager();
        if (gui == nullptr)
            return false;

        // The dialog comes before the dump is built, so a cancel costs no building.
        const auto file = chooseToSave (*gui, DialogKind::sysExDump, titleKey, englishTitle, sysExExtension);
        if (file == juce::File())
            return false;

        juce::MemoryBlock dump;
        // build fills the block; for the two commands below, it asks the model's SysEx generator.
        build (dump);

        // An empty file would pass for a dump that was written.
        if (dump.isEmpty())
        {
            showFileErrorBox (FileErrorKeys::internalError);
            return false;
        }

        // The dump is written through DataFiles like every other file.
        return writeShowingErrors (file, [&] (juce::OutputStream& output) {
            // A short write is turned into a FileException, which writeShowingErrors catches and
            // shows as a write error.
            if (! output.write (dump.getData(), dump.getSize()))
                throw FileException (FileErrorKeys::writeError);
        });
    }
}

bool FileManager::saveSceneDumpSysEx (DeviceEnvironment* environment)
{
    auto* document = documentOf (environment);
    auto* generator = environment != nullptr ? environment->getSysExGenerator() : nullptr;
    auto* scene = document != nullptr ? document->getCurrentSceneData() : nullptr;
    // Both the current scene and the generator must exist; without either, no dialog is shown.
    if (scene == nullptr || generator == nullptr)
        return false;

    return saveDump ("File_Dialog_SaveSceneDumpSysEx_Title", "Save scene data dump message.",
                     [&] (juce::MemoryBlock& dump) { generator->createSceneDump (dump, *scene, 0); });
}

bool FileManager::saveGlobalDumpSysEx (DeviceEnvironment* environment)
{
    auto* document = documentOf (environment);
    auto* generator = environment != nullptr ? environment->getSysExGenerator() : nullptr;
    auto* global = document != nullptr ? document->getGlobalData() : nullptr;
    // Same pattern as the scene dump, for the global data.
    if (global == nullptr || generator == nullptr)
        return false;

    return saveDump ("File_Dialog_SaveGlobalDumpSysEx_Title", "Save global data dump message.",
                     [&] (juce::MemoryBlock& dump) { generator->createGlobalDump (dump, *global, 0); });
}

//==============================================================================
bool FileManager::readSceneSetFile (DeviceEnvironment* environment, const juce::File& file)
{
    auto* document = documentOf (environment);
    auto* accessor = accessorOf (environment);
    // The document and the accessor must both exist; the caller has already checked that the file
    // exists.
    if (document == nullptr || accessor == nullptr)
        return false;

    // DataFiles reads the whole set through the model's accessor into the document. On a
    // FileException the document's file and flags stay as they were.
    if (! showingFileErrors ([&] { DataFiles::readSceneSetFile (file, *accessor, *document); }))
        return false;

    // Set only after success: the document now belongs to this file and counts as unmodified.
    document->setFile (file);
    document->clearModified();
    // The history refers to data the read replaced, so it is emptied.
    if (auto* undo = undoManager())
        undo->clearUndoHistory();
    post (MessageType::documentChanged);
    return true;
}

bool FileManager::writeSceneSetFile (DeviceEnvironment* environment, const juce::File& file)
{
    auto* document = documentOf (environment);
    auto* accessor = accessorOf (environment);
    auto* set = document != nullptr ? document->getSceneSet() : nullptr;
    // A document without a scene set writes nothing and returns false.
    if (set == nullptr || accessor == nullptr)
        return false;

    if (! writeShowingErrors (file, [&] (juce::OutputStream& output) { accessor->writeSceneSet (*set, output); }))
        return false;

    // The file becomes the document's own, e.g. after saveAs, so later save calls write there.
    document->setFile (file);
    document->clearModified();
    // Document-changed lets views show the new file and flag; file-saved reports the save itself.
    post (MessageType::documentChanged);
    post (MessageType::fileSaved);
    return true;
}

bool FileManager::readSceneDataFile (DeviceEnvironment* environment, const juce::File& file, SceneData& scene)
{
    auto* accessor = accessorOf (environment);
    // The existence check shows its own box, so callers see only false.
    if (accessor == nullptr || ! requireExistingFile (file))
        return false;

    if (! readShowingErrors (file, [&] (juce::InputStream& input) { accessor->readSceneData (scene, input); }))
        return false;

    // Posted also when the scene is a copy not yet in the document, as in openSceneData.
    post (MessageType::documentChanged);
    return true;
}

bool FileManager::writeSceneDataFile (DeviceEnvironment* environment, const juce::File& file, const SceneData& scene)
{
    auto* accessor = accessorOf (environment);
    if (accessor == nullptr)
        return false;

    // No flag or file of the document is touched: a saved scene is a separate file.
    if (! writeShowingErrors (file, [&] (juce::OutputStream& output) { accessor->writeSceneData (scene, output); }))
        return false;

    post (MessageType::fileSaved);
    return true;
}

bool FileManager::readGlobalDataFile (DeviceEnvironment* environment, const juce::File& file)
{
    auto* document = documentOf (environment);
    auto* accessor = accessorOf (environment);
    auto* global = document != nullptr ? document->getGlobalData() : nullptr;
    // The existence check comes after the data checks, so a model without global data shows no
    // box.
    if (global == nullptr || accessor == nullptr || ! requireExistingFile (file))
        return false;

    if (! readShowingErrors (file, [&] (juce::InputStream& input) { accessor->readGlobalData (*global, input); }))
        return false;

    // Only the global flag is cleared. The scene-data modified state and the document's file stay
    // as they were.
    document->globalModified = false;
    post (MessageType::documentChanged);
    return true;
}

bool FileManager::openGlobalDataFile (DeviceEnvironment* environment, const juce::File& file)
{
    auto* document = documentOf (environment);
    // A model without global data returns false before any question.
    if (document == nullptr || document->getGlobalData() == nullptr)
        return false;

    // No question for a file that cannot be read at all.
    if (refuseFileNamedNotText (file, FileErrorKeys::failedToOpen))
        return false;

    std::vector<std::function<void()>> discards;
    // The accepted discards are collected, not run, so they can wait for the read.
    if (FileDiscardChecker (environment).checkDiscard (FileDiscardChecker::globalData, &discards) != FileDiscardChecker::goOn)
        return false;

    // readGlobalDataFile checks the name and the existence again and shows its own error.
    if (! readGlobalDataFile (environment, file))
        return false;

    // Runs only after a successful read.
    for (auto& discard : discards)
        discard();

    return true;
}

bool FileManager::writeGlobalDataFile (DeviceEnvironment* environment, const juce::File& file)
{
    auto* document = documentOf (environment);
    auto* accessor = accessorOf (environment);
    auto* global = document != nullptr ? document->getGlobalData() : nullptr;
    // Same checks as the reader, without the existence test.
    if (global == nullptr || accessor == nullptr)
        return false;

    if (! writeShowingErrors (file, [&] (juce::OutputStream& output) { accessor->writeGlobalData (*global, output); }))
        return false;

    document->globalModified = false;
    post (MessageType::fileSaved);
    return true;
}

//==============================================================================
juce::String FileManager::getSceneSetFilePattern()
{
    // Returns an empty string without a registry; openSceneSet does not reach its dialog without
    // one anyway.
    auto* registry = SupportedModels::peek();
    return registry != nullptr ? registry->getSceneSetFilePattern() : juce::String();
}
