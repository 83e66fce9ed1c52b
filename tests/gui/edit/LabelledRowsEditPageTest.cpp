/*
 * Tests LabelledRowsEditPage, whose rows pair a label with a combo, slider, toggle or name editor
 * bound to a scene parameter or to the scene name. load() sets each control from the targets, and
 * a user change writes every target through the undo manager. The fixture opens the default model
 * for each test; the naming tests reopen it with an accessor that stores names. Tests check
 * display when targets agree or disagree, enable rules, value-text visibility and a rename that
 * reaches the accessor only through the message loop.
 */
#include "gui/panel/fixture/PanelTestModel.h"

#include "gui/edit/LabelledRowsEditPage.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <map>

using namespace panel_test;

namespace
{
    /** The test model with a scene name, kept beside each scene. */
    class NamedAccessor : public Accessor
    {
    public:
        // Names are keyed by the scene's address, so each scene keeps its own; operator[] gives an
        // empty name to a scene never named.
        juce::String getName (const Data& data) const override { return names[&data]; }
        void setName (Data& data, const juce::String& name) const override { names[&data] = name; }

        // Mutable because the accessor's methods are const.
        mutable std::map<const Data*, juce::String> names;
    };

    /** One row of each kind over the knobs' and buttons' parameters. */
    class Page : public LabelledRowsEditPage
    {
    public:
        explicit Page (const juce::Array<ParameterInformation*>& targetsToEdit)
            : LabelledRowsEditPage (targetsToEdit, { 13.0f, false, juce::Justification::centredLeft })
        {
            // The combo and the toggle both edit parameter 1; the slider edits parameter 0.
            combo = &addComboBox ("Combo", { "a", "b", "c" }, 1, "Choice", { 0, 0, 50, 20 }, { 60, 0, 80, 20 });
            slider = &addSlider ("Slider", 0, 127, 0, "Level", { 0, 30, 50, 20 }, { 60, 30, 100, 20 }, 40);
            toggle = &addToggle ("Toggle", "on", 1, "Switch", { 0, 60, 50, 20 }, { 60, 60, 80, 20 });
            name = &addNameEditor ("Name", "Name", { 0, 90, 50, 20 }, { 60, 90, 100, 20 });
            // Loads after every row exists so each control starts showing the targets' data; tests
            // call load() again after changing a rule.
            load();
            setSize (200, 120);
        }

        using LabelledRowsEditPage::setEnableRule;
        using LabelledRowsEditPage::showValueTextOnlyWhenSame;

        WheelSupportedComboBox* combo = nullptr;
        ParameterSlider* slider = nullptr;
        juce::ToggleButton* toggle = nullptr;
        juce::TextEditor* name = nullptr;
    };

    struct RowsPageTest : public ::testing::Test
    {
        RowsPageTest() { services.open (buildEnvironment()); }

        juce::Array<ParameterInformation*> targets (std::initializer_list<int> boxes) { return services.targets (boxes); }

        Services services;
    };
}

TEST_F (RowsPageTest, ControlsShowWhereTheTargetsAgreeAndWriteEveryTargetInOneStep)
{
    services.setValue (0, 0, 64);
    services.setValue (2, 0, 64);
    services.setValue (0, 1, 2);
    services.setValue (2, 1, 3);

    Page page (targets ({ 0, 2 }));
    EXPECT_EQ ((int) page.slider->getValue(), 64);
    // Box 0 holds 2 and box 2 holds 3, so the combo selects nothing.
    EXPECT_EQ (page.combo->getSelectedItemIndex(), -1) << "the targets disagree on parameter 1";

    page.slider->setValue (100, juce::sendNotificationSync);
    EXPECT_EQ (services.value (0, 0), 100);
    EXPECT_EQ (services.value (2, 0), 100);
    EXPECT_EQ (services.value (1, 0), 20) << "not a target";
    // One action per target, both inside the current transaction.
    EXPECT_EQ (services.undoManager.getNumActionsInCurrentTransaction(), 2);

    page.combo->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (services.value (0, 1), 1);
    EXPECT_EQ (services.value (2, 1), 1);

    page.toggle->setToggleState (true, juce::sendNotificationSync);
    // Parameter 1 is already 1 from the combo, so turning the toggle on leaves it at 1; off writes
    // 0 to both targets.
    EXPECT_EQ (services.value (0, 1), 1);
    page.toggle->setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (services.value (0, 1), 0);
    EXPECT_EQ (services.value (2, 1), 0);

    // Loading puts the data back without writing anything.
    services.setValue (0, 0, 5);
    services.setValue (2, 0, 5);
    const auto steps = services.undoManager.getNumberOfUnitsTakenUpByStoredCommands();
    page.refreshFromData (Message4Param (MessageType::documentChanged));
    EXPECT_EQ ((int) page.slider->getValue(), 5);
    // Loading only updates controls, so the stored undo units do not grow.
    EXPECT_EQ (services.undoManager.getNumberOfUnitsTakenUpByStoredCommands(), steps);

    page.resized();
    EXPECT_EQ (page.slider->getBounds(), juce::Rectangle<int> (60, 30, 100, 20));
    // Rows keep the order they were added; row 1 is the slider on parameter 0.
    EXPECT_EQ (page.getRows().size(), 4u);
    EXPECT_EQ (page.getRows()[1].parameterId, 0);
}

TEST_F (RowsPageTest, ARowIsEnabledWhileEveryTargetSaysSoUnlessItHasItsOwnRule)
{
    // Parameter 1 means nothing on a button.
    Page knobs (targets ({ 0, 1 }));
    // Boxes 0 and 1 both have parameter 1, so its rows are enabled.
    EXPECT_TRUE (knobs.combo->isEnabled());
    EXPECT_TRUE (knobs.toggle->isEnabled());

    Page mixed (targets ({ 0, 3 }));
    // Box 3 is a button, so both parameter 1 rows turn off while the slider on parameter 0 stays
    // on.
    EXPECT_FALSE (mixed.combo->isEnabled());
    EXPECT_FALSE (mixed.toggle->isEnabled());
    EXPECT_TRUE (mixed.slider->isEnabled());

    bool allowed = false;
    // A row's own rule replaces the per-target check and is read again on each load.
    knobs.setEnableRule (*knobs.slider, [&allowed] { return allowed; });
    knobs.load();
    EXPECT_FALSE (knobs.slider->isEnabled());
    allowed = true;
    knobs.load();
    EXPECT_TRUE (knobs.slider->isEnabled());
    EXPECT_TRUE (knobs.isEnabledForEveryTarget (1));
    EXPECT_FALSE (mixed.isEnabledForEveryTarget (1));
}

TEST_F (RowsPageTest, AValueTextCanShowOnlyWhileTheTargetsAgree)
{
    services.setValue (0, 0, 1);
    services.setValue (1, 0, 2);
    Page page (targets ({ 0, 1 }));
    // Value text shows by default even while the targets disagree (1 and 2).
    EXPECT_TRUE (page.slider->isValueTextVisible());

    page.showValueTextOnlyWhenSame (*page.slider);
    page.load();
    // Now hidden until a later load finds the targets agree.
    EXPECT_FALSE (page.slider->isValueTextVisible());

    services.setValue (1, 0, 1);
    page.load();
    EXPECT_TRUE (page.slider->isValueTextVisible());
}

TEST_F (RowsPageTest, TheNameEditorRenamesTheSceneAsOneStep)
{
    // The test model with a scene name.
    DeviceEnvironment::ModelObjects parts;
    parts.dataCenter = std::make_unique<Center> (false);
    parts.sceneDataAccessor = std::make_unique<NamedAccessor>();
    parts.guiController = std::make_unique<Gui>();
    services.open (std::make_unique<DeviceEnvironment> (DeviceId (modelId, true, 0, "In", 0, "Out", 1, 0, 0), std::move (parts)));
    // The environment owns the accessor; the cast is only to reach its names map.
    auto& accessor = static_cast<NamedAccessor&> (*services.environment->getSceneDataAccessor());
    accessor.setName (services.scene(), "Old");

    Page page (targets ({ 0 }));
    EXPECT_EQ (page.name->getText(), "Old");

    // The editor tells of its change through the message loop.
    page.name->setText ("New", true);
    EXPECT_TRUE (test_support::pumpUntil ([&] { return accessor.getName (services.scene()) == "New"; }));
    EXPECT_EQ (services.undoManager.getUndoDescription(), juce::String (LabelledRowsEditPage::renameTransactionName));
    // The rename was one undo step, so a single undo brings back the old name.
    ASSERT_TRUE (services.undoManager.undo());
    EXPECT_EQ (accessor.getName (services.scene()), "Old");

    // A refresh shows the stored name.
    page.refreshFromData (Message4Param (MessageType::documentChanged));
    EXPECT_EQ (page.name->getText(), "Old");
}

TEST_F (RowsPageTest, ANameTheModelRefusesMakesNoStepAndShowsTheKeptName)
{
    /** A one-letter name in the scene's last byte; anything else is refused. */
    class OneLetter : public Accessor
    {
    public:
        // The name is the single character in the scene's last byte.
        juce::String getName (const Data& data) const override { return juce::String::charToString ((juce::juce_wchar) data.getData()[sceneSize - 1]); }

        void setName (Data& data, const juce::String& name) const override
        {
            // Anything but one letter is ignored without notice, so the stored name stays as it
            // was.
            if (name.length() == 1 && juce::CharacterFunctions::isLetter (name[0]))
                data.getData()[sceneSize - 1] = (juce::uint8) name[0];
        }
    };

    DeviceEnvironment::ModelObjects parts;
    parts.dataCenter = std::make_unique<Center> (false);
    parts.sceneDataAccessor = std::make_unique<OneLetter>();
    parts.guiController = std::make_unique<Gui>();
    services.open (std::make_unique<DeviceEnvironment> (DeviceId (modelId, true, 0, "In", 0, "Out", 1, 0, 0), std::move (parts)));
    auto& accessor = *services.environment->getSceneDataAccessor();
    accessor.setName (services.scene(), "O");
    auto* document = services.environment->getDataCenter();

    Page page (targets ({ 0 }));
    page.name->setText ("Longer", true);
    test_support::deliverPosted();
    EXPECT_EQ (accessor.getName (services.scene()), "O");
    // The refused name leaves the stored "O", and the editor is set back to it, with no undo step
    // and no modified document.
    EXPECT_EQ (page.name->getText(), "O");
    EXPECT_FALSE (services.undoManager.canUndo());
    EXPECT_FALSE (document->isModified());

    // The same name again stores nothing new either.
    page.name->setText ("O", true);
    test_support::deliverPosted();
    EXPECT_FALSE (services.undoManager.canUndo());

    page.name->setText ("A", true);
    EXPECT_TRUE (test_support::pumpUntil ([&] { return accessor.getName (services.scene()) == "A"; }));
    EXPECT_TRUE (services.undoManager.canUndo());
    EXPECT_TRUE (document->isModified());
}
