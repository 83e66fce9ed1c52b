// The preferences dialog's content over in-process MIDI ports: what it shows
// from the stored settings, what OK and Cancel leave in them, and how it ends
// when run in the program's dialog window with the system's title bar.

#include "gui/preferences/PreferencesEditComponent.h"

#include "core/preferences/PreferencesData.h"
#include "core/resources/CVWBResource.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnWhole.h"
#include "gui/window/DialogService.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <functional>

using platform::midi::EmulatedMidiBackend;
using test_support::getChild;

namespace
{
    // Each getter looks up a child by its component name, so these strings must match the names
    // PreferencesEditComponent gives its widgets.
    juce::ComboBox& midiIn (juce::Component& c) { return getChild<juce::ComboBox> (c, "MidiInDevice"); }
    juce::ComboBox& midiOut (juce::Component& c) { return getChild<juce::ComboBox> (c, "MidiOutDevice"); }
    juce::Button& manual (juce::Component& c) { return getChild<juce::Button> (c, "MidiPortManualSetting"); }
    juce::Button& autoReceive (juce::Component& c) { return getChild<juce::Button> (c, "AutoReceive"); }
    juce::Button& warning (juce::Component& c) { return getChild<juce::Button> (c, "WarningBeforeWriting"); }
    juce::Button& okButton (juce::Component& c) { return getChild<juce::Button> (c, "OkButton"); }
    juce::Button& cancelButton (juce::Component& c) { return getChild<juce::Button> (c, "CancelButton"); }

    /** The list's item texts and ids, in item order. */
    std::vector<std::pair<juce::String, int>> itemsOf (const juce::ComboBox& list)
    {
        // Texts and ids are collected in index order, so comparing two such vectors checks the
        // order as well as each id. For example, two ports give {"Brasko MIDI 1 Out", 1}, {"Tolvin
        // MIDI 1 Out", 2}.
        std::vector<std::pair<juce::String, int>> items;
        for (int i = 0; i < list.getNumItems(); ++i)
            items.emplace_back (list.getItemText (i), list.getItemId (i));
        return items;
    }

    /** A click as the user makes it: delivered through the message loop. */
    void click (juce::Button& button)
    {
        // JUCE's triggerClick only posts the click as a message, so the button's handlers have not
        // run until deliverPosted dispatches it.
        button.triggerClick();
        test_support::deliverPosted();
    }

    // The brace order used by every test is manual, autoReceive, warning, in, out. The defaults
    // are manual off, auto-receive and warning on, and both port names empty.
    struct Settings
    {
        bool manual = false, autoReceive = true, warning = true;
        juce::String in, out;
    };

    /** Runs `step` from inside the dialog's modal loop once the content is
        on screen; ends a dialog still open after a hang's time with 99, so a
        step that fails to close it fails the test instead of hanging it. */
    class WhileShown : private juce::Timer
    {
    public:
        // The deadline is fixed once, at construction. The 20 ms timer then polls from inside the
        // dialog's modal loop, which has to be running before anything can be seen on screen.
        explicit WhileShown (std::function<void (juce::DialogWindow&, PreferencesEditComponent&)> stepToRun)
            : step (std::move (stepToRun)), deadline (juce::Time::getMillisecondCounter() + (juce::uint32) test_support::hangMilliseconds)
        {
            startTimer (20);
        }

        bool ran = false;

    private:
        void timerCallback() override
        {
            // A modal component counts only if it is a DialogWindow whose content is a
            // PreferencesEditComponent; on any other tick content stays null and nothing runs.
            auto* window = dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
            auto* content = window != nullptr ? dynamic_cast<PreferencesEditComponent*> (window->getContentComponent())
                                              : nullptr;
            // The deadline is checked before anything else, so a dialog whose content never shows
            // is still ended. The result 99 matches neither okResult nor cancelResult, so the
            // test's result check fails.
            if (juce::Time::getMillisecondCounter() > deadline)
            {
                stopTimer();
                if (window != nullptr)
                    window->exitModalState (99);
                return;
            }

            if (ran || content == nullptr || ! content->isShowing())
                return;

            // ran is set before the step runs. A tick that arrives while the step pumps messages
            // (click calls deliverPosted) then finds ran already true and returns, so the step
            // never runs twice.
            ran = true;
            step (*window, *content);
        }

        std::function<void (juce::DialogWindow&, PreferencesEditComponent&)> step;
        juce::uint32 deadline;
    };

    // The resource factory always builds an "en" resource, and preferences are backed by a file in
    // a fresh temporary folder. Each factory is set before its acquire() and cleared after its
    // release(), in the reverse order of setup.
    struct PreferencesFixture : ::testing::Test
    {
        PreferencesFixture()
        {
            CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("en"); });
            CVWBResource::acquire();
            // createTempFile yields an unused path; createDirectory turns it into the folder that
            // holds the settings file.
            folder.createDirectory();
            PreferencesData::setFactoryForTesting ([this] { return new PreferencesData (file); });
            preferences = PreferencesData::acquire();
        }

        ~PreferencesFixture() override
        {
            PreferencesData::release();
            PreferencesData::setFactoryForTesting (nullptr);
            CVWBResource::release();
            CVWBResource::setFactoryForTesting (nullptr);
            folder.deleteRecursively();
        }

        // The setters write only to the acquired PreferencesData object. Nothing reaches the file
        // unless save() is called, which only the byte test does.
        void store (const Settings& s)
        {
            preferences->setMidiPortManualSetting (s.manual);
            preferences->setEnableAutoReceive (s.autoReceive);
            preferences->setWarningBeforeWriting (s.warning);
            preferences->setMidiInPortName (s.in);
            preferences->setMidiOutPortName (s.out);
        }

        // Reads back through the getters, so this checks what storeSettings or the widgets left in
        // memory, not what is on disk.
        void expectStored (const Settings& s)
        {
            EXPECT_EQ (preferences->getMidiPortManualSetting(), s.manual);
            EXPECT_EQ (preferences->getEnableAutoReceive(), s.autoReceive);
            EXPECT_EQ (preferences->getWarningBeforeWriting(), s.warning);
            EXPECT_EQ (preferences->getMidiInPortName(), s.in);
            EXPECT_EQ (preferences->getMidiOutPortName(), s.out);
        }

        /** Two devices' ports, as the MIDI layer names them. */
        void addTwoDevices()
        {
            // Inputs are named "... Out" and outputs "... In". Each pair, in the order added,
            // becomes list items 1 and 2.
            backend->addInput ("Brasko MIDI 1 Out");
            backend->addInput ("Tolvin MIDI 1 Out");
            backend->addOutput ("Brasko MIDI 1 In");
            backend->addOutput ("Tolvin MIDI 1 In");
        }

        /** Runs the content in the program's dialog window and returns its result. */
        int runDialog (std::function<void (juce::DialogWindow&, PreferencesEditComponent&)> step)
        {
            // The script must exist before the dialog starts. runNativeTitleDialog returns only
            // once the modal loop ends, and the timer has to be ticking inside that loop.
            WhileShown script (std::move (step));
            const int result = JuceDialogService().runNativeTitleDialog (
                "Preferences", std::make_unique<PreferencesEditComponent>(), nullptr, {});
            EXPECT_TRUE (script.ran) << "the dialog never showed its content";
            return result;
        }

        // Members are built in declaration order: backend before useBackend, which takes it, and
        // folder before file, which is derived from it. The scoped backend therefore lives for the
        // whole fixture.
        std::shared_ptr<EmulatedMidiBackend> backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend useBackend { backend };
        juce::File folder = juce::File::createTempFile ("prefs-dialog");
        juce::File file = folder.getChildFile ("PreferencesData.xml");
        PreferencesData* preferences = nullptr;
    };
}

//==============================================================================
TEST_F (PreferencesFixture, TheWidgetsShowTheStoredSettings)
{
    addTwoDevices();

    struct Case
    {
        const char* what;
        Settings stored;
        std::vector<std::pair<juce::String, int>> inItems;
        juce::String inShown;
        std::vector<std::pair<juce::String, int>> outItems;
        juce::String outShown;
    };

    // Ids start at 1 and follow the order the ports were added.
    const std::vector<std::pair<juce::String, int>> bothIns { { "Brasko MIDI 1 Out", 1 }, { "Tolvin MIDI 1 Out", 2 } };
    const std::vector<std::pair<juce::String, int>> bothOuts { { "Brasko MIDI 1 In", 1 }, { "Tolvin MIDI 1 In", 2 } };
    // items is taken by value, so each call returns a copy with one more item and the base lists
    // stay untouched.
    auto plus = [] (auto items, const juce::String& text, int id) {
        items.emplace_back (text, id);
        return items;
    };

    // A stored name with no matching port is appended last, with " (Not Connected)" and the next
    // id. Three ports' worth gives id 3. In the last case "tolvin midi 1 out" differs from "Tolvin
    // MIDI 1 Out" only in case, yet it is still treated as unplugged.
    const Case cases[] = {
        { "defaults: nothing chosen, lists filled but disabled",
          { false, true, true, "", "" },
          bothIns,
          "",
          bothOuts,
          "" },
        { "present ports are selected",
          { true, false, false, "Tolvin MIDI 1 Out", "Brasko MIDI 1 In" },
          bothIns,
          "Tolvin MIDI 1 Out",
          bothOuts,
          "Brasko MIDI 1 In" },
        { "unplugged ports come last, marked, and selected",
          { true, true, false, "Sarnek MIDI 1 Out", "Sarnek MIDI 1 In" },
          plus (bothIns, "Sarnek MIDI 1 Out (Not Connected)", 3),
          "Sarnek MIDI 1 Out (Not Connected)",
          plus (bothOuts, "Sarnek MIDI 1 In (Not Connected)", 3),
          "Sarnek MIDI 1 In (Not Connected)" },
        { "names are compared exactly",
          { false, false, true, "tolvin midi 1 out", "Brasko MIDI 1 In" },
          plus (bothIns, "tolvin midi 1 out (Not Connected)", 3),
          "tolvin midi 1 out (Not Connected)",
          bothOuts,
          "Brasko MIDI 1 In" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        store (c.stored);
        // A new content is built for each case, after store, so it reads that case's settings when
        // constructed.
        PreferencesEditComponent content;

        EXPECT_EQ (content.getWidth(), PreferencesEditComponent::width);
        EXPECT_EQ (content.getHeight(), PreferencesEditComponent::height);
        EXPECT_EQ (manual (content).getToggleState(), c.stored.manual);
        EXPECT_EQ (autoReceive (content).getToggleState(), c.stored.autoReceive);
        EXPECT_EQ (warning (content).getToggleState(), c.stored.warning);

        EXPECT_EQ (itemsOf (midiIn (content)), c.inItems);
        EXPECT_EQ (midiIn (content).getText(), c.inShown);
        EXPECT_EQ (itemsOf (midiOut (content)), c.outItems);
        EXPECT_EQ (midiOut (content).getText(), c.outShown);

        // The lists follow the manual toggle: they are disabled in the default case and enabled in
        // the others.
        EXPECT_EQ (midiIn (content).isEnabled(), c.stored.manual);
        EXPECT_EQ (midiOut (content).isEnabled(), c.stored.manual);
        EXPECT_FALSE (midiIn (content).isTextEditable());
    }
}

TEST_F (PreferencesFixture, WithoutPortsTheListsOfferNoChoicesAndOkStoresEmptyNames)
{
    store ({ true, true, true, "", "" });
    PreferencesEditComponent content;

    // With no ports and empty stored names there is nothing to list, not even a "(Not Connected)"
    // item.
    EXPECT_EQ (midiIn (content).getNumItems(), 0);
    EXPECT_EQ (midiOut (content).getNumItems(), 0);
    EXPECT_EQ (midiIn (content).getTextWhenNoChoicesAvailable(), TRANS ("(no choices)"));

    // Both stored names were empty and nothing was chosen, so storeSettings writes empty names
    // back.
    content.storeSettings();
    expectStored ({ true, true, true, "", "" });
}

TEST_F (PreferencesFixture, TheManualToggleEnablesBothListsAtOnce)
{
    addTwoDevices();
    store ({ false, true, true, "", "" });
    PreferencesEditComponent content;

    // Each click is delivered, so the toggle's handler has run before the enabled state is read.
    click (manual (content));
    EXPECT_TRUE (midiIn (content).isEnabled());
    EXPECT_TRUE (midiOut (content).isEnabled());

    click (manual (content));
    EXPECT_FALSE (midiIn (content).isEnabled());
    EXPECT_FALSE (midiOut (content).isEnabled());
    // Toggling twice changes the widgets only: without storeSettings the stored settings keep
    // their values.
    expectStored ({ false, true, true, "", "" });
}

TEST_F (PreferencesFixture, OkStoresEveryWidgetAtOnceEvenFromDisabledLists)
{
    addTwoDevices();
    store ({ false, true, true, "Brasko MIDI 1 Out", "" });
    PreferencesEditComponent content;

    // The lists are disabled while the ports are not set by hand, but what
    // they show is still what OK keeps.
    midiOut (content).setSelectedItemIndex (1);
    // Clicking autoReceive is delivered like a user click, yet nothing is stored before
    // storeSettings.
    click (autoReceive (content));
    expectStored ({ false, true, true, "Brasko MIDI 1 Out", "" });

    content.storeSettings();
    // One storeSettings call writes every widget: the flipped auto-receive and the out list's
    // index 1, "Tolvin MIDI 1 In".
    expectStored ({ false, false, true, "Brasko MIDI 1 Out", "Tolvin MIDI 1 In" });
}

TEST_F (PreferencesFixture, AnUnpluggedPortSurvivesOkAndCanBeReplaced)
{
    addTwoDevices();
    store ({ true, true, true, "Gone Out", "Gone In" });

    {
        PreferencesEditComponent content;
        // An unplugged port's item shows the name with " (Not Connected)", but storeSettings
        // writes the bare stored name back.
        content.storeSettings();
        expectStored ({ true, true, true, "Gone Out", "Gone In" });
    }

    PreferencesEditComponent content;
    // Index 0 is the first connected input. Choosing it replaces the missing name, while the out
    // list keeps "Gone In".
    midiIn (content).setSelectedItemIndex (0);
    content.storeSettings();
    expectStored ({ true, true, true, "Brasko MIDI 1 Out", "Gone In" });
}

TEST_F (PreferencesFixture, APortWithoutANameShiftsNoOtherPort)
{
    // The middle ports' names cannot be read: they get no item, and the
    // ports after them must keep their own names behind their items.
    backend->addInput ("Brasko MIDI 1 Out");
    // The unreadable input is the second port, so the first readable port after it keeps id 3, its
    // position plus one, rather than 2.
    backend->setInputNameReadable (backend->addInput ("Unreadable"), false);
    backend->addInput ("Tolvin MIDI 1 Out");
    backend->addOutput ("Brasko MIDI 1 In");
    backend->setOutputNameReadable (backend->addOutput ("Unreadable"), false);
    backend->addOutput ("Tolvin MIDI 1 In");
    store ({ true, true, true, "Tolvin MIDI 1 Out", "Gone In" });

    {
        PreferencesEditComponent content;
        // Ids follow port positions: 1 and 3, with 2 left unused for the unreadable port.
        const std::vector<std::pair<juce::String, int>> ins { { "Brasko MIDI 1 Out", 1 }, { "Tolvin MIDI 1 Out", 3 } };
        EXPECT_EQ (itemsOf (midiIn (content)), ins);
        EXPECT_EQ (midiIn (content).getText(), "Tolvin MIDI 1 Out");
        // The missing "Gone In" gets id 4, one past the three ports, including the unreadable one.
        const std::vector<std::pair<juce::String, int>> outs { { "Brasko MIDI 1 In", 1 },
                                                               { "Tolvin MIDI 1 In", 3 },
                                                               { "Gone In (Not Connected)", 4 } };
        EXPECT_EQ (itemsOf (midiOut (content)), outs);
        EXPECT_EQ (midiOut (content).getText(), "Gone In (Not Connected)");

        // Unchanged lists store the very names they were filled from.
        content.storeSettings();
        expectStored ({ true, true, true, "Tolvin MIDI 1 Out", "Gone In" });

        // Index 1 is the second item, "Tolvin MIDI 1 In", whose id is 3.
        midiOut (content).setSelectedItemIndex (1);
        content.storeSettings();
        expectStored ({ true, true, true, "Tolvin MIDI 1 Out", "Tolvin MIDI 1 In" });
    }

    // Reopened, the stored port is the one selected.
    PreferencesEditComponent content;
    EXPECT_EQ (midiOut (content).getText(), "Tolvin MIDI 1 In");
    // "Tolvin MIDI 1 In" is now a present port, so no "(Not Connected)" item is added and the list
    // holds only the two readable outputs.
    EXPECT_EQ (midiOut (content).getNumItems(), 2);
}

// A client may name its ports with bytes that are no UTF-8. The lists show
// a visible mark for them and keep the letters around it; a port chosen by
// hand goes into the settings file as that text and, read back, is the
// system's port of those bytes again.
TEST_F (PreferencesFixture, PortNamesOfBytesThatAreNoUtf8ShowMarksAndAreFoundAgainFromTheFile)
{
    // The drawn-text checks below paint the lists with this look and feel. The default is reset to
    // nullptr after the loop.
    ParameterLookAndFeel programLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&programLook);
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        // Each case gets a fresh backend, installed only for this iteration's scope, so the
        // previous case's ports are gone.
        backend = std::make_shared<EmulatedMidiBackend>();
        platform::midi::ScopedBackend use (backend);
        backend->addInput ("Brasko MIDI 1 Out");
        backend->addInput (c.bytes + " Out");
        backend->addOutput (c.bytes + " In");
        // The text the lists should show is derived from the case's shown form, with the same "
        // Out" and " In" suffixes the ports were given.
        const auto in = test_support::textOf (c.shown) + " Out";
        const auto out = test_support::textOf (c.shown) + " In";
        store ({ true, true, true, "", "" });

        {
            PreferencesEditComponent content;
            const std::vector<std::pair<juce::String, int>> ins { { "Brasko MIDI 1 Out", 1 }, { in, 2 } };
            EXPECT_EQ (itemsOf (midiIn (content)), ins);
            // dontSendNotification changes the selection without firing the lists' change
            // callbacks.
            midiIn (content).setSelectedItemIndex (1, juce::dontSendNotification);
            midiOut (content).setSelectedItemIndex (0, juce::dontSendNotification);
            EXPECT_EQ (midiIn (content).getText(), in);
            drawn_faces::expectDrawnWhole (midiIn (content), in, "MIDI IN list");
            drawn_faces::expectDrawnWhole (midiOut (content), out, "MIDI OUT list");
            content.storeSettings();
        }

        // save then load makes the comparison run on what came back from the file, not on the
        // in-memory values.
        ASSERT_TRUE (preferences->save());
        preferences->load();
        expectStored ({ true, true, true, in, out });

        PreferencesEditComponent reopened;
        // The name read back from the file must resolve to the real port, id 2, rather than to an
        // added "(Not Connected)" item.
        EXPECT_EQ (midiIn (reopened).getSelectedId(), 2) << "the stored port is the system's, connected";
        EXPECT_EQ (midiOut (reopened).getSelectedId(), 1);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

//==============================================================================
TEST_F (PreferencesFixture, InItsDialogOkStoresAndEndsWithOk)
{
    addTwoDevices();
    store ({ false, true, true, "", "" });

    // The step checks the window's frame, then enables manual ports, picks the second entry in
    // each list and presses OK.
    const int result = runDialog ([] (juce::DialogWindow& window, PreferencesEditComponent& content) {
        EXPECT_TRUE (window.isUsingNativeTitleBar());
        EXPECT_FALSE (window.isResizable());
        EXPECT_EQ (window.getName(), "Preferences");
        EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 480, 345)) << "the content keeps its size";

        click (manual (content));
        midiIn (content).setSelectedItemIndex (1);
        midiOut (content).setSelectedItemIndex (1);
        // There is no deliverPosted here: the dialog's own modal loop delivers this click and ends
        // with the OK result.
        okButton (content).triggerClick();
    });

    EXPECT_EQ (result, PreferencesEditComponent::okResult);
    expectStored ({ true, true, true, "Tolvin MIDI 1 Out", "Tolvin MIDI 1 In" });
    // OK changed the settings in memory only; nothing saves them, so the settings file was never
    // created.
    EXPECT_FALSE (file.existsAsFile()) << "the content itself writes nothing";
}

TEST_F (PreferencesFixture, InItsDialogCancelAndTheWindowsCloseStoreNothing)
{
    addTwoDevices();
    const Settings before { true, true, false, "Brasko MIDI 1 Out", "Gone In" };

    // Everything changed, then left by the Cancel button or by the window's
    // own close (the title bar, or the window manager's close request).
    const std::pair<const char*, std::function<void (juce::DialogWindow&, PreferencesEditComponent&)>> ways[] = {
        { "Cancel", [] (juce::DialogWindow&, PreferencesEditComponent& content) { cancelButton (content).triggerClick(); } },
        { "title bar", [] (juce::DialogWindow& window, PreferencesEditComponent&) { window.userTriedToCloseWindow(); } },
    };

    for (const auto& [way, leave] : ways)
    {
        SCOPED_TRACE (way);
        store (before);
        // C++17 lambdas cannot capture a structured binding directly, so leave is copied into an
        // init-capture.
        const int result = runDialog ([leave = leave] (juce::DialogWindow& window, PreferencesEditComponent& content) {
            click (manual (content));
            click (autoReceive (content));
            click (warning (content));
            midiIn (content).setSelectedItemIndex (1);
            midiOut (content).setSelectedItemIndex (0);
            // Posted clicks and changes are delivered before leaving, so Cancel and close are
            // tested against widgets that really did change.
            test_support::deliverPosted();
            leave (window, content);
        });

        EXPECT_EQ (result, PreferencesEditComponent::cancelResult);
        // A result of 99 from the deadline, or okResult, would both fail here.
        EXPECT_NE (result, PreferencesEditComponent::okResult);
        expectStored (before);
    }
}
