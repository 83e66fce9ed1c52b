/*
 * Exercises FileManager's save, open, new and export commands and FileDiscardChecker through the
 * FileCommandsTest fixture. Each test scripts every dialog answer and chosen file up front, then
 * checks the files on disk, the document's modified flags, its file and undo state, the dialogs
 * shown and the messages posted. Failures are forced with real file-system conditions. A
 * per-process file-size limit makes writes fail as on a full disk, a read-only folder and a
 * missing folder block writes, and truncated copies of a valid file make reads fail.
 */
#include "FileCommandsFixture.h"

#include "core/files/FileException.h"

#include <csignal>
#include <sys/resource.h>

using namespace file_commands_test;
using Kind = ScriptedDialogs::Kind;

namespace
{
    // Tests compare the whole text of each error box, so any change to these strings in the
    // resource breaks them.
    const juce::String writeErrorText = "Failed to write to the file.";
    const juce::String unsupportedText = "The file is not supported file.";

    /** Lets no file of this process grow beyond `limit` bytes while it lives,
        as a full disk would; writes beyond it fail instead of ending the process. */
    class ScopedFileSizeLimit
    {
    public:
        // SIGXFSZ is ignored first. Otherwise a write past RLIMIT_FSIZE would get the signal's
        // default action and end the process; with the signal ignored, the write fails with an
        // error. Only the soft limit is lowered. If setrlimit fails, active stays false, and
        // callers assert on it.
        explicit ScopedFileSizeLimit (rlim_t limit)
        {
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            getrlimit (RLIMIT_FSIZE, &original);
            rlimit limited = original;
            limited.rlim_cur = limit;
            active = setrlimit (RLIMIT_FSIZE, &limited) == 0;
        }

        // The limit is restored before the handler, so the process never has the low limit
        // together with the default handler.
        ~ScopedFileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &original);
            std::signal (SIGXFSZ, previousHandler);
        }

        bool active = false;

    private:
        // The limits as they were found; the destructor restores them whole.
        rlimit original {};
        void (*previousHandler) (int) = nullptr;
    };
}

//==============================================================================
TEST_F (FileCommandsTest, SaveAsForcesTheModelsExtensionAndRecordsTheFile)
{
    auto* environment = openQ2010();
    auto* document = environment->getDataCenter();

    // A typed extension that differs from the model's only in case is kept as typed. Any other
    // extension is replaced, and the check after the loop shows that no .txt file appears.
    const struct
    {
        const char* typed;
        const char* written;
    } cases[] {
        // clang-format off
        { "plain",               "plain.brasko_data" },
        { "shouting.BRASKO_DATA", "shouting.BRASKO_DATA" },   // kept as typed
        { "other.txt",           "other.brasko_data" },
        // clang-format on
    };

    for (const auto& c : cases)
    {
        // The document is marked modified in each round, so the isModified check after the save
        // proves the save cleared the flag. Clearing `shown` makes shown[0] this round's dialog.
        document->setModified();
        dialogs->shown.clear();
        dialogs->files = { fileNamed (c.typed) };

        ASSERT_TRUE (files->saveAs (environment)) << c.typed;
        const auto written = fileNamed (c.written);
        // 320 bytes is the same size that writeQ2010File produces.
        EXPECT_EQ (written.getSize(), 320) << c.typed;
        EXPECT_EQ (document->getFile(), written) << c.typed;
        EXPECT_FALSE (document->isModified()) << c.typed;

        ASSERT_EQ (dialogs->shown.size(), 1u);
        EXPECT_EQ (dialogs->shown[0].kind, Kind::saveFile);
        EXPECT_EQ (dialogs->shown[0].title, "Save scene set file");
        EXPECT_EQ (dialogs->shown[0].text, "*.brasko_data");
    }
    EXPECT_FALSE (fileNamed ("other.txt").exists());

    // fileSaved reaches the recorder only once posted messages are delivered.
    test_support::deliverPosted();
    EXPECT_TRUE (recorder->received (MessageType::fileSaved));
}

TEST_F (FileCommandsTest, SaveUsesTheDocumentsFileAndFallsBackToSaveAs)
{
    auto* environment = openQ2010();
    auto* document = environment->getDataCenter();

    // No file yet: Save is Save As, and a cancelled dialog is a failed save.
    dialogs->files = { juce::File() };
    EXPECT_FALSE (files->save (environment));
    EXPECT_EQ (dialogs->kinds(), (std::vector<Kind> { Kind::saveFile }));

    dialogs->files = { fileNamed ("first") };
    ASSERT_TRUE (files->save (environment));
    // The model's extension is appended to the chosen name "first".
    EXPECT_EQ (document->getFile(), fileNamed ("first.brasko_data"));

    // With a file: no dialog, the file is rewritten.
    document->getSceneData (0)->getData()[0] = 9;
    dialogs->shown.clear();
    ASSERT_TRUE (files->save (environment));
    EXPECT_TRUE (dialogs->shown.empty());
    const auto rewritten = bytesOf (fileNamed ("first.brasko_data"));
    ASSERT_EQ (rewritten.size(), 320u);
    // Scene byte 0 sits at file offset 64, after the 64 header bytes, so offset 64 shows the new
    // value.
    EXPECT_EQ (rewritten[64], 9);
}

TEST_F (FileCommandsTest, SceneDumpExportIsExactlyOneDumpMessage)
{
    auto* environment = openQ2010();
    auto* document = environment->getDataCenter();
    // Marked modified before the export so the later checks can show that an export neither clears
    // the flag nor sets the file.
    document->setModified();

    dialogs->files = { fileNamed ("scene") };
    ASSERT_TRUE (files->saveSceneDumpSysEx (environment));

    ASSERT_EQ (dialogs->shown.size(), 1u);
    EXPECT_EQ (dialogs->shown[0].title, "Save scene data dump message.");
    EXPECT_EQ (dialogs->shown[0].text, "*.syx");

    const auto dump = bytesOf (fileNamed ("scene.syx"));
    // The expected size and first 13 bytes are fixed values, and the dump ends with 0xf7.
    ASSERT_EQ (dump.size(), 307u);
    EXPECT_EQ (Bytes (dump.begin(), dump.begin() + 13),
               (Bytes { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x7f, 0x7f, 0x02, 0x02, 0x26, 0x40 }));
    EXPECT_EQ (dump.back(), 0xf7);

    EXPECT_TRUE (document->isModified()) << "an export is no save";
    EXPECT_EQ (document->getFile(), juce::File());

    // The Q2010 has no global data: nothing to export, nothing asked.
    dialogs->shown.clear();
    // Returns false before any dialog when the model has no global data.
    EXPECT_FALSE (files->saveGlobalDumpSysEx (environment));
    EXPECT_TRUE (dialogs->shown.empty());
}

TEST_F (FileCommandsTest, AFailedWriteKeepsThePreviousFileAndTheDocumentState)
{
    auto* environment = openQ2010();
    auto* document = environment->getDataCenter();

    // Each case pairs a save command with the name of a file that already exists, so both commands
    // face the same overwrite.
    struct Case
    {
        const char* what;
        std::function<bool (FileManager&)> save;
        const char* targetName;
    };
    const Case cases[] {
        { "save as", [environment] (FileManager& f) { return f.saveAs (environment); }, "kept.brasko_data" },
        { "dump export", [environment] (FileManager& f) { return f.saveSceneDumpSysEx (environment); }, "kept.syx" },
    };

    for (const auto& c : cases)
    {
        // The target is filled with 0x33, so its survival can be checked byte for byte after the
        // failed write.
        const auto target = writeQ2010File (c.targetName, 0x33);
        const auto previous = bytesOf (target);
        // A changed scene byte makes the new content differ from the target's.
        document->getSceneData (0)->getData()[5] = 0x44;
        document->setModified();
        const auto fileBefore = document->getFile();

        dialogs->shown.clear();
        dialogs->files = { target };
        {
            // A full disk: the new content cannot be written completely.
            ScopedFileSizeLimit fullDisk (100);
            // 100 bytes is below both the 320-byte set and the 307-byte dump, so either write
            // fails partway. The limit is lifted at the closing brace, before the checks below
            // read files.
            ASSERT_TRUE (fullDisk.active);
            EXPECT_FALSE (c.save (*files)) << c.what;
        }

        EXPECT_EQ (bytesOf (target), previous) << c.what << ": the previous file is lost";
        EXPECT_EQ (dialogs->messages(), std::vector<juce::String> { writeErrorText }) << c.what;
        EXPECT_EQ (dialogs->shown.back().title, "Error");
        EXPECT_TRUE (document->isModified()) << c.what;
        EXPECT_EQ (document->getFile(), fileBefore) << c.what;
        // Only the files the test created may remain. In the save-as round that is
        // kept.brasko_data; in the dump round kept.brasko_data is still there next to kept.syx,
        // which makes 2. Any other file is a leftover temporary.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(),
                   1 + (c.targetName == juce::String ("kept.syx") ? 1 : 0))
            << c.what << ": a temporary file was left behind";
    }

    // A folder that is gone: the stream cannot be opened.
    dialogs->shown.clear();
    // A path under a folder that does not exist gives the same write-error box and leaves the flag
    // set.
    dialogs->files = { folder.getChildFile ("gone").getChildFile ("new.brasko_data") };
    EXPECT_FALSE (files->saveAs (environment));
    EXPECT_EQ (dialogs->messages(), std::vector<juce::String> { writeErrorText });
    EXPECT_TRUE (document->isModified());
}

TEST_F (FileCommandsTest, AReadOnlyFolderKeepsThePreviousFile)
{
    auto* environment = openQ2010();

    const auto readOnly = folder.getChildFile ("locked");
    ASSERT_TRUE (readOnly.createDirectory());
    const auto lockedTarget = readOnly.getChildFile ("old.brasko_data");
    lockedTarget.replaceWithText ("previous");
    // Non-recursive, so only the folder is locked and the file inside it stays as written.
    ASSERT_TRUE (readOnly.setReadOnly (true, false));
    // If a file can still be created in the locked folder, the test cannot show anything. The
    // folder is unlocked again and the test is skipped.
    if (readOnly.getChildFile ("probe").create().wasOk())
    {
        readOnly.getChildFile ("probe").deleteFile();
        readOnly.setReadOnly (false, true);
        GTEST_SKIP() << "this user can write into read-only folders";
    }

    dialogs->shown.clear();
    dialogs->files = { lockedTarget };
    EXPECT_FALSE (files->saveAs (environment));
    // Unlocked before the checks, so a failed EXPECT cannot leave a locked folder behind.
    readOnly.setReadOnly (false, true);
    EXPECT_EQ (lockedTarget.loadFileAsString(), "previous");
    EXPECT_EQ (dialogs->messages(), std::vector<juce::String> { writeErrorText });
}

TEST_F (FileCommandsTest, ABrokenFileNeverReplacesTheDocument)
{
    auto* environment = openQ2010();
    auto* document = environment->getDataCenter();
    document->getSceneData (0)->getData()[3] = 0x77;
    document->setModified();
    // A snapshot after the edit; every case must leave scene 0 equal to it.
    const auto before = bytesOf (*document->getSceneData (0));

    const auto whole = bytesOf (writeQ2010File ("whole.brasko_data", 0x11));

    // Each case keeps the first `length` bytes of a valid 320-byte file and, when id is set,
    // overwrites its first eight bytes. Each expects one exact error text. The length-320 case is
    // complete but carries another id.
    const struct
    {
        const char* what;
        size_t length;
        const char* id;
        const char* message;
    } cases[] {
        // clang-format off
        { "empty",                        0,   nullptr,    "Failed to read from the file." },
        { "outer header cut short",       20,  nullptr,    "The file is broken." },
        { "scene header without size",    40,  nullptr,    "The file has wrong data size." },
        { "scene data cut short",         100, nullptr,    "Failed to read from the file." },
        { "last byte missing",            319, nullptr,    "Failed to read from the file." },
        { "another model's set",          320, "2050ScnS", "The file is not supported file." },
        // clang-format on
    };

    for (const auto& c : cases)
    {
        // The cast to ptrdiff_t is needed for iterator arithmetic with a size_t length.
        Bytes content (whole.begin(), whole.begin() + (std::ptrdiff_t) c.length);
        if (c.id != nullptr)
            std::copy (c.id, c.id + 8, content.begin());
        const auto broken = fileNamed ("broken.brasko_data");
        broken.deleteFile();
        ASSERT_TRUE (broken.create().wasOk()); // replaceWithData deletes instead of writing nothing
        if (! content.empty())
            broken.replaceWithData (content.data(), content.size());

        dialogs->shown.clear();
        EXPECT_FALSE (files->openFile (environment, broken, false)) << c.what;
        EXPECT_EQ (dialogs->messages(), std::vector<juce::String> { c.message }) << c.what;
        EXPECT_EQ (bytesOf (*document->getSceneData (0)), before) << c.what;
        EXPECT_TRUE (document->isModified()) << c.what;
        EXPECT_EQ (document->getFile(), juce::File()) << c.what;
        // No case switches Host to another environment.
        EXPECT_EQ (host->getDeviceEnvironment(), environment) << c.what;
    }

    test_support::deliverPosted();
    // No open succeeded, so the open-time clearSelection message was never posted.
    EXPECT_FALSE (recorder->received (MessageType::clearSelection));
}

TEST_F (FileCommandsTest, AFileNoModelReadsIsRefusedBeforeAnythingIsAsked)
{
    auto* environment = openQ2010();
    environment->getDataCenter()->setModified();

    // All four files hold the same text and none uses the .brasko_data extension.
    // scene.tolvin_data uses the three-kind model's scene-data extension and is refused just the
    // same.
    for (const auto* name : { "notes.txt", "no-extension", "song.ostr", "scene.tolvin_data" })
    {
        const auto file = fileNamed (name);
        file.replaceWithText ("whatever");
        dialogs->shown.clear();
        // Answers are queued so that a save question, if one were shown, would be recorded; the
        // test allows only the error box.
        dialogs->answers = { Answer::no, Answer::no };

        EXPECT_FALSE (files->openFile (environment, file, true)) << name;
        EXPECT_EQ (dialogs->kinds(), std::vector<Kind> { Kind::message }) << name << ": only the error";
        EXPECT_EQ (dialogs->messages(), std::vector<juce::String> { unsupportedText }) << name;
        EXPECT_EQ (host->getDeviceEnvironment(), environment) << name;
        EXPECT_TRUE (environment->getDataCenter()->isModified()) << name;
    }

    // A missing file is reported as such.
    dialogs->shown.clear();
    // A missing .brasko_data file gets an access error, not the unsupported-file text.
    EXPECT_FALSE (files->openFile (environment, fileNamed ("gone.brasko_data"), true));
    EXPECT_EQ (dialogs->messages(), std::vector<juce::String> { "Failed to access the file." });
}

TEST_F (FileCommandsTest, OpeningASetOfTheOpenModelAsksOnlyAboutTheScenes)
{
    auto* environment = openQ2010();
    auto* document = environment->getDataCenter();
    document->setModified();
    // Performing an action creates an undo step, so the test can show that opening a set clears
    // the history.
    host->getUndoManager()->perform (new SetSceneDataAction (0, *document->createSceneData()));
    ASSERT_TRUE (host->getUndoManager()->canUndo());

    const auto file = writeQ2010File ("mine.brasko_data", 0x22);
    // A single No answers the scene question; a model of the same kind asks no global question.
    dialogs->answers = { Answer::no };
    dialogs->files = { file };

    ASSERT_TRUE (files->openSceneSet (environment));
    EXPECT_EQ (dialogs->kinds(), (std::vector<Kind> { Kind::question, Kind::openFile }));
    EXPECT_EQ (dialogs->shown[1].title, "Open scene set file");
    // The pattern list has more than one entry, and the model's own extension is followed by a
    // semicolon.
    EXPECT_TRUE (dialogs->shown[1].text.contains ("*.brasko_data;")) << dialogs->shown[1].text;

    EXPECT_EQ (host->getDeviceEnvironment(), environment) << "same model: no switch";
    EXPECT_EQ (document->getSceneData (0)->getData()[100], 0x22);
    EXPECT_EQ (document->getFile(), file);
    EXPECT_FALSE (document->isModified());
    EXPECT_FALSE (host->getUndoManager()->canUndo());

    test_support::deliverPosted();
    EXPECT_TRUE (recorder->received (MessageType::clearSelection));
    EXPECT_FALSE (recorder->received (MessageType::environmentReplaced));
}

TEST_F (FileCommandsTest, OpeningASetOfAnotherModelAsksAboutGlobalDataAfterTheDialogAndSwitches)
{
    auto* threeKind = openThreeKindModel();
    auto* document = threeKind->getDataCenter();
    document->setModified();
    // globalModified is a plain field, set directly here.
    document->globalModified = true;

    const auto file = writeQ2010File ("theirs.brasko_data", 0x55);

    // Cancel at the global question keeps everything.
    dialogs->answers = { Answer::no, Answer::cancel };
    dialogs->files = { file };
    EXPECT_FALSE (files->openSceneSet (threeKind));
    EXPECT_EQ (dialogs->kinds(), (std::vector<Kind> { Kind::question, Kind::openFile, Kind::question }));
    EXPECT_EQ (dialogs->shown[0].text, "Do you want to save the changes?");
    EXPECT_EQ (dialogs->shown[2].text, "Do you want to save the global data changes?");
    EXPECT_TRUE (document->globalModified);
    EXPECT_TRUE (document->isModified()) << "the scene's No counts only when the whole answer lets the open go on";
    // Host never held the three-kind environment, and cancelling left Host unswitched.
    EXPECT_EQ (host->getDeviceEnvironment(), nullptr);

    // Both are still modified, so both are asked again.
    dialogs->shown.clear();
    dialogs->answers = { Answer::no, Answer::no };
    dialogs->files = { file };
    ASSERT_TRUE (files->openSceneSet (threeKind));
    EXPECT_EQ (dialogs->kinds(), (std::vector<Kind> { Kind::question, Kind::openFile, Kind::question }));
    auto* switched = host->getDeviceEnvironment();
    ASSERT_NE (switched, nullptr);
    // The file is a Q2010 set, so Host switches to model 12, the id openQ2010 uses, not connected.
    EXPECT_EQ (switched->getDeviceId().getModelId(), 12);
    EXPECT_FALSE (switched->getDeviceId().isConnected());
    // Scene byte 200 is file offset 264, inside the range filled with 0x55.
    EXPECT_EQ (switched->getDataCenter()->getSceneData (0)->getData()[200], 0x55);
    EXPECT_EQ (switched->getDataCenter()->getFile(), file);

    test_support::deliverPosted();
    EXPECT_TRUE (recorder->received (MessageType::environmentReplaced));
    EXPECT_TRUE (recorder->received (MessageType::clearSelection));
}

TEST_F (FileCommandsTest, NewAsksSceneThenGlobalAndResetsOnlyWhenAllowed)
{
    auto* environment = openThreeKindModel();
    auto* document = environment->getDataCenter();
    auto* undo = host->getUndoManager();

    struct Case
    {
        const char* what;
        bool sceneModified, globalModified;
        std::vector<Answer> answers;
        std::vector<juce::File> chosen;
        bool reset;
        std::vector<Kind> shown;
    };
    // Each case gives the starting flags, the answers and files in the order they are used,
    // whether a reset is expected and the dialog kinds that must be shown.
    const Case cases[] {
        { "nothing modified asks nothing", false, false, {}, {}, true, {} },
        { "No, No drops both", true, true, { Answer::no, Answer::no }, {}, true, { Kind::question, Kind::question } },
        { "Cancel at the second keeps both", true, true, { Answer::no, Answer::cancel }, {}, false, { Kind::question, Kind::question } },
        { "Yes saves, then the global question", true, true, { Answer::yes, Answer::no }, { juce::File ("set") }, true, { Kind::question, Kind::saveFile, Kind::question } },
        { "Yes with a cancelled Save As stops", true, true, { Answer::yes }, { juce::File() }, false, { Kind::question, Kind::saveFile } },
        { "Yes on global saves the global data", false, true, { Answer::yes }, { juce::File ("glob") }, true, { Kind::question, Kind::saveFile } },
    };

    for (const auto& c : cases)
    {
        // Each round starts with a fresh undo step and non-default bytes. A reset therefore shows
        // as global byte 0 back at its default of 1 and an empty undo history.
        undo->beginNewTransaction();
        undo->perform (new SetSceneDataAction (0, *document->createSceneData()));
        document->getSceneData (0)->getData()[1] = 9;
        document->getGlobalData()->getData()[0] = 99;
        if (c.sceneModified)
            document->setModified();
        else
            document->clearModified();
        document->globalModified = c.globalModified;
        // With no file set, a Yes leads to Save As and its file dialog.
        document->setFile ({});

        dialogs->shown.clear();
        dialogs->answers.assign (c.answers.begin(), c.answers.end());
        dialogs->files.clear();
        for (const auto& f : c.chosen)
            dialogs->files.push_back (f == juce::File() ? f : fileNamed (f.getFileName()));

        EXPECT_EQ (files->newFile (environment), c.reset) << c.what;
        EXPECT_EQ (dialogs->kinds(), c.shown) << c.what;
        EXPECT_EQ (document->getGlobalData()->getData()[0] == 1, c.reset) << c.what;
        EXPECT_EQ (undo->canUndo(), ! c.reset) << c.what;
        if (c.reset)
        {
            EXPECT_FALSE (document->isModified()) << c.what;
            EXPECT_FALSE (document->globalModified) << c.what;
            EXPECT_EQ (document->getFile(), juce::File()) << c.what;
        }
    }

    // Written by the Yes to the scene question, using the three-kind model's set extension, 320
    // bytes like a Q2010 set.
    EXPECT_EQ (fileNamed ("set.tolvin_set").getSize(), 320);
    EXPECT_EQ (fileNamed ("glob.tolvin_glob").getSize(), 48) << "16 bytes after the header, no padding";
}

TEST_F (FileCommandsTest, LoadingASceneFileIsOneUndoStepThatKeepsTheModifiedFlag)
{
    auto* environment = openThreeKindModel();
    auto* document = environment->getDataCenter();
    auto* undo = host->getUndoManager();
    // Cleared so that the only step afterwards is the one the load makes.
    undo->clearUndoHistory();

    // Write a scene file of this model, then change the scene.
    document->getSceneData (0)->getData()[10] = 0x42;
    dialogs->files = { fileNamed ("one") };
    ASSERT_TRUE (files->saveSceneData (environment));
    EXPECT_EQ (dialogs->shown.back().title, "Save scene data file");
    EXPECT_EQ (dialogs->shown.back().text, "*.tolvin_data");
    const auto sceneFile = fileNamed ("one.tolvin_data");
    // A 32-byte header plus the 256 scene bytes.
    ASSERT_EQ (sceneFile.getSize(), 32 + 256);

    document->getSceneData (0)->getData()[10] = 0x01;
    // Clearing the flag lets the test show that a load over unmodified data leaves it clear.
    document->clearModified();
    const auto beforeLoad = bytesOf (*document->getSceneData (0));

    dialogs->shown.clear();
    dialogs->files = { sceneFile };
    ASSERT_TRUE (files->openSceneData (environment));
    EXPECT_EQ (dialogs->kinds(), std::vector<Kind> { Kind::openFile }) << "no save question";
    EXPECT_EQ (dialogs->shown[0].title, "Load scene data file");
    EXPECT_EQ (document->getSceneData (0)->getData()[10], 0x42);
    EXPECT_FALSE (document->isModified()) << "what was loaded is in a file";
    EXPECT_EQ (document->getFile(), juce::File()) << "a scene file is not the document's file";

    ASSERT_TRUE (undo->canUndo());
    ASSERT_TRUE (undo->undo());
    EXPECT_EQ (bytesOf (*document->getSceneData (0)), beforeLoad);
    EXPECT_FALSE (document->isModified());
    EXPECT_FALSE (undo->canUndo()) << "one step";

    // Over modified data the flag stays set, also through the step's undo.
    document->setModified();
    dialogs->files = { sceneFile };
    ASSERT_TRUE (files->openSceneData (environment));
    EXPECT_TRUE (document->isModified());
    ASSERT_TRUE (undo->undo());
    EXPECT_TRUE (document->isModified());
    EXPECT_EQ (bytesOf (*document->getSceneData (0)), beforeLoad);
    document->clearModified();

    // A broken scene file changes nothing and makes no step.
    const auto broken = fileNamed ("broken.tolvin_data");
    // The file holds only the eight-character id and nothing after it, which is reported as a
    // wrong data size.
    broken.replaceWithText ("TestScnD");
    dialogs->files = { broken };
    EXPECT_FALSE (files->openSceneData (environment));
    EXPECT_EQ (bytesOf (*document->getSceneData (0)), beforeLoad);
    EXPECT_FALSE (undo->canUndo());
    EXPECT_EQ (dialogs->messages().back(), "The file has wrong data size.");
}

TEST_F (FileCommandsTest, GlobalDataFilesRoundTripThroughTheirDialogs)
{
    auto* environment = openThreeKindModel();
    auto* document = environment->getDataCenter();
    auto* global = document->getGlobalData();

    // One changed byte, marked as modified, so the save has something to clear and the later load
    // something to restore.
    global->getData()[4] = 0xee;
    document->globalModified = true;
    dialogs->files = { fileNamed ("g") };
    ASSERT_TRUE (files->saveGlobalData (environment));
    EXPECT_EQ (dialogs->shown.back().title, "Save global data file");
    EXPECT_EQ (dialogs->shown.back().text, "*.tolvin_glob");
    EXPECT_FALSE (document->globalModified);

    // initialise resets the block to its defaults, so a successful load shows as byte 4 being 0xee
    // again.
    global->initialise();
    document->globalModified = true;
    dialogs->shown.clear();
    // No answers the global save question asked because globalModified is set.
    dialogs->answers = { Answer::no };
    dialogs->files = { fileNamed ("g.tolvin_glob") };
    ASSERT_TRUE (files->openGlobalData (environment));
    EXPECT_EQ (dialogs->kinds(), (std::vector<Kind> { Kind::question, Kind::openFile }));
    EXPECT_EQ (dialogs->shown[1].title, "Open global data file");
    EXPECT_EQ (global->getData()[4], 0xee);
    EXPECT_FALSE (document->globalModified);
}

TEST_F (FileCommandsTest, TheSaveQuestionsNeverDropDataTheyCouldNotAskAbout)
{
    auto* environment = openThreeKindModel();
    auto* document = environment->getDataCenter();
    document->setModified();
    document->globalModified = true;
    auto* gui = host->getMasterGuiManager();

    // Nobody to ask.
    EXPECT_EQ (FileDiscardChecker (document, nullptr, files, environment).checkDiscard (FileDiscardChecker::allData),
               FileDiscardChecker::cancelled);

    // Another box open: not asked, and the global part is not reached.
    ASSERT_TRUE (gui->beginModal());
    // While a modal is open, the single-argument checker returns notAsked and shows nothing.
    // endModal must follow so that later dialogs can run.
    EXPECT_EQ (FileDiscardChecker (environment).checkDiscard (FileDiscardChecker::allData), FileDiscardChecker::notAsked);
    gui->endModal();
    EXPECT_TRUE (dialogs->shown.empty());

    // "Yes" without a file manager to save with is a failed save.
    dialogs->answers = { Answer::yes };
    EXPECT_EQ (FileDiscardChecker (document, gui, nullptr, environment).checkDiscard (FileDiscardChecker::sceneData),
               FileDiscardChecker::cancelled);
    // Both flags stay as they were after the cancelled check.
    EXPECT_TRUE (document->isModified());
    EXPECT_TRUE (document->globalModified);

    // Nothing open: nothing to lose.
    EXPECT_EQ (FileDiscardChecker (nullptr).checkDiscard (FileDiscardChecker::allData), FileDiscardChecker::goOn);
}
