// The step sequencer's SCALE and GLOBAL pages worked by hand: the editor
// program under this test's X display, the device emulator program playing
// the step sequencer on a private JACK dummy server. The user chooses the
// step sequencer, which receives everything; saves that; on the SCALE page
// toggles a note with a click and raises another with the wheel; on the
// GLOBAL page turns two lists with the wheel and undoes the second; writes
// everything; saves, opens the file again and saves once more. The device
// then holds the saved data, and both files hold the same. Every step goes
// through the editor's test hook, once the editor says it can take it.
//
// With PLAVION_E2E_SCREENSHOTS naming a folder, the two pages are kept
// there as "step-sequencer-scale.png" and "step-sequencer-global.png".

#include "E2eHelpers.h"
#include "EditorSession.h"

#include "sequencer/data/Container.h"
#include "sequencer/data/GlobalParameters.h"
#include "sequencer/files/Files.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
    using Bytes = std::vector<std::uint8_t>;
    namespace data = plavion_editor::q2150::data;
    using plavion_editor::q2150::DeviceGlobalBlock;
    using plavion_editor::q2150::GlobalParameterSet;
    using plavion_editor::q2150::ScaleRecord;

    constexpr int menuBarHeight = 24, tabHeight = 30, pageTop = menuBarHeight + tabHeight;
    constexpr int gridTop = pageTop + 55; // the GLOBAL page's view of the grid
    const std::string deviceName = "Ostrel MIDI 1";

    /** What a whole-device file holds of the pages' data, read back in this
        process. */
    struct Document
    {
        std::vector<Bytes> scales;
        Bytes globals; // the editor's form: bounds and value of every id
        Bytes everything; // the scales, globals, projects and mappings

        static std::optional<Document> read (const juce::File& file)
        {
            if (data::file::readAllDataFile (file) != 0)
                return std::nullopt;

            Document d;
            for (int n = 0; n < plavion_editor::q2150::numScales; ++n)
                d.scales.emplace_back (data::getScales()[n].bytes, data::getScales()[n].bytes + ScaleRecord::size);

            const auto& set = *data::getGlobalParameters();
            d.globals.assign (set.bytes, set.bytes + GlobalParameterSet::size);

            const auto* projects = reinterpret_cast<const std::uint8_t*> (data::getProjects());
            const auto* mappings = reinterpret_cast<const std::uint8_t*> (data::getControlMappings());
            d.everything = d.globals;
            for (const auto& scale : d.scales)
                d.everything.insert (d.everything.end(), scale.begin(), scale.end());
            d.everything.insert (d.everything.end(), projects,
                                 projects + sizeof (*data::getProjects()) * plavion_editor::q2150::numProjects);
            d.everything.insert (d.everything.end(), mappings,
                                 mappings + sizeof (*data::getControlMappings()) * plavion_editor::q2150::numControlMappings);
            return d;
        }

        int value (int id) const { return globals[(size_t) (3 * id + GlobalParameterSet::valueByte)]; }

        /** The device's global block read as the editor reads it, with this
            document's bounds. */
        Bytes asReceived (const Bytes& deviceBlock) const
        {
            if (deviceBlock.size() != (size_t) DeviceGlobalBlock::size)
                return {};
            DeviceGlobalBlock block {};
            std::copy (deviceBlock.begin(), deviceBlock.end(), block.bytes);
            GlobalParameterSet set {};
            std::copy (globals.begin(), globals.end(), set.bytes);
            data::convertGlobalFromDevice (block, set);
            return { set.bytes, set.bytes + GlobalParameterSet::size };
        }
    };

    /** A picture of the editor's window as it paints itself, kept in the
        screenshot folder when one is named. */
    juce::Image grab (e2e::EditorHook& hook, const std::string& window, const juce::File& file, const char* keptAs)
    {
        if (! hook.waitUntilIdle().is ("idle") || ! hook.ask ({ "snapshot", window, file.getFullPathName().toStdString() }).is ("ok"))
            return {};
        if (const auto* folder = std::getenv ("PLAVION_E2E_SCREENSHOTS"))
            file.copyFileTo (juce::File (folder).getChildFile (keptAs));
        return juce::ImageFileFormat::loadFrom (file);
    }
}

TEST (StepSequencerPages, ScaleAndGlobalEditsByHandReachTheDeviceAndTheFiles)
{
    e2e::EditorSession session ("e2e-step-sequencer-pages");
    auto& hook = session.hook;
    const auto& scratch = session.scratch;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;
    ASSERT_TRUE (session.startDevices ({ "Q2150" }, error)) << error;
    ASSERT_TRUE (session.startEditor ({}, error)) << error;
    ASSERT_TRUE (session.logged ("Found device: Ostrel (model 0)")) << session.logs();

    // 1. The step sequencer chosen on the device select page; it receives
    // everything by itself.
    ASSERT_TRUE (session.chooseDevice()) << session.logs();
    ASSERT_TRUE (session.deviceLogged (deviceName + " <- F0 42 30 00 01 60 0E F7")) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("TELM PLAVION Editor - Untitled *")) << session.logs();

    // What was received, kept as the starting point.
    const auto received = scratch.getChildFile ("received.ostr");
    const auto saveAs = [&] (const juce::File& file) {
        return session.saveAs (file) && session.frontWindowIs ("TELM PLAVION Editor - " + file.getFileName().toStdString());
    };
    ASSERT_TRUE (saveAs (received)) << session.logs();
    std::string window = "TELM PLAVION Editor - received.ostr";

    // 2. SCALE: D toggled by a click on its name, E raised by two wheel steps.
    ASSERT_TRUE (hook.click ("SCALE")) << session.logs();
    ASSERT_TRUE (hook.click ("Note D")) << session.logs();
    ASSERT_TRUE (hook.wheel ("Note E", 2)) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("TELM PLAVION Editor - received.ostr *")) << session.logs();
    window += " *";
    const auto scaleShot = grab (hook, window, scratch.getChildFile ("scale.png"), "step-sequencer-scale.png");
    ASSERT_TRUE (scaleShot.isValid()) << session.logs();
    EXPECT_EQ (scaleShot.getPixelAt (700, 120), juce::Colour (0xff2d2d2d)) << "the title";
    EXPECT_EQ (scaleShot.getPixelAt (1200, 500), juce::Colour (0xff2d2d2d)) << "the scale list's ground";

    // 3. GLOBAL: CLOCK SOURCE (parameter 1) one item on, DISPLAY BRIGHTNESS
    // (parameter 17) one item on and back by Undo. The framework's combo
    // box takes a step per two wheel steps.
    ASSERT_TRUE (hook.click ("GLOBAL")) << session.logs();
    ASSERT_TRUE (hook.wheel ("GlobalParameter 1", 2)) << session.logs();
    const auto brightness = hook.waitFor ("GlobalParameter 17");
    ASSERT_TRUE (brightness.is ("ok")) << session.logs();
    ASSERT_TRUE (hook.wheel ("GlobalParameter 17", 2)) << session.logs();
    ASSERT_TRUE (hook.key ("ctrl+z")) << session.logs();
    ASSERT_TRUE (hook.waitFor ("GlobalParameter 17", [&] (const e2e::HookAnswer& a) { return a["selected"] == brightness["selected"]; }).is ("ok"))
        << session.logs();
    const auto globalShot = grab (hook, window, scratch.getChildFile ("global.png"), "step-sequencer-global.png");
    ASSERT_TRUE (globalShot.isValid()) << session.logs();
    EXPECT_EQ (globalShot.getPixelAt (700, gridTop + 5), juce::Colour (0xff646464)) << "the grid";

    // 4. Write All, after the warning, answered with Return.
    ASSERT_TRUE (hook.key ("ctrl+t")) << session.logs();
    ASSERT_TRUE (session.confirmWithReturn()) << "no warning before writing\n"
                                              << session.logs();
    ASSERT_TRUE (session.deviceLogged (deviceName + " <- F0 42 30 00 01 60 50 ")) << session.logs();
    ASSERT_TRUE (hook.waitUntilNoModal()) << session.logs();

    // 5. Saved, opened again and saved once more.
    const auto edited = scratch.getChildFile ("edited.ostr");
    const auto again = scratch.getChildFile ("again.ostr");
    ASSERT_TRUE (saveAs (edited)) << session.logs();
    ASSERT_TRUE (session.throughChooser ("ctrl+o", edited)) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("TELM PLAVION Editor - edited.ostr")) << session.logs();
    ASSERT_TRUE (saveAs (again)) << session.logs();

    ASSERT_TRUE (session.quit()) << session.logs();
    ASSERT_TRUE (session.device.stop());
    const auto log = session.device.readLog();

    // The edits and nothing else of the pages' data: D toggled, E up by 2,
    // CLOCK SOURCE one on, DISPLAY BRIGHTNESS as received.
    const auto before = Document::read (received);
    const auto after = Document::read (edited);
    const auto reopened = Document::read (again);
    ASSERT_TRUE (before.has_value() && after.has_value() && reopened.has_value());

    auto expectedScale = before->scales[0];
    expectedScale[(size_t) ScaleRecord::enableOffset (2)] = expectedScale[(size_t) ScaleRecord::enableOffset (2)] != 0 ? 0 : 1;
    expectedScale[(size_t) ScaleRecord::valueOffset (4)] = static_cast<std::uint8_t> (expectedScale[(size_t) ScaleRecord::valueOffset (4)] + 2);
    EXPECT_EQ (after->scales[0], expectedScale);
    for (int n = 1; n < plavion_editor::q2150::numScales; ++n)
        EXPECT_EQ (after->scales[(size_t) n], before->scales[(size_t) n]) << "scale " << n;
    EXPECT_EQ (after->value (1), juce::jmin (before->value (1) + 1, 3));
    for (int id = 0; id < GlobalParameterSet::numIds; ++id)
    {
        if (id != 1)
        {
            EXPECT_EQ (after->value (id), before->value (id)) << id << (id == 17 ? " was undone" : "");
        }
    }

    // The file opened again holds the same.
    EXPECT_EQ (reopened->everything, after->everything);

    // The device holds what was saved; an empty scale is not sent.
    for (int n = 0; n < plavion_editor::q2150::numScales; ++n)
    {
        auto kept = e2e::printedMemory (log, deviceName, "scale " + std::to_string (n));
        if (kept.empty())
            kept.assign (ScaleRecord::size, 0);
        EXPECT_EQ (kept, after->scales[(size_t) n]) << "scale " << n;
    }
    EXPECT_EQ (after->asReceived (e2e::printedMemory (log, deviceName, "global")), after->globals);
}
