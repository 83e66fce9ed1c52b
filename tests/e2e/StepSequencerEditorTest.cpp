// The step sequencer chosen as a user does it: the editor program under this
// test's X display, the device emulator program playing the step sequencer
// on a private JACK dummy server. The user picks it on the device select
// page; the four-tab editor opens and receives the device's data by itself;
// Edit > Preferences shows the program's preferences dialog; File > Select
// Device asks about the received data and goes back to the device select
// page. Every step goes through the editor's test hook, once the editor
// says it can take it.
//
// With PLAVION_E2E_SCREENSHOTS naming a folder, the editor's window is kept
// there as "step-sequencer-editor.png".

#include "E2eHelpers.h"
#include "EditorSession.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    constexpr int menuBarHeight = 24;

    /** A found component's width and height. */
    std::pair<int, int> sizeOf (const e2e::HookAnswer& found)
    {
        const auto bounds = found.bounds();
        return { bounds.width, bounds.height };
    }
}

TEST (StepSequencerEditor, ChosenItOpensReceivesShowsThePreferencesAndGoesBackAfterTheSaveQuestion)
{
    e2e::EditorSession session ("e2e-step-sequencer");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;
    ASSERT_TRUE (session.startDevices ({ "Q2150" }, error)) << error;
    const auto settingsFile = session.config->getChildFile ("Telm/TelmPlavionEditor/PreferencesData.xml");

    ASSERT_TRUE (session.startEditor ({}, error)) << error;
    ASSERT_TRUE (session.logged ("Found device: Ostrel (model 0)")) << session.logs();

    // 1. The device select page lists the step sequencer: its row, then OK.
    ASSERT_TRUE (session.chooseDevice()) << session.logs();

    // 2. The editor opens at its size and, with automatic receive on (the
    // default), receives everything: the data now counts as changed.
    const std::string editorTitle = "TELM PLAVION Editor - Untitled *";
    ASSERT_TRUE (session.deviceLogged ("Ostrel MIDI 1 <- F0 42 30 00 01 60 0E F7"))
        << "the chain ends with the global data\n"
        << session.logs();
    ASSERT_TRUE (session.frontWindowIs (editorTitle)) << session.logs();
    EXPECT_EQ (sizeOf (hook.find (editorTitle)), std::make_pair (1282, 702 + menuBarHeight));
    EXPECT_EQ (e2e::count (session.device.readLog(), "Ostrel MIDI 1 <- F0 42 30 00 01 60 1D "), 64) << "every project was asked for";

    // What shows: the tab strip, the PROJECT tab selected, the page below.
    const auto picture = session.scratch.getChildFile ("editor.png");
    ASSERT_TRUE (hook.ask ({ "snapshot", editorTitle, picture.getFullPathName().toStdString() }).is ("ok")) << session.logs();
    const auto shot = juce::ImageFileFormat::loadFrom (picture);
    ASSERT_TRUE (shot.isValid());
    if (const auto* folder = std::getenv ("PLAVION_E2E_SCREENSHOTS"))
        picture.copyFileTo (juce::File (folder).getChildFile ("step-sequencer-editor.png"));
    EXPECT_EQ (shot.getPixelAt (700, menuBarHeight + 15), juce::Colour (0xff2d2d2d)) << "the tab strip";
    EXPECT_EQ (shot.getPixelAt (20, menuBarHeight + 15), juce::Colour (0xff646464)) << "the selected PROJECT tab";
    EXPECT_EQ (shot.getPixelAt (160, menuBarHeight + 15), juce::Colour (0xff2d2d2d)) << "the SCALE tab";
    EXPECT_EQ (shot.getPixelAt (700, 200), juce::Colour (0xff646464)) << "the page, between the title and the device picture";

    // 3. Edit > Preferences (Ctrl+comma) opens the program's dialog; Cancel
    // writes nothing.
    ASSERT_TRUE (hook.key ("ctrl+comma")) << session.logs();
    ASSERT_EQ (hook.waitForModal(), "Preferences") << "no preferences dialog\n"
                                                   << session.logs();
    EXPECT_EQ (sizeOf (hook.find ("modal")), std::make_pair (480, 345));
    ASSERT_TRUE (hook.click ("Preferences/CancelButton")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();
    EXPECT_FALSE (settingsFile.existsAsFile());

    // 4. File > Select Device (Ctrl+D) asks about the received data; No (the
    // middle one of Yes, No, Cancel) goes back to the device select page.
    ASSERT_TRUE (hook.key ("ctrl+d")) << session.logs();
    ASSERT_EQ (hook.waitForModal(), "Confirm") << "no save question\n"
                                               << session.logs();
    ASSERT_TRUE (session.answerBox (1)) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor")) << session.logs();
    EXPECT_EQ (sizeOf (hook.find ("Telm Plavion Editor")).first, 754) << "the controllers' window with its device select page";
    EXPECT_TRUE (hook.find ("DeviceList").is ("ok"));

    // Nothing is left to lose: Quit ends the program at once.
    EXPECT_TRUE (session.quit()) << session.logs();
}
