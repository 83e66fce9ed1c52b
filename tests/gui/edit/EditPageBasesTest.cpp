/*
 * Tests the edit-page bases: ParameterEditComponent reading and writing one scene parameter across
 * several target boxes, and the two global bases that write global data directly with no undo
 * step. Each test opens an environment through the Services fixture, sets per-box values, builds a
 * page over chosen boxes and checks the data, the undo manager and the refreshes. Small subclasses
 * count refreshFromData calls and record the types handed to handleOtherMessage. Refresh counts
 * are read only after test_support::deliverPosted has handed on the posted messages.
 */
#include "gui/panel/fixture/PanelTestModel.h"

#include "gui/edit/GlobalEditComponent.h"
#include "gui/edit/GlobalParameterEditComponent.h"
#include "gui/edit/ParameterEditComponent.h"
#include "gui/widgets/WheelSupportedComboBox.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace panel_test;

namespace
{
    /** Counts what the bases hand on to a page. */
    struct Counts
    {
        int refreshes = 0;
        // Message types in the order the page received them, so the test can check both which
        // messages arrived and their order.
        std::vector<int> otherTypes;

        void other (const Message4Param& m) { otherTypes.push_back (m.type); }
    };

    /** A page with one combo box editing parameter 1, as the model pages do. */
    class ComboPage : public ParameterEditComponent,
                      private juce::ComboBox::Listener
    {
    public:
        // The constructor refreshes once itself so the combo shows the data at once; that refresh
        // is counted, which is why tests take a starting count.
        explicit ComboPage (const juce::Array<ParameterInformation*>& t) : ParameterEditComponent (t)
        {
            // Item ids start at 1, so item index 0..3 equals the parameter value it stands for.
            combo.addItemList ({ "a", "b", "c", "d" }, 1);
            combo.addListener (this);
            addAndMakeVisible (combo);
            refreshFromData (Message4Param (MessageType::documentChanged));
        }

        void refreshFromData (const Message4Param&) override
        {
            ++counts.refreshes;
            // When the targets disagree the combo keeps whatever it showed; dontSendNotification
            // keeps the display update from calling comboBoxChanged and writing back an undo step.
            if (isParameterSame (1))
                combo.setSelectedItemIndex (getParameter (1), juce::dontSendNotification);
        }

        bool handleOtherMessage (const Message4Param& m) override
        {
            counts.other (m);
            return false;
        }

        WheelSupportedComboBox combo { "Combo" };
        Counts counts;

    private:
        void comboBoxChanged (juce::ComboBox*) override
        {
            // A JUCE combo reports -1 with nothing selected, so clearing the selection writes
            // nothing.
            if (const auto index = combo.getSelectedItemIndex(); index >= 0)
                setParameter (1, index);
        }
    };

    class SimpleGlobalPage : public GlobalEditComponent
    {
    public:
        void refreshFromData (const Message4Param&) override { ++counts.refreshes; }
        bool handleOtherMessage (const Message4Param& m) override
        {
            counts.other (m);
            return false;
        }
        Counts counts;
    };

    // Overrides no handleOtherMessage, so only its refreshes are counted.
    class GlobalControllerPage : public GlobalParameterEditComponent
    {
    public:
        explicit GlobalControllerPage (ParameterInformation* t) : GlobalParameterEditComponent (t) {}
        void refreshFromData (const Message4Param&) override { ++counts.refreshes; }
        Counts counts;
    };

    struct EditFixture : public ::testing::Test
    {
        // Turns box numbers into the ParameterInformation pointers that a page edits.
        juce::Array<ParameterInformation*> targets (std::initializer_list<int> boxes) { return services.targets (boxes); }

        Services services;
    };
}

TEST_F (EditFixture, PageReadsTheFirstTargetAndTellsWhetherTargetsAgree)
{
    services.open (buildEnvironment());
    services.setValue (0, 0, 10);
    services.setValue (1, 0, 20);
    services.setValue (2, 0, 10);

    struct Case
    {
        std::initializer_list<int> boxes;
        int value;
        bool same;
    };
    // getParameter gives the first box's value and isParameterSame checks every box; e.g. {0, 2,
    // 1} reads 10 from box 0 but box 1 holds 20, so not same. An empty list reads 0 and counts as
    // same.
    const Case cases[] = {
        { { 0, 1 }, 10, false },
        { { 1, 0 }, 20, false },
        { { 0, 2 }, 10, true },
        { { 0, 2, 1 }, 10, false },
        { { 2 }, 10, true },
        { {}, 0, true },
    };

    for (const auto& c : cases)
    {
        ParameterEditComponent page (targets (c.boxes));
        EXPECT_EQ (page.getParameter (0), c.value);
        EXPECT_EQ (page.isParameterSame (0), c.same);
    }

    // The current scene is the one read.
    services.setValue (1, 0, 10, 1);
    services.environment->setCurrentScene (1);
    // In scene 1 box 0 holds 10 and box 1 was just set to 10, so they agree although their scene 0
    // values (10 and 20) differ.
    ParameterEditComponent page (targets ({ 0, 1 }));
    EXPECT_TRUE (page.isParameterSame (0));
}

TEST_F (EditFixture, SetParameterWritesEveryTargetAsOneUndoStep)
{
    services.open (buildEnvironment());
    services.environment->setCurrentScene (1);
    ParameterEditComponent page (targets ({ 0, 1, 2 }));

    page.setParameter (0, 77);
    // All three boxes get 77 in the current scene, 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (services.value (i, 0, 1), 77) << i;
    EXPECT_EQ (services.value (0, 0, 0), 10); // other scenes untouched
    EXPECT_TRUE (services.data().isModified());

    // One undo step for three writes; undoing it restores 10, 20 and 30 and clears the modified
    // flag.
    EXPECT_EQ (services.undoManager.getUndoDescriptions(), juce::StringArray ({ "SetParameterByEditPage" }));
    services.undoManager.undo();
    EXPECT_EQ (services.value (0, 0, 1), 10);
    EXPECT_EQ (services.value (1, 0, 1), 20);
    EXPECT_EQ (services.value (2, 0, 1), 30);
    EXPECT_FALSE (services.data().isModified());
}

TEST_F (EditFixture, ComboChangeOnAPageOfTwoControllersIsOneTransaction)
{
    services.open (buildEnvironment());
    services.setValue (0, 1, 2);
    services.setValue (1, 1, 2);
    ComboPage page (targets ({ 0, 1 }));
    // Both boxes hold 2, so the constructor's refresh selects index 2.
    EXPECT_EQ (page.combo.getSelectedItemIndex(), 2);

    // A synchronous notification runs comboBoxChanged at once, and its single setParameter covers
    // both targets, leaving one undo step.
    page.combo.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (services.value (0, 1), 3);
    EXPECT_EQ (services.value (1, 1), 3);
    EXPECT_EQ (services.undoManager.getUndoDescriptions().size(), 1);

    services.undoManager.undo();
    EXPECT_EQ (services.value (0, 1), 2);
    EXPECT_EQ (services.value (1, 1), 2);
}

TEST_F (EditFixture, PagesRefreshOnMessageOneAndPassOtherMessagesOn)
{
    services.open (buildEnvironment());
    services.setValue (0, 1, 1);
    services.setValue (1, 1, 2);
    ComboPage page (targets ({ 0, 1 }));
    // Selecting index 0 silently lets the next check see that a disagreeing refresh leaves the
    // combo alone.
    page.combo.setSelectedItemIndex (0, juce::dontSendNotification);
    const auto refreshesAtStart = page.counts.refreshes;

    // Targets disagree: the control keeps what it showed.
    ::postMessage (new Message4Param (MessageType::documentChanged));
    test_support::deliverPosted();
    EXPECT_EQ (page.counts.refreshes, refreshesAtStart + 1);
    EXPECT_EQ (page.combo.getSelectedItemIndex(), 0);

    // Now they agree: the refresh shows their value without writing anything.
    services.setValue (0, 1, 2);
    ::postMessage (new Message4Param (MessageType::documentChanged));
    test_support::deliverPosted();
    EXPECT_EQ (page.combo.getSelectedItemIndex(), 2);
    EXPECT_FALSE (services.undoManager.canUndo());

    ::postMessage (new Message4Param (MessageType::selectionChanged));
    ::postMessage (new Message4Param (MessageType::clearSelection));
    test_support::deliverPosted();
    // Still two more than at start, from the two documentChanged messages; the selection messages
    // go to handleOtherMessage in posting order.
    EXPECT_EQ (page.counts.refreshes, refreshesAtStart + 2);
    EXPECT_EQ (page.counts.otherTypes, std::vector<int> ({ MessageType::selectionChanged, MessageType::clearSelection }));
}

TEST_F (EditFixture, PagesListenExactlyForTheirLifetime)
{
    auto* engine = MessageEngine::peek();
    ASSERT_NE (engine, nullptr);
    // Counts other listeners so the check does not depend on what else is registered.
    const auto before = engine->getNumListeners();
    {
        ParameterEditComponent page ({});
        SimpleGlobalPage global;
        // A null target is accepted for construction.
        GlobalControllerPage controllerPage (nullptr);
        EXPECT_EQ (engine->getNumListeners(), before + 3);
        // The parameter bases want keyboard focus, the plain global base does not.
        EXPECT_TRUE (page.getWantsKeyboardFocus());
        EXPECT_FALSE (global.getWantsKeyboardFocus());
        EXPECT_TRUE (controllerPage.getWantsKeyboardFocus());
    }
    EXPECT_EQ (engine->getNumListeners(), before);
}

TEST_F (EditFixture, WithoutEnvironmentReadsAreNeutralAndWritesDoNothing)
{
    // No environment is opened in this test, so every base has no data to read or write.
    ParameterInformation knob (knobEdit, knobType, 0);
    ParameterEditComponent page ({ &knob, &knob });
    SimpleGlobalPage global;
    GlobalControllerPage controllerPage (&knob);

    // With no data, reads give 0 and isParameterSame reports agreement.
    EXPECT_EQ (page.getParameter (0), 0);
    EXPECT_TRUE (page.isParameterSame (0));
    page.setParameter (0, 5);
    EXPECT_FALSE (services.undoManager.canUndo());

    EXPECT_EQ (global.getGlobalValue (0), 0);
    global.setGlobalValue (0, 5);
    EXPECT_EQ (controllerPage.getParameter (0), 0);
    EXPECT_EQ (controllerPage.getParameterOf (1, 0, 0), 0);
    controllerPage.setParameter (0, 5);
    controllerPage.setParameterOf (1, 0, 0, 5);
    EXPECT_TRUE (controllerPage.isParameterSame (0));

    // Nothing was written, so nothing is posted and no page refreshes.
    test_support::deliverPosted();
    EXPECT_EQ (global.counts.refreshes, 0); // a write that did nothing announces nothing
    EXPECT_EQ (controllerPage.counts.refreshes, 0);
}

TEST_F (EditFixture, SetParameterWithoutUndoManagerDoesNothing)
{
    services.open (buildEnvironment());
    ParameterEditComponent page (targets ({ 0 }));
    // The undo manager is put back before the assertion so a failure cannot leave it unset for
    // later code.
    setCurrentUndoManager (nullptr);
    page.setParameter (0, 99);
    setCurrentUndoManager (&services.undoManager);
    EXPECT_EQ (services.value (0, 0), 10);
}

TEST_F (EditFixture, GlobalEditIsAppliedDirectlyAndRefreshesEveryPageOnce)
{
    services.open (buildEnvironment (GlobalKind::simple));
    SimpleGlobalPage page, otherPage;
    ComboPage scenePage (targets ({ 0 }));
    const auto sceneRefreshes = scenePage.counts.refreshes;

    // Byte 2 of the simple global model starts at 3.
    EXPECT_EQ (page.getGlobalValue (2), 3);
    page.setGlobalValue (2, 42);

    EXPECT_EQ (services.data().getGlobalData()->getData()[2], 42);
    EXPECT_EQ (page.getGlobalValue (2), 42);
    // Global writes set globalModified but leave the scene document unmodified and add no undo
    // step.
    EXPECT_TRUE (services.data().globalModified);
    EXPECT_FALSE (services.data().isModified());
    EXPECT_FALSE (services.undoManager.canUndo());

    test_support::deliverPosted();
    EXPECT_EQ (page.counts.refreshes, 1);
    EXPECT_EQ (otherPage.counts.refreshes, 1);
    // One global write refreshes every live page once, scene pages included.
    EXPECT_EQ (scenePage.counts.refreshes, sceneRefreshes + 1);
}

TEST_F (EditFixture, GlobalControllerEditIsAppliedDirectlyToItsOwnOrANamedController)
{
    services.open (buildEnvironment (GlobalKind::parameter));
    ParameterInformation controller (1, 1, 0); // global controller type 1, member 0: bytes 4 and 5
    GlobalControllerPage page (&controller);
    auto* global = services.data().getGlobalData()->getData();

    // The page's own controller reads byte 5, which holds 6; the named controller (0, 1, 0) reads
    // byte 2, which holds 3.
    EXPECT_EQ (page.getParameter (1), 6);
    EXPECT_EQ (page.getParameterOf (0, 1, 0), 3);
    EXPECT_TRUE (page.isParameterSame (1));

    page.setParameter (1, 60);
    page.setParameterOf (0, 1, 0, 30);
    EXPECT_EQ (global[5], 60);
    EXPECT_EQ (global[2], 30);
    EXPECT_TRUE (services.data().globalModified);
    EXPECT_FALSE (services.undoManager.canUndo());

    test_support::deliverPosted();
    // Each of the two writes leads to one refresh of the page.
    EXPECT_EQ (page.counts.refreshes, 2);
}

TEST_F (EditFixture, GlobalPagesNeedTheirKindOfAccessor)
{
    // Each global base reads through one accessor kind; the other kind's model gives it nothing.
    services.open (buildEnvironment (GlobalKind::parameter));
    SimpleGlobalPage simplePage;
    simplePage.setGlobalValue (0, 99);
    // The simple page's write was dropped and its read gives 0.
    EXPECT_EQ (simplePage.getGlobalValue (0), 0);

    services.open (buildEnvironment (GlobalKind::simple));
    ParameterInformation controller (1, 0, 0);
    GlobalControllerPage controllerPage (&controller);
    controllerPage.setParameter (0, 99);
    EXPECT_EQ (controllerPage.getParameter (0), 0);

    // Byte 0 still holds 1 and no modified flag is set, so neither write reached the global data.
    EXPECT_EQ (services.data().getGlobalData()->getData()[0], 1);
    EXPECT_FALSE (services.data().globalModified);
}
