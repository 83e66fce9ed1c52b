// Each built model's editor: its boxes on its panel picture and a page for
// every edit type, each control offering its parameter's range.

#include "ContractFixture.h"

#include "core/clipboard/CVWBClipboard.h"
#include "core/data/DataCenter.h"
#include "core/roles/GuiController.h"
#include "gui/edit/GlobalEditComponent.h"
#include "gui/edit/LabelledRowsEditPage.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnWhole.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "gui/scenes/SceneSelectComponent.h"
#include "platform/clipboard/ClipboardStore.h"
#include "support/MessageLoop.h"
#include "support/OutsideBytes.h"

#include <algorithm>
#include <map>
#include <set>

using namespace contract;

namespace
{
    /** The name fields of the labelled-rows pages under `root`, by page
        kind and component name; the pages of a tabbed component that are
        not shown too. */
    void findNameFields (juce::Component& root, std::map<juce::String, juce::TextEditor*>& fields)
    {
        // Generic over the two page kinds, both of which expose getRows(); rows of the kinds name
        // and nameBytes are collected under their component name, and a later field with the same
        // name overwrites an earlier one; the dynamic_cast stores null for a control that is not a
        // TextEditor.
        const auto addFrom = [&fields] (const auto* page) {
            if (page != nullptr)
                for (const auto& row : page->getRows())
                    if (row.kind == RowKind::name || row.kind == RowKind::nameBytes)
                        fields[row.control->getName()] = dynamic_cast<juce::TextEditor*> (row.control);
        };
        // Both page kinds are tried because the root may be either; a failed cast gives null,
        // which addFrom ignores.
        addFrom (dynamic_cast<const LabelledRowsEditPage*> (&root));
        addFrom (dynamic_cast<const LabelledGlobalRowsPage*> (&root));

        // A tab's content that is not shown is not a child of the tabbed component, so it is
        // reached here; a shown one is a child, so the parent check leaves it to the child loop
        // below and it is not visited twice.
        if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (&root))
            for (int i = 0; i < tabs->getNumTabs(); ++i)
                if (auto* page = tabs->getTabContentComponent (i); page != nullptr && page->getParentComponent() != tabs)
                    findNameFields (*page, fields);
        // Recurses through every child, so fields at any depth below the root are found.
        for (auto* child : root.getChildren())
            findNameFields (*child, fields);
    }

    // Runs once for each built model (see the instantiation at the end), with `built` holding that
    // model's hand-typed expectations.
    class ModelPageContractTest : public ModelFixture
    {
    protected:
        // The image resources are acquired before the base fixture sets up and released after it
        // tears down, so they outlive everything the base fixture builds; a failed acquire stops
        // the test before the base setup runs.
        void SetUp() override
        {
            ASSERT_NE (ImageResourceManager::acquire(), nullptr);
            ModelFixture::SetUp();
        }

        void TearDown() override
        {
            ModelFixture::TearDown();
            ImageResourceManager::release();
        }

        // A linear scan over every controller, collecting in index order those whose editType
        // matches; the array is empty when no controller opens that type.
        juce::Array<ParameterInformation*> controllersOf (int editType) const
        {
            juce::Array<ParameterInformation*> targets;
            for (int c = 0; c < gui().getNumControllers(); ++c)
                if (gui().getController (c)->editType == editType)
                    targets.add (gui().getController (c));
            return targets;
        }

        // Returns the first entry whose edit type and component name both match, or null when the
        // control keeps its parameter's range.
        const RangeException* findException (int editType, const juce::String& control) const
        {
            for (const auto& exception : built->rangeExceptions)
                if (exception.editType == editType && control == juce::String (exception.control))
                    return &exception;
            return nullptr;
        }
    };
}

// Each box may reach below the picture by the model's boxesBelowPicture, but never beyond its
// sides or top.
TEST_P (ModelPageContractTest, EveryPanelBoxLiesInsideThePanelPicture)
{
    const auto panel = gui().getPanelImage();
    ASSERT_TRUE (panel.isValid());
    // The picture's size is checked against the typed numbers, so a different panel image fails
    // here before any box is placed.
    EXPECT_EQ (panel.getWidth(), built->panelWidth);
    EXPECT_EQ (panel.getHeight(), built->panelHeight);

    ParameterDisplayComponentHolder holder (&gui());
    // There is one display per controller, and display i belongs to controller i (checked at the
    // end of the loop).
    ASSERT_EQ (holder.getNumDisplays(), gui().getNumControllers());
    for (int i = 0; i < holder.getNumDisplays(); ++i)
    {
        const auto* display = holder.getDisplay (i);
        ASSERT_NE (display, nullptr);
        const auto bounds = display->getBounds();
        // The allowed area is the picture extended downward; for example, an 800×400 picture with
        // boxesBelowPicture 10 accepts a box whose bottom lies at 410 but not at 411. contains()
        // needs the whole box inside.
        EXPECT_TRUE (panel.getBounds().withBottom (panel.getHeight() + built->boxesBelowPicture).contains (bounds))
            << "box " << i << " at " << bounds.toString();
        EXPECT_EQ (display->getIndex(), i);
    }
}

TEST_P (ModelPageContractTest, EveryEditTypeBuildsItsPageAndNoOtherDoes)
{
    const int editTypes = gui().getNumEditTypes();
    // Edit type 0 is the global window, so a model needs at least type 1 for any scene page to be
    // checked.
    ASSERT_GT (editTypes, 1);

    const auto& withoutControllers = built->editTypesWithoutControllers;
    const auto& withoutPages = built->editTypesWithoutPages;
    for (int editType = 1; editType < editTypes; ++editType)
    {
        const auto targets = controllersOf (editType);
        // A type listed without pages must open no controller and must build no page; neither list
        // is consulted further for it.
        if (std::find (withoutPages.begin(), withoutPages.end(), editType) != withoutPages.end())
        {
            EXPECT_TRUE (targets.isEmpty()) << "edit type " << editType << " was to edit no controller";
            std::unique_ptr<ParameterEditComponent> none (gui().createEditComponent (editType, targets));
            EXPECT_EQ (none, nullptr) << "edit type " << editType << " was to have no page";
            continue;
        }

        // Being listed without controllers must match exactly an empty target list, yet such a
        // type still has to build its page.
        const bool listed = std::find (withoutControllers.begin(), withoutControllers.end(), editType) != withoutControllers.end();
        EXPECT_EQ (targets.isEmpty(), listed) << "edit type " << editType << (listed ? " was to edit no controller" : " edits no controller");
        std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
        EXPECT_NE (page, nullptr) << "edit type " << editType;
    }

    // Edit type 0, the count itself and -1 all lie outside the scene pages, so each must give null
    // even when given the controllers of type 1.
    for (const int none : { 0, editTypes, -1 })
    {
        std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (none, controllersOf (1)));
        EXPECT_EQ (page, nullptr) << "edit type " << none;
    }
}

TEST_P (ModelPageContractTest, EveryPageControlOffersItsParametersRange)
{
    // The accessor reads each range against this scene, so the test cannot run without one.
    auto* scene = environment->getCurrentSceneData();
    ASSERT_NE (scene, nullptr);

    for (int editType = 1; editType < gui().getNumEditTypes(); ++editType)
    {
        const auto targets = controllersOf (editType);
        std::unique_ptr<ParameterEditComponent> page (gui().createEditComponent (editType, targets));
        // Only labelled-rows pages expose rows to compare; any other page kind is skipped.
        auto* rowsPage = dynamic_cast<LabelledRowsEditPage*> (page.get());
        if (rowsPage == nullptr)
            continue;

        for (const auto& row : rowsPage->getRows())
        {
            // Rows with a negative parameter id edit no parameter and have no range to compare.
            if (row.parameterId < 0)
                continue;

            const auto name = row.control->getName();
            SCOPED_TRACE (::testing::Message() << "edit type " << editType << ", " << name);

            // A name kept by bytes edits one character per parameter: each
            // of them a 7-bit character of the controller.
            if (row.kind == RowKind::nameBytes)
            {
                // Each target must have one table row per character, each ranging 0 to 127; for
                // example, parameterId 10 with length 4 covers ids 10 to 13.
                ASSERT_GT (row.length, 1);
                for (auto* target : targets)
                    for (int id = row.parameterId; id < row.parameterId + row.length; ++id)
                    {
                        ParameterTableEntry entry;
                        ASSERT_TRUE (table().findEntry (entry, target->controllerType, target->controllerIndex, id)) << "character " << id;
                        EXPECT_EQ (accessor().getMinValue (scene, target->controllerType, target->controllerIndex, id), 0);
                        EXPECT_EQ (accessor().getMaxValue (scene, target->controllerType, target->controllerIndex, id), 127);
                    }
                continue;
            }

            for (auto* target : targets)
            {
                // A value kept outside the scene has no row; its range is the accessor's.
                const auto& outside = built->controllerTypesOutsideTheScene;
                ParameterTableEntry entry;
                // The table lookup is skipped for controller types kept outside the scene, but
                // their range is still taken from the accessor below.
                if (std::find (outside.begin(), outside.end(), target->controllerType) == outside.end())
                {
                    ASSERT_TRUE (table().findEntry (entry, target->controllerType, target->controllerIndex, row.parameterId))
                        << "the page edits a parameter the controller lacks";
                }

                const int minimum = accessor().getMinValue (scene, target->controllerType, target->controllerIndex, row.parameterId);
                const int maximum = accessor().getMaxValue (scene, target->controllerType, target->controllerIndex, row.parameterId);

                // Value-initialised to {0, 0}, which stays the offer when the control is none of
                // the three kinds; slider bounds are truncated to int, and combo items count from
                // 0.
                std::pair<int, int> offered; // lowest and highest value offered
                if (auto* slider = dynamic_cast<juce::Slider*> (row.control))
                    offered = { (int) slider->getMinimum(), (int) slider->getMaximum() };
                else if (auto* combo = dynamic_cast<juce::ComboBox*> (row.control))
                    offered = { 0, combo->getNumItems() - 1 };
                else if (dynamic_cast<juce::ToggleButton*> (row.control) != nullptr)
                    offered = { 0, 1 };

                // An exception's typed range must be offered exactly and must start within the
                // row; with offPastTheRow, a row of 0 to 99 has its control offer up to 100, the
                // one value for off.
                if (const auto* exception = findException (editType, name))
                {
                    EXPECT_EQ (offered, std::make_pair (exception->minimum, exception->maximum));
                    EXPECT_GE (offered.first, minimum);
                    if (exception->offPastTheRow)
                        EXPECT_EQ (offered.second, maximum + 1) << "only the one value for off lies past the row";
                    else
                        EXPECT_LE (offered.second, maximum);
                }
                else
                {
                    // Without an exception, the control offers exactly the accessor's range.
                    EXPECT_EQ (offered, std::make_pair (minimum, maximum));
                }
            }
        }
    }
}

// Every name field, typed into key by key at its end: letters past the
// characters the name keeps, a blank past them, a letter the device cannot
// show, blanks that fit. After every key the field shows what the bytes
// hold: without the blanks at its end (which a blank-padded name keeps in
// its padding) it is the stored name, and it is never longer than a name
// can be.
TEST_P (ModelPageContractTest, EveryNameFieldShowsWhatIsStoredAfterEveryKey)
{
    // The undo manager is installed for the whole test; Restore clears it even when an ASSERT
    // returns early, before `undo` itself is destroyed.
    juce::UndoManager undo;
    setCurrentUndoManager (&undo);
    struct Restore
    {
        ~Restore() { setCurrentUndoManager (nullptr); }
    } restore;

    // Every scene page and the global window, kept while the fields are typed into.
    std::vector<std::unique_ptr<juce::Component>> pages;
    // Keyed by (edit type, component name); the editors are owned by the pages, which stay alive
    // in `pages` until the test ends.
    std::map<std::pair<int, juce::String>, juce::TextEditor*> fields;
    for (int editType = 0; editType < gui().getNumEditTypes(); ++editType)
    {
        // Edit type 0 stands for the global window, as in NameFieldOnPage.
        if (editType == 0)
            pages.emplace_back (gui().createGlobalEditComponent());
        else
            pages.emplace_back (gui().createEditComponent (editType, controllersOf (editType)));
        // A type without a page still pushes its null entry, which is skipped here.
        if (pages.back() == nullptr)
            continue;

        std::map<juce::String, juce::TextEditor*> found;
        findNameFields (*pages.back(), found);
        for (const auto& [name, editor] : found)
            fields[{ editType, name }] = editor;
    }

    std::set<std::pair<int, juce::String>> listed, present;
    for (const auto& field : built->nameFields)
        listed.insert ({ field.editType, field.control });
    for (const auto& [where, editor] : fields)
        present.insert (where);
    // Set equality: every typed field must be found, and no field may exist that is not typed.
    EXPECT_EQ (present, listed) << "the name fields of the pages (edit type, 0 for the global window; component name)";

    for (const auto& field : built->nameFields)
    {
        SCOPED_TRACE (::testing::Message() << "edit type " << field.editType << ", " << field.control);
        auto* editor = fields[{ field.editType, field.control }];
        ASSERT_NE (editor, nullptr);
        // Fields of the global window edit the global data; all others edit the current scene.
        auto* block = field.editType == 0 ? static_cast<Data*> (environment->getGlobalData()) : environment->getCurrentSceneData();
        ASSERT_NE (block, nullptr);

        // The name the bytes hold: up to the first 0, without the blanks of its padding.
        const auto stored = [&] {
            juce::String name;
            for (int i = field.offset; i < field.offset + field.room && block->getData()[i] != 0; ++i)
                name += juce::String::charToString ((juce::juce_wchar) block->getData()[i]);
            return name.trimCharactersAtEnd (" ");
        };

        std::vector<std::pair<juce::KeyPress, const char*>> keys;
        // The letters start at the field's current length and go up to room + 2, so two keys land
        // past what the name can keep; each letter cycles a to z by its position.
        for (int i = editor->getText().length(); i < field.room + 2; ++i)
            keys.push_back ({ juce::KeyPress ('a' + i % 26, {}, (juce::juce_wchar) ('a' + i % 26)), "a letter" });
        keys.push_back ({ juce::KeyPress (' ', {}, ' '), "a blank past the name's end" });
        for (int i = 0; i < 3; ++i)
            keys.push_back ({ juce::KeyPress (juce::KeyPress::backspaceKey), "backspace" });
        keys.push_back ({ juce::KeyPress (' ', {}, ' '), "a blank" });
        // 0xe9 lies beyond 7 bits, a letter the device cannot show.
        keys.push_back ({ juce::KeyPress (0xe9, {}, 0xe9), "an accented letter" });
        keys.push_back ({ juce::KeyPress ('q', {}, 'q'), "a letter" });
        for (int i = 0; i < 3; ++i)
            keys.push_back ({ juce::KeyPress (' ', {}, ' '), "a blank" });

        // The caret goes to the end, so each key appends or deletes there.
        editor->moveCaretToEnd();
        for (size_t k = 0; k < keys.size(); ++k)
        {
            editor->keyPressed (keys[k].first);
            // Posted messages are delivered before comparing, so any update they carry has reached
            // the bytes and the field.
            test_support::deliverPosted();
            EXPECT_EQ (editor->getText().trimCharactersAtEnd (" "), stored()) << "key " << k << ", " << keys[k].second;
            EXPECT_LE (editor->getText().length(), field.room) << "key " << k << ", " << keys[k].second;
        }
    }
}

// A file, a dump or a pasted scene may bring name bytes the device never
// keeps. Every name field, and the scene selector for the scene's name,
// shows such a name up to its first zero byte as outside text: a letter
// where the bytes are UTF-8, a mark drawn where they are not, every other
// letter kept. Showing it writes nothing, and a key typed into a name that
// is not ASCII stores nothing, so the bytes go back as they came.
TEST_P (ModelPageContractTest, NameBytesBeyondAsciiShowAsOutsideTextAndStayAsTheyAre)
{
    juce::UndoManager undo;
    setCurrentUndoManager (&undo);
    // The program's look and feel is made the default, and the typeface cache is cleared, so the
    // text is drawn with its fonts; Restore undoes this in the same order it was done, and clears
    // the undo manager last.
    ParameterLookAndFeel programLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&programLook);
    juce::Typeface::clearTypefaceCache();
    struct Restore
    {
        ~Restore()
        {
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
            setCurrentUndoManager (nullptr);
        }
    } restore;

    // The clipboard is built over the process clipboard for this test; ReleaseClipboard releases
    // it and resets the factory on every exit path.
    CVWBClipboard::setFactoryForTesting ([] { return new CVWBClipboard (platform::createProcessClipboard()); });
    ASSERT_NE (CVWBClipboard::acquire(), nullptr);
    struct ReleaseClipboard
    {
        ~ReleaseClipboard()
        {
            CVWBClipboard::release();
            CVWBClipboard::setFactoryForTesting (nullptr);
        }
    } releaseClipboard;

    const auto sceneNameField = accessor().getNameField();
    for (const auto& field : built->nameFields)
        for (const auto& c : test_support::outsideBytesCases())
        {
            SCOPED_TRACE (::testing::Message() << "edit type " << field.editType << ", " << field.control << ": " << c.what);
            auto* block = field.editType == 0 ? static_cast<Data*> (environment->getGlobalData()) : environment->getCurrentSceneData();
            ASSERT_NE (block, nullptr);
            // Each case's bytes must fit the name's room; they are written at its offset and the
            // rest of the room is zeroed, so the name ends at the case's bytes or at an earlier
            // zero.
            ASSERT_LE ((int) c.bytes.size(), field.room);
            std::copy (c.bytes.begin(), c.bytes.end(), block->getData() + field.offset);
            std::fill (block->getData() + field.offset + c.bytes.size(), block->getData() + field.offset + field.room, 0);
            const auto before = bytesOf (*block);
            const auto shown = test_support::textOf (c.shownToZero);

            const std::unique_ptr<juce::Component> page (field.editType == 0
                                                             ? static_cast<juce::Component*> (gui().createGlobalEditComponent())
                                                             : gui().createEditComponent (field.editType, controllersOf (field.editType)));
            ASSERT_NE (page, nullptr);
            std::map<juce::String, juce::TextEditor*> found;
            findNameFields (*page, found);
            auto* editor = found[field.control];
            ASSERT_NE (editor, nullptr);

            EXPECT_EQ (editor->getText(), shown);
            drawn_faces::expectDrawnWhole (*editor, shown, "the name field");
            // The scene selector is checked too when this field is the scene's own name field,
            // that is, when it starts where the accessor's non-empty name field starts.
            if (field.editType != 0 && sceneNameField.getStart() == field.offset && ! sceneNameField.isEmpty())
            {
                SceneSelectButtonComponent button (environment->getCurrentScene());
                button.setSize (200, 30);
                drawn_faces::expectDrawnWhole (button, shown, "the scene selector");
            }
            EXPECT_EQ (bytesOf (*block), before) << "showing the name wrote to it";

            // Copy, clear and paste apply only to scene fields, and the whole scene must come back
            // byte for byte as it was before.
            if (field.editType != 0)
            {
                // Copied, the scene emptied, and pasted: the bytes as they were.
                environment->copySceneData();
                environment->clearSceneData();
                environment->pasteSceneData();
                EXPECT_EQ (bytesOf (*environment->getCurrentSceneData()), before) << "a copied scene pasted";
            }

            const auto bytes = shown.toStdString();
            // Only names whose shown text, as UTF-8, holds a byte of 0x80 or above are typed into.
            if (std::any_of (bytes.begin(), bytes.end(), [] (char byte) { return (unsigned char) byte >= 0x80; }))
            {
                editor->moveCaretToEnd();
                // A plain letter typed at the end must change neither the bytes nor the shown
                // text.
                editor->keyPressed (juce::KeyPress ('q', {}, 'q'));
                test_support::deliverPosted();
                EXPECT_EQ (bytesOf (*block), before) << "a key typed into a name that is not ASCII stored it";
                EXPECT_EQ (editor->getText(), shown);

                // Pasted from another program, as the framework reads the
                // selection's bytes: refused as any letter beyond ASCII is.
                editor->insertTextAtCaret (test_support::asTheFrameworkReadsTheSelection (c.bytes));
                test_support::deliverPosted();
                EXPECT_EQ (bytesOf (*block), before) << "a pasted name that is not ASCII was stored";
                EXPECT_EQ (editor->getText(), shown);
            }
        }
}

// The other half of a model's own tests: its panel, pages and global window.
TEST (ModelSupportTable, EveryBuiltModelHasEditorTestsOfItsOwn)
{
    expectTestsOfEveryBuiltModel ("editor tests", "gui/");
}

// One instance of every test above for each entry of builtModelSupports(), with nameOf giving each
// instance its name.
INSTANTIATE_TEST_SUITE_P (BuiltModels, ModelPageContractTest, builtModelSupports(), nameOf);
