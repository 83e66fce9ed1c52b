// The tabbed global-data window and the global pages' rows, as a model of the
// latest family builds them from the kit: three pages, a fourth only while
// Ctrl and Shift are held as the window is made, buttons that a message of
// the model's own disables; rows written at once, without undo.

#include "KitPages.h"

#include "FakeGlobalServices.h"

#include "gui/edit/TabbedGlobalEditComponent.h"
#include "support/ComponentSearch.h"
#include "support/MessageTypeRecorder.h"

#include <gtest/gtest.h>

namespace
{
    using namespace wireless_model;
    using test_support::getChild;

    // The model's own message type; the window re-asks its enable rule only when a message of this
    // type arrives, which the last window test checks.
    constexpr int calibrationChanged = MessageType::calibrationChanged;

    /** A page that shows nothing of its own: the window's frame is what counts. */
    std::unique_ptr<juce::Component> emptyPage (ParameterInformation* target)
    {
        // Each page is named after its target's edit type so the pages stay told apart; the target
        // is dereferenced, so it must not be null.
        auto page = std::make_unique<juce::Component> ("page " + juce::String (target->editType));
        return page;
    }

    // Each tab gives its name, its target's three numbers, a page factory and, for Calibration
    // alone, the modifier keys that must be held when the window is made.
    std::vector<TabbedGlobalEditComponent::Tab> latestFamilyTabs()
    {
        // The Ctrl, Shift and Alt case in the first test still shows Calibration, so these keys
        // need only be among those held, not match them exactly.
        const auto ctrlAndShift = juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier;
        return {
            { "Common", { 1, 0, 0 }, [] (ParameterInformation* t) -> std::unique_ptr<juce::Component> { return std::make_unique<GlobalPage> (t); } },
            { "Controller", { 3, 2, 0 }, &emptyPage },
            { "Power Management", { 5, 4, 0 }, &emptyPage },
            { "Calibration", { 1, 0, 0 }, &emptyPage, ctrlAndShift },
        };
    }

    /** Held modifier keys as the window will read them, for the test's lifetime. */
    struct HeldModifiers
    {
        explicit HeldModifiers (int flags)
        {
            // The flags are captured by value, so the reader keeps working after the constructor
            // returns, for every window built while this object lives.
            TabbedGlobalEditComponent::setModifiersNowForTesting ([flags] { return juce::ModifierKeys (flags); });
        }
        // Restoring nullptr puts the window back on the real keys; it is declared before the
        // window in each loop round, so it outlives that window.
        ~HeldModifiers() { TabbedGlobalEditComponent::setModifiersNowForTesting (nullptr); }
    };

    struct GlobalWindowTest : ::testing::Test
    {
        // Each test gets the model opened as the current environment with its own undo manager,
        // and loses it again when the test ends.
        OpenModel model;

        // All 128 global bytes, so a before-and-after comparison catches a write to any byte.
        std::vector<juce::uint8> globalBytes() { return model.bytes (model.global(), 0, globalSize); }
    };
}

TEST_F (GlobalWindowTest, ThreeTabsOrFourWhileCtrlAndShiftAreHeld)
{
    const struct
    {
        const char* held;
        int flags;
        juce::StringArray tabs;
    } cases[] {
        { "none", 0, { "Common", "Controller", "Power Management" } },
        { "Ctrl", juce::ModifierKeys::ctrlModifier, { "Common", "Controller", "Power Management" } },
        { "Shift", juce::ModifierKeys::shiftModifier, { "Common", "Controller", "Power Management" } },
        { "Ctrl and Shift",
          juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier,
          { "Common", "Controller", "Power Management", "Calibration" } },
        { "Ctrl, Shift and Alt",
          juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier,
          { "Common", "Controller", "Power Management", "Calibration" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.held);
        const HeldModifiers held (c.flags);
        // A fresh window each round, because the modifiers are read only while the window is being
        // made.
        TabbedGlobalEditComponent window (latestFamilyTabs());
        EXPECT_EQ (window.getTabs().getTabNames(), c.tabs);
        // Whatever tabs are shown, the first one starts selected.
        EXPECT_EQ (window.getTabs().getCurrentTabIndex(), 0);
    }
}

TEST_F (GlobalWindowTest, TheFrameIsLaidOutAsEveryGlobalWindowAndShowsItsTextsAsTheyStand)
{
    // A translation that would turn the frame's texts into others: the frame never asks it.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings ("\"Receive\" = \"Get\"\n\"Common\" = \"Shared\"\n", false));
    TabbedGlobalEditComponent window (latestFamilyTabs());
    // The mappings are removed right after construction so no later test sees them; "Common"
    // surviving below shows the window never asked them.
    juce::LocalisedStrings::setCurrentMappings (nullptr);

    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    EXPECT_EQ (window.getTabs().getBounds(), juce::Rectangle<int> (20, 20, 550, 300));
    EXPECT_EQ (window.getTabs().getTabBackgroundColour (0), juce::Colour (0xff2d2d2d));
    EXPECT_EQ (window.getTabs().getTabNames()[0], "Common");

    const struct
    {
        const char* text;
        int x;
    } buttons[] { { "Receive", 74 }, { "Write", 162 }, { "Open", 266 }, { "Save", 354 }, { "Close", 441 } };
    for (const auto& b : buttons)
    {
        auto& button = getChild<juce::TextButton> (window, b.text);
        EXPECT_EQ (button.getButtonText(), b.text);
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (b.x, 350, 80, 24)) << b.text;
    }

    const auto picture = window.createComponentSnapshot (window.getLocalBounds());
    // Both corners are painted in the tab background colour, while a point left of the buttons
    // shows the darker grey fill.
    EXPECT_EQ (picture.getPixelAt (0, 0), juce::Colour (0xff2d2d2d)) << "the edge";
    EXPECT_EQ (picture.getPixelAt (599, 399), juce::Colour (0xff2d2d2d));
    EXPECT_EQ (picture.getPixelAt (10, 380), juce::Colour (0xff646464)) << "the fill";
}

TEST_F (GlobalWindowTest, TheButtonsRunTheirServicesAndCloseChangesNothing)
{
    TabbedGlobalEditComponent window (latestFamilyTabs());
    // The fake records each service it is asked for by name, in order.
    model_fixture::FakeGlobalServices services;
    for (const char* button : { "Receive", "Write", "Open", "Save" })
        getChild<juce::TextButton> (window, button).triggerClick();
    // The calls are checked only after posted messages are delivered, so services run through the
    // message loop rather than inside the click.
    deliverPosted();
    EXPECT_EQ (services.calls, juce::StringArray ({ "receive", "write", "open", "save" }));

    // Both starting states of the flag, to show Close leaves it as it was instead of setting or
    // clearing it.
    for (const bool modifiedBefore : { false, true })
    {
        SCOPED_TRACE (modifiedBefore ? "modified" : "saved");
        model.document().globalModified = modifiedBefore;
        const auto before = globalBytes();

        const test_support::MessageTypeRecorder posted;
        getChild<juce::TextButton> (window, "Close").triggerClick();
        EXPECT_TRUE (test_support::pumpUntil ([&] { return posted.countOf (MessageType::closeGlobalEditor) == 1; }));
        // Delivering again after the message arrived shows Close posts exactly one, not a second
        // one later.
        deliverPosted();
        EXPECT_EQ (posted.countOf (MessageType::closeGlobalEditor), 1);
        EXPECT_EQ (globalBytes(), before);
        EXPECT_EQ (model.document().globalModified, modifiedBefore);
        // Still four calls: Close runs no service.
        EXPECT_EQ (services.calls.size(), 4);
    }
}

TEST_F (GlobalWindowTest, TheFiveButtonsFollowTheModelsRuleOnItsMessage)
{
    TabbedGlobalEditComponent window (latestFamilyTabs());
    bool calibrating = false;
    // The rule is asked again on each calibrationChanged; it returns false while calibrating,
    // which disables all five buttons.
    window.enableButtonsOn (calibrationChanged, [&calibrating] { return ! calibrating; });

    const auto buttonsEnabled = [&window] {
        std::vector<bool> states;
        for (auto* button : window.getButtons().getButtons())
            states.push_back (button->isEnabled());
        return states;
    };
    const std::vector<bool> allOn (5, true), allOff (5, false);
    EXPECT_EQ (buttonsEnabled(), allOn);

    calibrating = true;
    ::postMessage (new Message4Param (MessageType::documentChanged), nullptr);
    deliverPosted();
    EXPECT_EQ (buttonsEnabled(), allOn) << "another message leaves them";

    ::postMessage (new Message4Param (calibrationChanged), nullptr);
    EXPECT_TRUE (test_support::pumpUntil ([&] { return buttonsEnabled() == allOff; }));

    calibrating = false;
    ::postMessage (new Message4Param (calibrationChanged), nullptr);
    EXPECT_TRUE (test_support::pumpUntil ([&] { return buttonsEnabled() == allOn; }));
}

//==============================================================================
TEST_F (GlobalWindowTest, GlobalRowsShowTheGlobalDataInTheirUnits)
{
    // The same target numbers as the Common tab.
    ParameterInformation common (1, 0, 0);
    GlobalPage page (&common);

    EXPECT_EQ (getChild<juce::ComboBox> (page, "MIDIChannel").getText(), "1");
    EXPECT_EQ (getChild<juce::ComboBox> (page, "ClockSource").getText(), "Auto");
    // Stored low 0xB0, high 0x04: 0x04B0 = 1200 tenths, shown as 120.0.
    EXPECT_EQ (page.tempo->getValue(), 120.0) << "B0 04: 1200 tenths";
    EXPECT_EQ (page.sensitivitySlider->getValue(), 1.0) << "stored 0, shown from 1";
    EXPECT_EQ (page.octaveSlider->getValue(), 0.0) << "stored 64";
    EXPECT_EQ (page.deviceName->getText(), "Brasko Studio");

    // A value the box has no item for (the device's fourth clock source) shows nothing.
    model.global().getData()[clockByte] = 3;
    page.load();
    // The box holds items 0 to 2, so stored 3 selects nothing.
    EXPECT_EQ (getChild<juce::ComboBox> (page, "ClockSource").getSelectedItemIndex(), -1);
    EXPECT_EQ (getChild<juce::ComboBox> (page, "ClockSource").getText(), "");
}

TEST_F (GlobalWindowTest, GlobalRowsWriteAtOnceWithoutUndoAndMarkTheGlobalData)
{
    ParameterInformation common (1, 0, 0);
    GlobalPage page (&common);
    const auto byteAt = [this] (int offset) { return model.global().getData()[offset]; };

    // Worked values: 300.0 BPM is 3000 tenths = 0x0BB8 (low B8, high 0B); 20.0 is 200 = 0xC8;
    // 250.5 is 2505 = 0x09C9; sensitivity 3 stores 2; octave -2 stores 64 - 2 = 62 = 0x3E.
    const struct
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<int, int>> stored; ///< (byte, value)
    } cases[] {
        { "channel 10", [&] { getChild<juce::ComboBox> (page, "MIDIChannel").setSelectedItemIndex (9, juce::sendNotificationSync); }, { { channelByte, 9 } } },
        { "External-USB", [&] { getChild<juce::ComboBox> (page, "ClockSource").setSelectedItemIndex (2, juce::sendNotificationSync); }, { { clockByte, 2 } } },
        { "300.0 BPM", [&] { page.tempo->setValue (300.0, juce::sendNotificationSync); }, { { tempoLowByte, 0xb8 }, { tempoHighByte, 0x0b } } },
        { "20.0 BPM", [&] { page.tempo->setValue (20.0, juce::sendNotificationSync); }, { { tempoLowByte, 0xc8 }, { tempoHighByte, 0x00 } } },
        { "250.5 BPM", [&] { page.tempo->setValue (250.5, juce::sendNotificationSync); }, { { tempoLowByte, 0xc9 }, { tempoHighByte, 0x09 } } },
        { "sensitivity 3", [&] { page.sensitivitySlider->setValue (3.0, juce::sendNotificationSync); }, { { sensitivityByte, 2 } } },
        { "octave -2", [&] { page.octaveSlider->setValue (-2.0, juce::sendNotificationSync); }, { { octaveByte, 0x3e } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Cleared in each round so each case proves that its own write sets the flag.
        model.document().globalModified = false;
        // Made before the change so it records the documentChanged message the write posts.
        const test_support::MessageTypeRecorder posted;
        c.change();
        for (const auto& [offset, value] : c.stored)
            EXPECT_EQ (byteAt (offset), value) << "byte " << offset;
        EXPECT_TRUE (model.document().globalModified);
        EXPECT_TRUE (test_support::pumpUntil ([&] { return posted.countOf (MessageType::documentChanged) >= 1; }));
    }

    // Checked once after every case: none of the seven writes left an undo step.
    EXPECT_FALSE (model.undoManager.canUndo()) << "global values are written directly";
    EXPECT_EQ (byteAt (hiddenFlagByte), 0x5a) << "a byte no row shows is never written";
    // isModified covers the scenes only, apart from globalModified, which the cases did set.
    EXPECT_FALSE (model.document().isModified()) << "the scenes are untouched";
}
