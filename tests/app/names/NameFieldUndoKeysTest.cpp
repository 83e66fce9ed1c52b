// The undo keys in every name field of every built model and of the step
// sequencer, in the running core's window: typed letters, Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z go through the window as the X server delivers them. Each
// step leaves the field, the document's bytes and Redo as Edit > Undo and
// Edit > Redo leave them, run on the same steps from the same document.

#include "app/AnsweringDialogs.h"

#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/Message4Param.h"
#include "core/data/DataCenter.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/ConnectedDeviceIdList.h"
#include "core/registry/DeviceId.h"
#include "core/roles/GuiController.h"
#include "gui/edit/LabelledRowsEditPage.h"
#include "gui/main/CommandIds.h"
#include "gui/main/MainComponent.h"
#include "gui/window/DialogService.h"
#include "models/ModelSupports.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/gui/Q2150_CommandTarget.h"
#include "sequencer/gui/Q2150_MainComponent.h"
#include "sequencer/gui/Q2150_ProjectPage.h"
#include "sequencer/gui/Q2150_ScalePage.h"
#include "sequencer/gui/Q2150_Widgets.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace name_field_undo_test
{
    using Mods = juce::ModifierKeys;

    /** A key as the X server reports it: with Ctrl held the text is the control
        character and the key code the key's symbol ('Z' with Shift). */
    juce::KeyPress letter (char c) { return juce::KeyPress (c, {}, (juce::juce_wchar) c); }
    const juce::KeyPress ctrlZ ('z', Mods::ctrlModifier, 0x1a);
    const juce::KeyPress ctrlY ('y', Mods::ctrlModifier, 0x19);
    const juce::KeyPress ctrlShiftZ ('Z', Mods::ctrlModifier | Mods::shiftModifier, 0x1a);

    enum class Menu { none,
                      undo,
                      redo };

    /** One step: a key in the field, or the Edit menu's command it stands for. */
    struct Step
    {
        const char* what;
        juce::KeyPress key;
        Menu menu;
        juce::String field; ///< the field's text afterwards; "*" for the name it started with
        bool redoable; ///< Redo is available afterwards
    };

    // The field starts selected whole, so that "a" replaces the name.
    const Step steps[] {
        { "a", letter ('a'), Menu::none, "a", false },
        { "b", letter ('b'), Menu::none, "ab", false },
        { "c", letter ('c'), Menu::none, "abc", false },
        { "Ctrl+Z", ctrlZ, Menu::undo, "ab", true },
        { "Ctrl+Z", ctrlZ, Menu::undo, "a", true },
        { "Ctrl+Z", ctrlZ, Menu::undo, "*", true },
        { "Ctrl+Y", ctrlY, Menu::redo, "a", true },
        { "Ctrl+Shift+Z", ctrlShiftZ, Menu::redo, "ab", true },
        { "Ctrl+Y", ctrlY, Menu::redo, "abc", false },
        { "Ctrl+Z", ctrlZ, Menu::undo, "ab", true },
        { "d", letter ('d'), Menu::none, "abd", false },
        { "Ctrl+Shift+Z with nothing to redo", ctrlShiftZ, Menu::redo, "abd", false },
        { "Ctrl+Z", ctrlZ, Menu::undo, "ab", true },
    };

    /** What a step leaves. */
    struct State
    {
        juce::String field, windowTitle;
        std::vector<juce::uint8> document; ///< what the field's name is kept in
        bool redoable = false;
    };

    /** The states a table of steps left by the keys are those the table
        gives, and those the Edit menu left on the same steps. */
    template <typename Steps>
    void expectAsTheMenu (const Steps& table, const std::vector<State>& byKeys, const std::vector<State>& byMenu,
                          const juce::String& startName)
    {
        ASSERT_EQ (byKeys.size(), std::size (table));
        ASSERT_EQ (byMenu.size(), std::size (table));
        for (size_t i = 0; i < std::size (table); ++i)
        {
            const auto& step = table[i];
            SCOPED_TRACE (::testing::Message() << "step " << i << ", " << step.what);
            EXPECT_EQ (byKeys[i].field, step.field == "*" ? startName : step.field);
            EXPECT_EQ (byKeys[i].redoable, step.redoable);
            EXPECT_EQ (byKeys[i].field, byMenu[i].field) << "the menu's field";
            EXPECT_EQ (byKeys[i].windowTitle, byMenu[i].windowTitle) << "the menu's window title";
            EXPECT_EQ (byKeys[i].redoable, byMenu[i].redoable) << "the menu's Redo";
            EXPECT_TRUE (byKeys[i].document == byMenu[i].document) << "the menu's document bytes";
        }
    }

    /** Keys go to the component with the focus: the window takes it when the
        X server says so. */
    void focus (juce::Component& target)
    {
        target.grabKeyboardFocus();
        EXPECT_TRUE (test_support::pumpUntil ([&target] { return target.hasKeyboardFocus (true); })) << target.getName();
    }

    /** A name field: on the page of an edit type, or (0) on the global window. */
    struct Field
    {
        int editType;
        juce::String name;
    };

    std::vector<const LabelledRow*> nameRowsOf (juce::Component& root)
    {
        std::vector<const LabelledRow*> found;
        const auto addFrom = [&found] (const auto* page) {
            if (page != nullptr)
                for (const auto& row : page->getRows())
                    if (row.kind == RowKind::name || row.kind == RowKind::nameBytes)
                        found.push_back (&row);
        };
        addFrom (dynamic_cast<const LabelledRowsEditPage*> (&root));
        addFrom (dynamic_cast<const LabelledGlobalRowsPage*> (&root));
        for (auto* child : root.getChildren())
        {
            const auto deeper = nameRowsOf (*child);
            found.insert (found.end(), deeper.begin(), deeper.end());
        }
        return found;
    }

    /** The core booted with its window on the device select page, questions
        answered "don't save", no MIDI port of the system's. */
    template <typename Param>
    class RunningCore : public ::testing::TestWithParam<Param>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            gui = host->getMasterGuiManager();
            gui->setDialogService (std::make_unique<app_test::AnsweringDialogs>());

            auto* preferences = PreferencesData::peek();
            preferences->getFile().deleteFile();
            preferences->setMidiPortManualSetting (false);
            preferences->setEnableAutoReceive (false);
            ConnectedDeviceIdList::peek()->clear();

            ASSERT_TRUE (host->start (juce::File()));
            ASSERT_TRUE (test_support::pumpUntil ([this] { return ! host->isBooting() && gui->isDeviceSelectPageShown(); }));
        }

        void TearDown() override
        {
            while (Host::peek() != nullptr)
                Host::release();
        }

        /** A key through the window, as the X server delivers it, and what it sets going. */
        void press (const juce::KeyPress& key)
        {
            auto* peer = gui->getMainWindow()->getPeer();
            ASSERT_NE (peer, nullptr);
            const auto held = Mods::currentModifiers;
            Mods::currentModifiers = key.getModifiers();
            peer->handleKeyPress (key);
            Mods::currentModifiers = held;
            test_support::deliverPosted();
        }

        std::shared_ptr<platform::midi::EmulatedMidiBackend> backend = std::make_shared<platform::midi::EmulatedMidiBackend>();
        platform::midi::ScopedBackend useBackend { backend };
        Host* host = nullptr;
        MasterGuiManager* gui = nullptr;
    };

    class NameFieldUndoKeys : public RunningCore<const ModelSupport*>
    {
    protected:
        int modelId() const { return GetParam()->traits->modelId; }

        /** The model chosen on the device select page, with its factory data and no history. */
        void chooseModel()
        {
            if (gui->isGlobalEditorShown())
                gui->closeGlobalEditor();
            host->handleMessage (Message4Param (MessageType::deviceChosen, 0, 0, new DeviceId (modelId(), false, 0, {}, 0, {}, 0, 0, 0)));
            ASSERT_TRUE (test_support::pumpUntil ([this] {
                auto* environment = host->getDeviceEnvironment();
                return environment != nullptr && environment->getDeviceId().getModelId() == modelId() && ! gui->isDeviceSelectPageShown();
            }));
            test_support::deliverPosted();
            ASSERT_FALSE (host->getUndoManager()->canUndo());
        }

        MainComponent& view() { return *gui->getMainComponent(); }
        GuiController& controllers() { return *host->getDeviceEnvironment()->getGuiController(); }

        /** Shows the scene page of the edit type for its controllers, or the global window (0). */
        void showPage (int editType)
        {
            if (editType == 0)
            {
                gui->showGlobalEditor();
                test_support::deliverPosted();
                return;
            }

            if (gui->isGlobalEditorShown())
                gui->closeGlobalEditor();
            auto& selection = *controllers().getSelection();
            selection.clear();
            for (int c = 0; c < controllers().getNumControllers(); ++c)
                if (controllers().getController (c)->editType == editType)
                    selection.select (c);
            gui->showEditType (editType);
            test_support::deliverPosted();
        }

        /** Where the page shows: the edit area, or the overlay of the global window. */
        juce::Component* pageRoot (int editType)
        {
            return editType == 0 ? static_cast<juce::Component*> (view().getSharedOverlay()) : view().getEditPage();
        }

        /** Every name field of the model's pages and global window; each tab of a window shown in turn. */
        std::vector<Field> nameFields()
        {
            std::vector<Field> fields;
            for (int editType = 0; editType < controllers().getNumEditTypes(); ++editType)
            {
                showPage (editType);
                auto* root = pageRoot (editType);
                if (root == nullptr)
                    continue;

                const auto tabs = findAll<juce::TabbedComponent> (*root);
                const auto add = [&] {
                    for (const auto* row : nameRowsOf (*root))
                        fields.push_back ({ editType, row->control->getName() });
                };
                if (tabs.empty())
                    add();
                for (auto* tabbed : tabs)
                    for (int i = 0; i < tabbed->getNumTabs(); ++i)
                    {
                        tabbed->setCurrentTabIndex (i);
                        add();
                    }
            }
            return fields;
        }

        /** The field on its page, shown, focused, its text selected whole. */
        juce::TextEditor* openField (const Field& field)
        {
            showPage (field.editType);
            auto* root = pageRoot (field.editType);
            if (root == nullptr)
                return nullptr;

            for (auto* tabbed : findAll<juce::TabbedComponent> (*root))
                for (int i = 0; i < tabbed->getNumTabs() && findShowingEditor (*root, field.name) == nullptr; ++i)
                    tabbed->setCurrentTabIndex (i);

            auto* editor = findShowingEditor (*root, field.name);
            if (editor != nullptr)
            {
                focus (*editor);
                editor->selectAll();
            }
            return editor;
        }

        template <typename Wanted>
        static std::vector<Wanted*> findAll (juce::Component& root)
        {
            std::vector<Wanted*> found;
            for (auto* child : root.getChildren())
            {
                if (auto* wanted = dynamic_cast<Wanted*> (child))
                    found.push_back (wanted);
                const auto deeper = findAll<Wanted> (*child);
                found.insert (found.end(), deeper.begin(), deeper.end());
            }
            return found;
        }

        static juce::TextEditor* findShowingEditor (juce::Component& root, const juce::String& name)
        {
            for (const auto* row : nameRowsOf (root))
                if (row->control->getName() == name && row->control->isShowing())
                    return dynamic_cast<juce::TextEditor*> (row->control);
            return nullptr;
        }

        /** The Edit menu's command, as a click on its item runs it. The menu is
            off while the global window covers the view: the window is closed
            for the command and opened again. */
        void runMenu (Menu menu, const Field& field, juce::TextEditor*& editor)
        {
            const bool overGlobal = field.editType == 0;
            if (overGlobal)
                gui->closeGlobalEditor();
            test_support::deliverPosted();
            host->getCommandManager()->invokeDirectly (menu == Menu::undo ? CommandIds::editUndo : CommandIds::editRedo, false);
            test_support::deliverPosted();
            if (overGlobal)
                editor = openField (field);
            if (editor != nullptr)
            {
                focus (*editor);
                editor->moveCaretToEnd();
            }
        }

        State stateOf (const juce::TextEditor& editor)
        {
            State state { editor.getText(), gui->getMainWindow()->getName(), {}, host->getUndoManager()->canRedo() };
            auto* environment = host->getDeviceEnvironment();
            const auto add = [&state] (const Data* data) {
                if (data != nullptr)
                    state.document.insert (state.document.end(), data->getData(), data->getData() + data->getSize());
            };
            for (int i = 0; environment->getSceneData (i) != nullptr; ++i)
                add (environment->getSceneData (i));
            add (environment->getGlobalData());
            return state;
        }

        /** The states the steps leave, by the keys or by the menu, from the model's factory data. */
        std::vector<State> run (const Field& field, bool byKeys, juce::String& startName)
        {
            std::vector<State> states;
            chooseModel();
            auto* editor = openField (field);
            if (editor == nullptr)
            {
                ADD_FAILURE() << "no field " << field.name << " on edit type " << field.editType;
                return states;
            }
            startName = editor->getText();

            for (const auto& step : steps)
            {
                if (byKeys || step.menu == Menu::none)
                    press (step.key);
                else
                    runMenu (step.menu, field, editor);
                if (editor == nullptr)
                    break;
                states.push_back (stateOf (*editor));
            }
            return states;
        }
    };

    std::string nameOf (const ::testing::TestParamInfo<const ModelSupport*>& info) { return info.param->traits->code; }

    auto builtModels()
    {
        std::vector<const ModelSupport*> supports;
        for (const auto& support : getBuiltModelSupports())
            supports.push_back (&support);
        return ::testing::ValuesIn (supports);
    }

    TEST_P (NameFieldUndoKeys, AreTheEditMenusUndoAndRedoInEveryNameField)
    {
        chooseModel();
        const auto fields = nameFields();
        if (fields.empty())
            GTEST_SKIP() << "no name field";

        for (const auto& field : fields)
        {
            SCOPED_TRACE (::testing::Message() << "edit type " << field.editType << ", " << field.name);
            juce::String startName, startNameForMenu;
            const auto byKeys = run (field, true, startName);
            const auto byMenu = run (field, false, startNameForMenu);
            expectAsTheMenu (steps, byKeys, byMenu, startName);
        }
    }

    INSTANTIATE_TEST_SUITE_P (BuiltModels, NameFieldUndoKeys, builtModels(), nameOf);

    //==============================================================================
    /** A step on a step-sequencer title: its name opened for editing (as a
        click opens it), letters typed over the name, then Return or a key of
        the document's undo, which the menu's command stands for. */
    struct TitleStep
    {
        const char* what;
        const char* typed;
        juce::KeyPress key;
        Menu menu;
        juce::String field; ///< the title's name afterwards; "*" for the name it started with
        bool redoable;
    };

    const juce::KeyPress returnKey (juce::KeyPress::returnKey);

    const TitleStep titleSteps[] {
        { "BASS typed, Return", "BASS", returnKey, Menu::none, "BASS", false },
        { "LEAD typed, Return", "LEAD", returnKey, Menu::none, "LEAD", false },
        { "Ctrl+Z", "", ctrlZ, Menu::undo, "BASS", true },
        { "Ctrl+Z", "", ctrlZ, Menu::undo, "*", true },
        { "Ctrl+Y", "", ctrlY, Menu::redo, "BASS", true },
        { "Ctrl+Shift+Z", "", ctrlShiftZ, Menu::redo, "LEAD", false },
        // What was typed is kept first, as a click on the menu keeps it.
        { "KEYS typed, Ctrl+Z", "KEYS", ctrlZ, Menu::undo, "LEAD", true },
        { "Ctrl+Y", "", ctrlY, Menu::redo, "KEYS", false },
    };

    std::string titlePageName (const ::testing::TestParamInfo<int>& page)
    {
        return page.param == plavion_editor::q2150::EditorView::projectPage ? "Project" : "Scale";
    }

    class StepSequencerTitleUndoKeys : public RunningCore<int>
    {
    protected:
        static constexpr int project = 2, scale = 3;

        void SetUp() override
        {
            RunningCore<int>::SetUp();
            if (HasFatalFailure())
                return;
            host->handleMessage (Message4Param (MessageType::deviceChosen, 0, 0, new DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0)));
            ASSERT_TRUE (test_support::pumpUntil ([this] { return editor() != nullptr && editor()->isShowing(); }));
            test_support::deliverPosted();
            sequencer = plavion_editor::q2150::ApplicationHost::peekInstance();
            ASSERT_NE (sequencer, nullptr);
        }

        Q2150_MainComponent* editor() const
        {
            auto* window = gui->getMainWindow();
            return window != nullptr ? dynamic_cast<Q2150_MainComponent*> (window->getModelComponent()) : nullptr;
        }

        /** The step sequencer's editor in the window; a test that finds none ends. */
        Q2150_MainComponent& shown() const
        {
            if (auto* main = editor())
                return *main;
            throw std::logic_error ("the step sequencer's editor is not shown");
        }

        bool onProjectPage() const { return GetParam() == plavion_editor::q2150::EditorView::projectPage; }

        Q2150_TitleWithRenameComponent& title()
        {
            return onProjectPage() ? shown().getProjectPage().getTitle() : shown().getScalePage().getTitle();
        }

        std::vector<juce::uint8> bytes() const
        {
            namespace data = plavion_editor::q2150::data;
            if (onProjectPage())
            {
                const auto* block = data::getProject (project)->block();
                return { block, block + plavion_editor::q2150::ProjectRecord::blockSize };
            }
            const auto* record = data::getScale (scale)->bytes;
            return { record, record + plavion_editor::q2150::ScaleRecord::size };
        }

        /** The page shown with its project (named "DRUMS") or scale as it
            was first, and no history. */
        void startFresh (const std::vector<juce::uint8>& first)
        {
            namespace data = plavion_editor::q2150::data;
            if (onProjectPage())
            {
                auto* record = data::getProject (project);
                record->setExists (true);
                std::copy (first.begin(), first.end(), record->block());
                sequencer->currentProject.set (project);
            }
            else
            {
                std::copy (first.begin(), first.end(), data::getScale (scale)->bytes);
                sequencer->currentScale.set (scale);
            }
            host->getUndoManager()->clearUndoHistory();
            shown().selectPage (GetParam());
            if (onProjectPage())
                shown().getProjectPage().refresh();
            else
                shown().getScalePage().refresh();
            sequencer->updateWindowTitle();
            test_support::deliverPosted();
        }

        State state()
        {
            return { title().nameLabel.getText(), gui->getMainWindow()->getName(), bytes(), host->getUndoManager()->canRedo() };
        }

        std::vector<State> run (const std::vector<juce::uint8>& first, bool byKeys, juce::String& startName)
        {
            startFresh (first);
            startName = title().nameLabel.getText();
            std::vector<State> states;
            auto& label = title().nameLabel;
            for (const auto& step : titleSteps)
            {
                label.showEditor();
                if (label.getCurrentTextEditor() == nullptr)
                {
                    ADD_FAILURE() << "the name opened no editor";
                    break;
                }
                focus (*label.getCurrentTextEditor());
                for (const auto* c = step.typed; *c != 0; ++c)
                    press (letter (*c));

                if (byKeys || step.menu == Menu::none)
                {
                    press (step.key);
                }
                else
                {
                    // The click on the menu ends the edit as a click outside does.
                    static_cast<juce::Component&> (label).inputAttemptWhenModal();
                    test_support::deliverPosted();
                    host->getCommandManager()->invokeDirectly (step.menu == Menu::undo ? plavion_editor::q2150::command::undo
                                                                                       : plavion_editor::q2150::command::redo,
                                                               false);
                    test_support::deliverPosted();
                }
                EXPECT_FALSE (label.isBeingEdited()) << step.what;
                states.push_back (state());
            }
            return states;
        }

        plavion_editor::q2150::ApplicationHost* sequencer = nullptr;
    };

    TEST_P (StepSequencerTitleUndoKeys, AreTheEditMenusUndoAndRedoWhileTheNameIsEdited)
    {
        namespace data = plavion_editor::q2150::data;
        if (onProjectPage())
        {
            auto* record = data::getProject (project);
            std::memset (record->block() + plavion_editor::q2150::ProjectRecord::nameOffsetInBlock, 0,
                         plavion_editor::q2150::ProjectRecord::nameFieldSize);
            std::memcpy (record->block() + plavion_editor::q2150::ProjectRecord::nameOffsetInBlock, "DRUMS", 5);
        }
        const auto first = bytes();
        juce::String startName, startNameForMenu;
        const auto byKeys = run (first, true, startName);
        const auto byMenu = run (first, false, startNameForMenu);
        expectAsTheMenu (titleSteps, byKeys, byMenu, startName);
    }

    INSTANTIATE_TEST_SUITE_P (Pages, StepSequencerTitleUndoKeys,
                              ::testing::Values ((int) plavion_editor::q2150::EditorView::projectPage,
                                                 (int) plavion_editor::q2150::EditorView::scalePage),
                              titlePageName);
}
