/*
 * Tests the ActionManager's command table through a host started by Application::bootCore. It
 * checks which of the 24 command IDs are registered, with which names, categories and default
 * keys, and how the menus lay them out for one-scene and multi-scene models. It also checks when
 * each command is enabled or actually performed. Each test boots a fresh core, swaps in
 * CancellingDialogs so every dialog is counted and cancelled, and routes quitting into a counter.
 * TearDown undoes both. Tests that need a model call openModel first, which switches the device
 * environment and then re-registers commands and menus.
 */
#include "app/Application.h"
#include "app/CommandManagers.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/DeviceId.h"
#include "support/MessageLoop.h"
#include "support/ModelIds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
    using test_support::q2010Id; // one scene
    using test_support::q2020Id; // four scenes, global data

    // Every command ID the table registers, both before any device and for a multi-scene model; a
    // one-scene model drops 260, 261, 770 and 771.
    const std::set<int> allIds { 256, 257, 258, 259, 260, 261, 262, 263, 512, 513, 514, 515, 516, 517,
                                 768, 769, 770, 771, 772, 773, 1024, 1025, 1026, 4097 };

    // Builds a DeviceId for the given model id; every other constructor argument is the same fixed
    // value for each model the tests open.
    DeviceId deviceOf (int modelId)
    {
        return DeviceId (modelId, false, -1, {}, -1, {}, 1, 0, 0);
    }

    /** Answers every three-button box with Cancel and counts them. */
    struct CancellingDialogs : DialogService
    {
        bool showMessageBox (Icon, const juce::String&, const juce::String&, bool) override
        {
            ++boxes;
            // Answers every message box negatively, whatever it asks.
            return false;
        }
        Answer showYesNoCancel (Icon, const juce::String&, const juce::String&) override
        {
            ++boxes;
            // Cancel is the answer the quit test relies on to keep the program running after the
            // save question.
            return Answer::cancel;
        }
        juce::File chooseFileToOpen (const juce::String&, const juce::String&) override
        {
            ++boxes;
            // A default-constructed File is returned from both choosers; the file-command test
            // counts only that the chooser was shown.
            return {};
        }
        juce::File chooseFileToSave (const juce::String&, const juce::String&) override
        {
            ++boxes;
            return {};
        }
        int runDialogWithoutCloseButton (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*) override
        {
            ++boxes;
            return 0;
        }
        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*, const NativeDialogStyle&) override
        {
            ++boxes;
            return 0;
        }
        // Refers to the fixture's counter, because the service itself is handed to the GUI manager
        // by unique_ptr; the fixture must outlive it.
        int& boxes;
        explicit CancellingDialogs (int& counter) : boxes (counter) {}
    };

    /** Stands first in the command chain with the table's own commands and
        infos, and records what is invoked instead of doing it. */
    struct RecordingTarget : juce::ApplicationCommandTarget
    {
        explicit RecordingTarget (ActionManager& tableToUse) : table (tableToUse) {}
        // Ends the chain here, so the table's own perform is never reached while the recorder is
        // first target.
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        // Forwards to the table so the framework sees the same IDs and the same enabled flags;
        // this is why disabled Cut, Copy and Paste are not invoked through the recorder.
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { table.getAllCommands (ids); }
        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override { table.getCommandInfo (id, info); }
        bool perform (const InvocationInfo& info) override
        {
            // Records instead of running; returning true tells the key mappings that the press was
            // handled.
            invoked.push_back (info.commandID);
            return true;
        }

        ActionManager& table;
        std::vector<juce::CommandID> invoked;
    };

    /** One undoable step that counts how often it was done and undone. */
    struct CountingAction : juce::UndoableAction
    {
        explicit CountingAction (int& counter) : value (counter) {}
        bool perform() override
        {
            // The counter follows the undo history: one perform gives 1, an undo of it gives 0
            // again, a redo gives 1.
            ++value;
            return true;
        }
        bool undo() override
        {
            --value;
            return true;
        }
        int& value;
    };

    struct CommandFixture : ::testing::Test
    {
        void SetUp() override
        {
            // ASSERT in SetUp stops the test before any null host or manager is used.
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            actions = host->getActionManager();
            commands = host->getCommandManager();
            gui = host->getMasterGuiManager();
            // Every dialog of the GUI manager now increments boxes instead of showing anything.
            gui->setDialogService (std::make_unique<CancellingDialogs> (boxes));
            // The quit handler is static and captures this, so TearDown must clear it before the
            // fixture is destroyed.
            ActionManager::setQuitHandler ([this] { ++quits; });
        }

        void TearDown() override
        {
            ActionManager::setQuitHandler ({});
            // Releases until Host::peek returns null, so no host survives into the next test's
            // bootCore.
            while (Host::peek() != nullptr)
                Host::release();
        }

        void openModel (int modelId)
        {
            // Order matters: the environment is switched first, then menus are enabled, and only
            // then are commands and menus registered for the new model.
            host->switchDeviceEnvironment (deviceOf (modelId));
            actions->setMenusEnabled();
            host->registerCommandsAndMenus();
        }

        juce::ApplicationCommandInfo infoOf (juce::CommandID id)
        {
            juce::ApplicationCommandInfo info (id);
            actions->getCommandInfo (id, info);
            return info;
        }

        // A command counts as enabled when the isDisabled bit is clear in the info the table fills
        // in.
        bool isEnabled (juce::CommandID id) { return (infoOf (id).flags & juce::ApplicationCommandInfo::isDisabled) == 0; }

        std::vector<juce::CommandID> registeredIds()
        {
            juce::Array<juce::CommandID> ids;
            actions->getAllCommands (ids);
            // Keeps the table's order, which the names test compares exactly.
            return { ids.begin(), ids.end() };
        }

        Host* host = nullptr;
        ActionManager* actions = nullptr;
        juce::ApplicationCommandManager* commands = nullptr;
        MasterGuiManager* gui = nullptr;
        int boxes = 0;
        int quits = 0;
    };

    juce::KeyPress ctrl (int key, bool shift = false)
    {
        // commandModifier plus optional shift; for example ctrl ('s', true) is the Save As key.
        auto mods = juce::ModifierKeys::commandModifier | (shift ? juce::ModifierKeys::shiftModifier : 0);
        return juce::KeyPress (key, juce::ModifierKeys (mods), 0);
    }
}

//==============================================================================
TEST_F (CommandFixture, BeforeAnyDeviceOnlyPreferencesAboutAndQuitAreEnabled)
{
    // No openModel here: the table is inspected straight after boot.
    const auto ids = registeredIds();
    EXPECT_EQ (std::set<int> (ids.begin(), ids.end()), allIds) << "all 24 commands without a model";
    EXPECT_EQ (ids.size(), 24u);

    for (auto id : allIds)
    {
        SCOPED_TRACE (id);
        // Only Preferences (1024), About (1026) and Quit (4097) are usable without a model.
        EXPECT_EQ (isEnabled (id), id == 1024 || id == 1026 || id == 4097);
        // A non-null command proves the framework's manager got every ID at boot, not only after a
        // model opens.
        EXPECT_NE (commands->getCommandForID (id), nullptr) << "registered at start-up";
    }
}

TEST_F (CommandFixture, NamesCategoriesAndKeyPressesFollowTheTable)
{
    openModel (q2020Id);

    struct Row
    {
        int id;
        const char* name;
        const char* category;
        juce::KeyPress key;
    };
    // An empty KeyPress marks a command without a default key.
    const Row rows[] = {
        { 256, "New", "File", ctrl ('n') },
        { 257, "Open...", "File", ctrl ('o') },
        { 258, "Save", "File", ctrl ('s') },
        { 259, "Save As...", "File", ctrl ('s', true) },
        { 260, "Load Scene Data File...", "File", {} },
        { 261, "Save Scene Data File...", "File", {} },
        { 262, "Save Scene Data Dump Message...", "File", {} },
        { 263, "Save Global Data Dump Message...", "File", {} },
        { 512, "Undo", "Edit", ctrl ('z') },
        { 513, "Redo", "Edit", ctrl ('z', true) },
        { 514, "Cut", "Edit", ctrl ('x') },
        { 515, "Copy", "Edit", ctrl ('c') },
        { 516, "Paste", "Edit", ctrl ('v') },
        { 517, "Clear", "Edit", {} },
        { 768, "Receive Scene Set", "Communication", ctrl ('l') },
        { 769, "Write Scene Set", "Communication", ctrl ('t') },
        { 770, "Receive Scene Data", "Communication", ctrl ('l', true) },
        { 771, "Write Scene Data", "Communication", ctrl ('t', true) },
        { 772, "Receive Global Data", "Communication", {} },
        { 773, "Write Global Data", "Communication", {} },
        { 1024, "Preferences...", "Edit", ctrl (',') },
        { 1025, "Select Device...", "File", ctrl ('d') },
        { 1026, "About...", "Help", {} },
        { 4097, "Quit TELM Plavion Editor", "File", ctrl ('q') },
    };

    EXPECT_EQ (registeredIds(), (std::vector<juce::CommandID> { 256, 257, 258, 259, 260, 261, 262, 263, 512, 513, 514, 515, 516, 517, 768, 769, 770, 771, 772, 773, 1024, 1025, 1026, 4097 }))
        << "table order";

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        const auto info = infoOf (row.id);
        EXPECT_EQ (info.shortName, row.name);
        EXPECT_EQ (info.categoryName, row.category);
        // No command carries a description.
        EXPECT_TRUE (info.description.isEmpty());

        if (row.key.isValid())
        {
            // ASSERT rather than EXPECT, so index 0 is never read on an empty array.
            ASSERT_EQ (info.defaultKeypresses.size(), 1);
            EXPECT_EQ (info.defaultKeypresses[0], row.key);
        }
        else
        {
            EXPECT_TRUE (info.defaultKeypresses.isEmpty());
        }
    }
}

TEST_F (CommandFixture, EveryKeyPressReachesItsCommand)
{
    openModel (q2020Id);

    // The table's commands as the framework sees them, with a recorder in front
    // of the table so nothing is actually run.
    RecordingTarget recorder (*actions);
    // The recorder now receives every invocation the key mappings make.
    commands->setFirstCommandTarget (&recorder);
    // A plain component only to give keyPressed an originating component.
    juce::Component focus;

    const std::pair<juce::KeyPress, int> keys[] = {
        { ctrl ('n'), 256 },
        { ctrl ('o'), 257 },
        { ctrl ('s'), 258 },
        { ctrl ('s', true), 259 },
        { ctrl ('z'), 512 },
        { ctrl ('z', true), 513 },
        { ctrl ('l'), 768 },
        { ctrl ('t'), 769 },
        { ctrl ('l', true), 770 },
        { ctrl ('t', true), 771 },
        { ctrl (','), 1024 },
        { ctrl ('d'), 1025 },
        { ctrl ('q'), 4097 },
    };

    // Undo and redo need something to undo and redo.
    int value = 0;
    // Two transactions with one undone leave value at 1 and make both undo and redo available, so
    // their keys are enabled.
    host->getUndoManager()->beginNewTransaction();
    host->getUndoManager()->perform (new CountingAction (value));
    host->getUndoManager()->beginNewTransaction();
    host->getUndoManager()->perform (new CountingAction (value));
    host->getUndoManager()->undo();

    for (const auto& [key, id] : keys)
    {
        SCOPED_TRACE (id);
        // First the mapping itself, then that pressing the key invokes exactly that one command.
        EXPECT_EQ (commands->getKeyMappings()->findCommandForKeyPress (key), id);
        recorder.invoked.clear();
        EXPECT_TRUE (commands->getKeyMappings()->keyPressed (key, &focus));
        EXPECT_EQ (recorder.invoked, std::vector<juce::CommandID> { id });
    }

    // Cut, Copy and Paste are mapped but belong to the panel and the lists:
    // the table's own entries stay disabled.
    for (auto [key, id] : { std::pair { ctrl ('x'), 514 }, std::pair { ctrl ('c'), 515 }, std::pair { ctrl ('v'), 516 } })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (commands->getKeyMappings()->findCommandForKeyPress (key), id);
        recorder.invoked.clear();
        // The press is mapped, but the command is disabled, so the key mappings invoke nothing.
        commands->getKeyMappings()->keyPressed (key, &focus);
        EXPECT_TRUE (recorder.invoked.empty());
    }

    // Restores the table as first target before the recorder goes out of scope; otherwise the
    // command manager would keep a pointer to a destroyed object.
    commands->setFirstCommandTarget (actions);
}

TEST_F (CommandFixture, AOneSceneModelGetsTwentyCommandsAndTheRenamedTransfers)
{
    openModel (q2010Id);

    const auto ids = registeredIds();
    // 24 minus the four single-scene and scene-data transfers.
    EXPECT_EQ (ids.size(), 20u);
    for (auto id : { 260, 261, 770, 771 })
        EXPECT_EQ (std::count (ids.begin(), ids.end(), id), 0) << id;

    // On a one-scene model, 768 and 769 take the scene-data names.
    EXPECT_EQ (infoOf (768).shortName, "Receive Scene Data");
    EXPECT_EQ (infoOf (769).shortName, "Write Scene Data");

    // Ctrl+Shift+L and Ctrl+Shift+T lead nowhere; Ctrl+L still does.
    EXPECT_EQ (commands->getKeyMappings()->findCommandForKeyPress (ctrl ('l', true)), 0);
    EXPECT_EQ (commands->getKeyMappings()->findCommandForKeyPress (ctrl ('t', true)), 0);
    EXPECT_EQ (commands->getKeyMappings()->findCommandForKeyPress (ctrl ('l')), 768);

    // Back to a multi-scene model: all 24 again, under their own names.
    openModel (q2020Id);
    // Switching back re-registers the removed commands and restores their names.
    EXPECT_EQ (registeredIds().size(), 24u);
    EXPECT_EQ (infoOf (768).shortName, "Receive Scene Set");
}

TEST_F (CommandFixture, TheMenusHoldTheirItemsAndLeaveOutTheOneSceneOnes)
{
    // No model is open here, so the layout checks use the static getMenuLayout.
    auto* menuBar = host->getMenuBarManager();
    EXPECT_EQ (menuBar->getMenuBarNames(), (juce::StringArray { "File", "Edit", "Communication", "Help" }));

    using L = juce::Array<juce::CommandID>;
    struct Case
    {
        int index;
        bool multiScene;
        L items;
    };
    // Zero stands for a separator; indices 4 and -1 lie outside the four menus and yield empty
    // layouts.
    const Case cases[] = {
        { 0, true, { 1025, 0, 256, 257, 258, 259, 260, 261, 0, 4097 } },
        { 0, false, { 1025, 0, 256, 257, 258, 259, 0, 4097 } },
        { 1, true, { 512, 513, 0, 514, 515, 516, 517, 0, 1024 } },
        { 1, false, { 512, 513, 0, 514, 515, 516, 517, 0, 1024 } },
        { 2, true, { 768, 769, 0, 770, 771 } },
        { 2, false, { 768, 769 } },
        { 3, true, { 1026 } },
        { 4, true, {} },
        { -1, true, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.index) + (c.multiScene ? " multi" : " one"));
        EXPECT_EQ (MenuBarManager::getMenuLayout (c.index, c.multiScene), c.items);
    }

    // The dump exports and the global transfers are in no menu at all.
    for (int index = 0; index < 4; ++index)
        for (auto id : { 262, 263, 772, 773 })
            EXPECT_FALSE (MenuBarManager::getMenuLayout (index, true).contains (id));

    // The real menus of a one-scene model, item by item.
    openModel (q2010Id);
    std::vector<int> fileIds;
    const auto fileMenu = menuBar->getMenuForIndex (0, "File");
    for (juce::PopupMenu::MenuItemIterator it (fileMenu); it.next();)
        fileIds.push_back (it.getItem().isSeparator ? 0 : it.getItem().itemID);
    EXPECT_EQ (fileIds, (std::vector<int> { 1025, 0, 256, 257, 258, 259, 0, 4097 }));

    std::vector<juce::String> communication;
    const auto communicationMenu = menuBar->getMenuForIndex (2, "Communication");
    for (juce::PopupMenu::MenuItemIterator it (communicationMenu); it.next();)
        communication.push_back (it.getItem().text);
    // The real menu shows the renamed texts, not the multi-scene ones.
    EXPECT_EQ (communication, (std::vector<juce::String> { "Receive Scene Data", "Write Scene Data" }));
}

TEST_F (CommandFixture, EnableRulesFollowTheUndoHistoryAndTheGuiManager)
{
    openModel (q2020Id);

    // Switching the environment leaves the undo history empty.
    EXPECT_FALSE (isEnabled (512)) << "nothing to undo after the switch";
    EXPECT_FALSE (isEnabled (513));

    int value = 0;
    host->getUndoManager()->beginNewTransaction();
    host->getUndoManager()->perform (new CountingAction (value));
    // One performed action enables Undo; nothing has been undone yet, so Redo stays off.
    EXPECT_TRUE (isEnabled (512));
    EXPECT_FALSE (isEnabled (513));

    // The clipboard entries of the table stay disabled even with a model.
    for (auto id : { 514, 515, 516, 517 })
        EXPECT_FALSE (isEnabled (id)) << id;

    for (auto id : { 256, 258, 768, 769, 770, 771, 772, 773, 262, 263, 1025 })
        EXPECT_TRUE (isEnabled (id)) << id;

    // A box of the GUI manager turns everything off but Preferences, About and Quit.
    ASSERT_TRUE (gui->beginModal());
    for (auto id : allIds)
        EXPECT_EQ (isEnabled (id), id == 1024 || id == 1026 || id == 4097) << id;
    gui->endModal();
    // Ending the modal state restores the normal rules.
    EXPECT_TRUE (isEnabled (258));
}

TEST_F (CommandFixture, CommandsAreNotPerformedWhileABoxIsOpen)
{
    openModel (q2020Id);

    int value = 0;
    host->getUndoManager()->beginNewTransaction();
    host->getUndoManager()->perform (new CountingAction (value));

    ASSERT_TRUE (gui->beginModal());
    // perform refuses with false while the box is open; neither the save nor the undo runs.
    EXPECT_FALSE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (258))) << "Ctrl+S does nothing";
    EXPECT_FALSE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (512)));
    // Still 1: the undo did not happen.
    EXPECT_EQ (value, 1);
    // Refused commands show no dialog of their own.
    EXPECT_EQ (boxes, 0);
    gui->endModal();

    // After the box closes, Undo brings value from 1 to 0 and Redo back to 1.
    EXPECT_TRUE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (512)));
    EXPECT_EQ (value, 0) << "undone";
    EXPECT_TRUE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (513)));
    EXPECT_EQ (value, 1) << "redone";
}

TEST_F (CommandFixture, QuitAsksAboutModifiedDataAndCancelKeepsTheProgramRunning)
{
    openModel (q2010Id);
    auto* document = host->getDeviceEnvironment()->getDataCenter();
    ASSERT_NE (document, nullptr);

    // Marking the document modified makes Quit ask the save question first.
    document->setModified();
    EXPECT_TRUE (isEnabled (4097));
    // CancellingDialogs answers Cancel, so one box is counted and the quit handler is not called.
    actions->perform (juce::ApplicationCommandTarget::InvocationInfo (4097));
    EXPECT_EQ (boxes, 1) << "the save question";
    EXPECT_EQ (quits, 0) << "Cancel keeps the program running";

    document->clearModified();
    // An unmodified document quits without asking.
    EXPECT_TRUE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (4097)));
    EXPECT_EQ (boxes, 1) << "nothing to ask";
    EXPECT_EQ (quits, 1);
}

TEST_F (CommandFixture, WithoutAModelQuitNeedsNoQuestion)
{
    // With no document at all, Quit goes straight to the handler.
    EXPECT_TRUE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (4097)));
    EXPECT_EQ (quits, 1);
    EXPECT_EQ (boxes, 0);
}

TEST_F (CommandFixture, FileCommandsReachTheFileManagerWithTheOpenDocument)
{
    // The file manager asks for a file first (the scripted dialogs cancel
    // it); Q2010 has scene-set files only and no global data, so the single
    // scene and global commands have nothing to ask.
    openModel (q2010Id);

    // Each pair is a command ID and the number of dialogs it is expected to show on Q2010.
    const std::pair<int, int> dialogsOf[] = { { 257, 1 }, { 258, 1 }, { 259, 1 }, { 260, 0 }, { 261, 0 }, { 262, 1 }, { 263, 0 } };

    for (auto [id, dialogs] : dialogsOf)
    {
        SCOPED_TRACE (id);
        const int before = boxes;
        // perform reports success even when the dialog is cancelled.
        EXPECT_TRUE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (id)));
        EXPECT_EQ (boxes, before + dialogs);
    }
}

TEST_F (CommandFixture, FileCommandsDoNothingWithoutAnOpenModel)
{
    // Without a model none of the file commands reaches a dialog.
    for (auto id : { 256, 257, 258, 259, 260, 261, 262, 263 })
        actions->perform (juce::ApplicationCommandTarget::InvocationInfo (id));

    EXPECT_EQ (boxes, 0);
}

TEST_F (CommandFixture, PagesOverTheViewTurnTheCommandsOff)
{
    // A main window is needed for the pages and the main component.
    ASSERT_TRUE (gui->createMainWindow());
    openModel (q2020Id);
    host->onDeviceEnvironmentSwitched (false);
    ASSERT_NE (gui->getMainComponent(), nullptr);
    EXPECT_TRUE (isEnabled (258));

    // Select Device shows the device select page over the view.
    EXPECT_TRUE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (1025)));
    ASSERT_TRUE (gui->isDeviceSelectPageShown());
    for (auto id : allIds)
        EXPECT_EQ (isEnabled (id), id == 1024 || id == 1026 || id == 4097) << id;
    // A second Select Device is refused while the page is up.
    EXPECT_FALSE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (1025))) << "not while a page is over the view";

    // About lies over the device select page and is reachable from it.
    EXPECT_TRUE (actions->perform (juce::ApplicationCommandTarget::InvocationInfo (1026)));
    EXPECT_TRUE (gui->isAboutPageShown());

    // Closing About and refreshing the editor also removes the device select page, which
    // re-enables Save.
    gui->closeAboutPage();
    gui->refreshEditor();
    EXPECT_FALSE (gui->isDeviceSelectPageShown());
    EXPECT_TRUE (isEnabled (258));

    // The about page alone also keeps the commands off.
    actions->perform (juce::ApplicationCommandTarget::InvocationInfo (1026));
    ASSERT_TRUE (gui->isAboutPageShown());
    // The about page alone disables Save; Quit stays available.
    EXPECT_FALSE (isEnabled (258));
    EXPECT_TRUE (isEnabled (4097));
}
