// The first road a user takes with a controller, walked inside one process
// for each built model: the booted core and its real main window, MIDI
// through the emulated backend to an emulated device on ports named as the
// device program names them. Boxes and file choosers are scripted; the
// communication dialog runs for real in its own modal window.

#include "app/Application.h"
#include "app/Host.h"
#include "app/MasterGuiManager.h"
#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/data/Data.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/DeviceId.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/ModelInformation.h"
#include "gui/connection/ConnectionDialog.h"
#include "gui/deviceselect/DeviceSelectComponent.h"
#include "gui/edit/GlobalEditComponent.h"
#include "gui/edit/TabbedGlobalEditComponent.h"
#include "gui/main/CommandIds.h"
#include "gui/main/MainComponent.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/window/DialogService.h"
#include "models/ModelSupports.h"
#include "platform/midi/EmulatedMidiBackend.h"
#include "support/ComponentSearch.h"
#include "support/FileBytes.h"
#include "support/MessageLoop.h"

#include "ChunkedFile.h"
#include "ControllerFrames.h"
#include "ControllerMemory.h"
#include "FactoryImages.h"
#include "InProcessDevice.h"
#include "ModelFacts.h"
#include "SevenBitPacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace
{
    using test_support::findChild;

    using Bytes = std::vector<std::uint8_t>;

    constexpr int longWait = 30000;

    /** One model's road, its bytes typed out by hand (never taken from the
        program); the model's facts come from the facts table. */
    struct RoadCase
    {
        const char* code;
        const char* deviceIn; ///< the port the editor listens on
        const char* deviceOut; ///< the port the editor sends to
        const char* versionShown; ///< of firmware 1.07
        std::vector<std::pair<std::size_t, std::uint8_t>> deviceScene; ///< bytes the device's scene 0 holds besides the factory's
        int editedBox; ///< the box clicked
        int editType; ///< the page it opens
        const char* control; ///< the slider changed on that page
        std::size_t editedByte;
        std::uint8_t deviceValue; ///< what the device holds there
        std::uint8_t factoryValue; ///< what a new document holds there
        std::uint8_t newValue;
        Bytes sceneDumpRequest;
        Bytes writeToScene0;
        const char* writeCommandName;
        std::size_t searchRequests = 1; ///< the scan asks some devices twice
        const char* globalControl = nullptr; ///< the global page's combo changed (on any tab); null: no global page
        int globalItem = 0; ///< the item chosen there
        std::size_t globalByte = 0; ///< the byte it writes

        // From the model's facts (withFacts).
        int modelId = -1;
        int familyId = 0;
        int numScenes = 0;
        std::size_t sceneSize = 0;
        const char* setExtension = "";
        const char* setChunk = "";
        const char* sceneChunk = "";
        Bytes sceneDumpHead {};
        std::size_t sceneDumpSize = 0;
        std::uint8_t exportSubId = 0; ///< sub byte of the exported dump
        std::size_t globalSize = 0; ///< 0: no global data
        bool exportsGlobalDump = true;
        int generation = 1; ///< of the model's SysEx frames
    };

    RoadCase withFacts (RoadCase road)
    {
        // A row whose model has no facts keeps its defaults: the table is
        // made before any test runs, and the test of that row says so.
        const auto* found = model_fixture::findModelFacts (road.code);
        if (found == nullptr)
            return road;

        const auto& facts = *found;
        road.modelId = facts.modelId;
        road.familyId = facts.familyId;
        road.numScenes = facts.numScenes;
        road.sceneSize = (std::size_t) facts.sceneSize;
        road.setExtension = facts.sceneSet.extension.c_str();
        road.setChunk = facts.sceneSet.chunk.c_str();
        road.sceneChunk = facts.sceneData.chunk.c_str();
        road.sceneDumpHead = facts.sceneDump.head;
        road.sceneDumpSize = facts.sceneDump.size;
        road.exportSubId = facts.sceneDump.head.at (6);
        road.globalSize = (std::size_t) facts.globalSize;
        road.exportsGlobalDump = facts.exportsGlobalDump;
        road.generation = facts.generation;
        return road;
    }

    /** The dump the device itself sends of `image` on channel 1, in the
        frame of the model's generation. */
    std::vector<std::uint8_t> devicesDump (const RoadCase& road, std::uint8_t function, const std::vector<std::uint8_t>& image)
    {
        if (road.generation == 2)
            return emulator::makeSecondGenerationFrame (0, road.familyId, function, emulator::packSevenBit (image));
        return emulator::makeFirstGenerationFrame (0, road.familyId, road.exportSubId, emulator::FrameMarker::dump, function,
                                                   emulator::packSevenBit (image));
    }

    // clang-format off
    const std::vector<RoadCase> roads = [] {
    std::vector<RoadCase> rows {
        {
            "Q2010", "Brasko MIDI 1 Out", "Brasko MIDI 1 In", "7",
            // Global channel 4, transpose +6, key 0 sends CC 50, and a byte
            // outside every parameter.
            { { 0, 3 }, { 8, 70 }, { 25, 50 }, { 240, 0x5a } },
            // Key 5 (the F of the lower octave): its block starts at 24 + 8 * 5
            // and its CC number, factory 14 + 5, is the block's second byte.
            3 + 5, 3, "CcNumber", 65, 19, 19, 100,
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Data",
        },
        {
            "Q2020", "Tolvin MIDI 1 Out", "Tolvin MIDI 1 In", "7",
            // A scene name, the Y axis on CC 74, pad 4's first number 50, and
            // a byte outside every parameter.
            { { 0, 'K' }, { 1, 'i' }, { 2, 't' }, { 21, 74 }, { 82, 50 }, { 230, 0x5a } },
            // Pad 4: the fourth trigger pad box; its block starts at 32 + 16 * 3
            // and its first number, factory note 43, is the block's third byte.
            4 + 3, 4, "CcNumber", 82, 50, 43, 60,
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Set",
            1,
            // The global MIDI channel (byte 0) to channel 10.
            "MidiChannel", 9, 0,
        },
        {
            "Q2040", "Dunmar-37/61 MIDI 1 Out", "Dunmar-37/61 MIDI 1 In", "1.07",
            // Channel 4, transpose +6, the wheel sends CC 50, and byte 18
            // (between the wheel's CC number and bottom value) belongs to no
            // parameter.
            { { 0, 3 }, { 8, 70 }, { 17, 50 }, { 18, 0x5a } },
            // The Mod Wheel's CC number, factory 1.
            2, 3, "CcNumber", 17, 50, 1, 100,
            // Requests and dumps carry the device's member code (0) as sub byte.
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x0a, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x0a, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Data",
            1,
        },
        {
            "Q2050", "Brasko2 MIDI 1 Out", "Brasko2 MIDI 1 In", "1.07",
            // Channel 4, transpose +6, the Sustain button sends CC 50, and a
            // byte outside every parameter.
            { { 0, 3 }, { 8, 70 }, { 25, 50 }, { 40, 0x5a } },
            // The Sustain Button (box 3) and its CC number, factory 64.
            3, 3, "CcNumber", 25, 50, 64, 100,
            // The commands take the device's member code (0) as sub byte.
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Data",
            // Ports named "Brasko2..." are asked twice by the scan.
            2,
        },
        {
            "Q2080", "Dunmar-25 MIDI 1 Out", "Dunmar-25 MIDI 1 In", "1.07",
            // Channel 4, transpose +6, the sustain button sends CC 50, and a
            // byte outside every parameter.
            { { 0, 3 }, { 8, 70 }, { 41, 50 }, { 200, 0x5a } },
            // The sustain button (box 5) opens the joystick button's page
            // (edit type 5); its CC number, factory 64, is byte 41.
            5, 5, "CcNumber", 41, 50, 64, 100,
            // Requests and dumps carry the device's member code (0) as sub byte.
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x0b, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x0b, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Data",
            1,
        },
        {
            "Q2070", "Sarnek2 MIDI 1 Out", "Sarnek2 MIDI 1 In", "1.07",
            // Scene channel 4, group 1's knob sends CC 50, and a reserved byte.
            { { 0, 3 }, { 12, 50 }, { 330, 0x5a } },
            // Group 1's knob (box 9) on the knob/slider page; its CC number,
            // factory 16, is byte 3 + 9.
            9, 3, "CcNumber", 12, 50, 16, 100,
            // Every command first asks for the mode (the device answers 0).
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x13, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x13, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Data",
            // Ports named "Sarnek2..." are asked twice by the scan.
            2,
        },
        {
            "Q2060", "Tolvin2 MIDI 1 Out", "Tolvin2 MIDI 1 In", "1.07",
            // Pad 1 on channel 4, pad 2 toggles, pad 4's first number 50, and
            // byte 96, which no parameter holds.
            { { 5, 3 }, { 6, 0x4a }, { 19, 50 }, { 96, 0x5a } },
            // Pad 4: box 3; its first number, factory note 43, is byte 6 * 3 + 1.
            3, 1, "CcNumber", 19, 50, 43, 60,
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x12, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x12, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Set",
            // Ports named "Tolvin2..." are asked twice by the scan (as "Tolvin" too).
            2,
            // The global MIDI channel (byte 0) to channel 10.
            "MidiChannel", 9, 0,
        },
        {
            "Q2030", "Sarnek MIDI 1 Out", "Sarnek MIDI 1 In", "7",
            // A scene name, the scene channel 4, group 3's knob on CC 50, and
            // the reserved bytes 13 and 255.
            { { 0, 'L' }, { 1, 'i' }, { 2, 'v' }, { 12, 3 }, { 68, 50 }, { 13, 0x5a }, { 255, 0x5a } },
            // Group 3's slider (box 19 + 2) opens the knob/slider page; its CC
            // number, factory 4, is byte 16 + 46 + 2.
            19 + 2, 3, "CcNumber", 64, 4, 4, 100,
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x04, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x04, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Set",
            1,
        },
        {
            "Q2090", "wexlo-25/49 MIDI 1 Out", "wexlo-25/49 MIDI 1 In", "1.07",
            // A name, the keys on channel 4, slider 1 on CC 50, and bytes 13
            // and 639, which no parameter holds.
            { { 0, 'L' }, { 1, 'e' }, { 2, 'a' }, { 3, 'd' }, { 16, 3 }, { 350, 50 }, { 13, 0x5a }, { 639, 0x5a } },
            // Slider 1 (box 47, shown under either layout) on the knob/slider
            // page; its CC number, factory 24, is byte 348 + 2.
            47, 5, "CCNumber", 350, 50, 24, 100,
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x1c, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x1c, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Set",
            1,
            // The global MIDI channel (byte 0) to channel 10.
            "MidiChannel", 9, 0,
        },
        {
            "Q2100", "Quorrin wexlo-25/49 MIDI 1 Out", "Quorrin wexlo-25/49 MIDI 1 In", "1.07",
            // The Q2090's road on the Q2100's family: a name, the keys on channel
            // 4, slider 1 on CC 50, and bytes 13 and 639, which no parameter holds.
            { { 0, 'L' }, { 1, 'e' }, { 2, 'a' }, { 3, 'd' }, { 16, 3 }, { 350, 50 }, { 13, 0x5a }, { 639, 0x5a } },
            47, 5, "CCNumber", 350, 50, 24, 100,
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x27, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x27, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Set",
            1,
            // The keys' velocity curve (byte 8) to "Curve6", on the Velocity tab.
            "KeyVelocityCurve", 5, 8,
        },
        {
            "Q2110", "Brasko Studio MIDI 1 Out", "Brasko Studio MIDI 1 In", "1.07",
            // A scene name, knob 1 on CC 50, and byte 13, which no
            // parameter holds.
            { { 0, 'L' }, { 1, 'i' }, { 2, 'v' }, { 106, 50 }, { 13, 0x5a } },
            // Knob 1 (box 11) on the knob page; its CC number, factory 20, is
            // byte 104 + 2.
            11, 5, "CCNumber", 106, 50, 20, 100,
            // Second generation on channel 1: a three-byte length, no sub id;
            // every command first asks for the mode.
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x01, 0x00, 0x00, 0x10, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x36, 0x02, 0x00, 0x00, 0x11, 0x00, 0xf7 },
            "Write Scene Set",
            1,
            // The global MIDI channel (byte 0) to channel 10, on the Common tab.
            "MIDIChannel", 9, 0,
        },
        {
            "Q2120", "Sarnek Studio MIDI 1 Out", "Sarnek Studio MIDI 1 In", "1.07",
            // A scene name, knob 1 on CC 50, and byte 13, which no
            // parameter holds.
            { { 0, 'L' }, { 1, 'i' }, { 2, 'v' }, { 18, 50 }, { 13, 0x5a } },
            // Knob 1 (box 1) on the knob page; its CC number, factory 13, is
            // byte 16 + 2.
            1, 2, "CcNumber", 18, 50, 13, 100,
            // Second generation on channel 1: a three-byte length, no sub id;
            // every command first asks for the mode.
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x37, 0x01, 0x00, 0x00, 0x10, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x37, 0x02, 0x00, 0x00, 0x11, 0x00, 0xf7 },
            "Write Scene Set",
            1,
            // The global MIDI channel (byte 0) to channel 10, on the Common tab.
            "MIDIChannel", 9, 0,
        },
        {
            "Q2130", "Dunmar2/Air MIDI 1 Out", "Dunmar2/Air MIDI 1 In", "1.07",
            // Channel 4, transpose +6, the pedal sends CC 50, and a byte
            // between the arpeggiator's place and the device name that no
            // parameter holds.
            { { 0, 3 }, { 8, 70 }, { 41, 50 }, { 200, 0x5a } },
            // The Assignable Switch (box 3) opens the pedal page (edit type
            // 4); its CC number, factory 64, is byte 41.
            3, 4, "CcNumber", 41, 50, 64, 100,
            // No mode request; the member code (0) as sub byte.
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x38, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x38, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Data",
            1,
        },
        {
            "Q2140", "Dunmar2-25 Air MIDI 1 Out", "Dunmar2-25 Air MIDI 1 In", "1.07",
            // Channel 4, transpose +6, the sustain button sends CC 50, and a
            // byte that no parameter holds.
            { { 0, 3 }, { 8, 70 }, { 41, 50 }, { 200, 0x5a } },
            // The sustain button (box 5) opens the joystick button's page
            // (edit type 5); its CC number, factory 64, is byte 41.
            5, 5, "CcNumber", 41, 50, 64, 100,
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x39, 0x00, 0x1f, 0x10, 0x00, 0xf7 },
            { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x39, 0x00, 0x1f, 0x11, 0x00, 0xf7 },
            "Write Scene Data",
            1,
        },
    };
    for (auto& row : rows)
        row = withFacts (row);
    return rows;
    }();
    // clang-format on

    std::string nameOf (const ::testing::TestParamInfo<RoadCase>& info) { return info.param.code; }

    Bytes bytesOf (const Data& data) { return { data.getData(), data.getData() + data.getSize() }; }

    using test_support::bytesOf;

    /** The model's global window where the view shows one; null otherwise. */
    GlobalEditComponent* findGlobalPage (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* page = dynamic_cast<GlobalEditComponent*> (child))
                return page;
            if (auto* deeper = findGlobalPage (*child))
                return deeper;
        }
        return nullptr;
    }

    /** The combo box of that name on the global page; on a window of tabs,
        on whichever tab holds it, that tab made current. */
    juce::ComboBox* findGlobalControl (GlobalEditComponent& page, const juce::String& name)
    {
        auto* tabbed = dynamic_cast<TabbedGlobalEditComponent*> (&page);
        for (int tab = 0; tabbed != nullptr && tab < tabbed->getTabs().getNumTabs(); ++tab)
        {
            tabbed->getTabs().setCurrentTabIndex (tab);
            if (auto* combo = findChild<juce::ComboBox> (page, name))
                return combo;
        }
        return findChild<juce::ComboBox> (page, name);
    }

    /** Boxes and file choosers answered from a script; the connection
        dialog is handed to the program's own modal window. */
    class RoadDialogs : public DialogService
    {
    public:
        bool showMessageBox (Icon, const juce::String&, const juce::String& message, bool) override
        {
            boxes.add (message);
            return true;
        }

        Answer showYesNoCancel (Icon, const juce::String&, const juce::String& message) override
        {
            questions.add (message);
            return Answer::cancel;
        }

        juce::File chooseFileToOpen (const juce::String&, const juce::String& patterns) override
        {
            return next (patterns);
        }

        juce::File chooseFileToSave (const juce::String&, const juce::String& patterns) override
        {
            return next (patterns);
        }

        int runDialogWithoutCloseButton (const juce::String& title, std::unique_ptr<juce::Component> content,
                                         juce::Component* parent) override
        {
            const bool isConnection = dynamic_cast<ConnectionDialog*> (content.get()) != nullptr;
            const int result = real.runDialogWithoutCloseButton (title, std::move (content), parent);
            if (isConnection)
                connectionResults.push_back (result);
            return result;
        }

        int runNativeTitleDialog (const juce::String&, std::unique_ptr<juce::Component>, juce::Component*,
                                  const NativeDialogStyle&) override
        {
            return 0;
        }

        juce::StringArray boxes, questions, patternsAsked;
        std::deque<juce::File> files;
        std::vector<int> connectionResults;

    private:
        juce::File next (const juce::String& patterns)
        {
            patternsAsked.add (patterns);
            if (files.empty())
                return {};
            const auto f = files.front();
            files.pop_front();
            return f;
        }

        JuceDialogService real;
    };

    class RoadTest : public ::testing::TestWithParam<RoadCase>
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (model_fixture::findModelFacts (road().code), nullptr) << road().code << " has no facts in ModelFacts.cpp";

            folder = juce::File::createTempFile ("plavion-road");
            ASSERT_TRUE (folder.createDirectory());

            // Firmware 1.07 so the page's version text is not a default, and
            // a scene that differs from the factory's everywhere a receive
            // could miss it, including bytes no parameter covers.
            auto settings = emulator::makeDeviceSettings (road().code);
            settings.minorVersion = 7;
            device = std::make_unique<emulator::InProcessDevice> (*backend, settings);
            for (const auto& name : { emulator::controllerBlocks::editBuffer, emulator::controllerBlocks::scene (0) })
            {
                auto block = device->getMemoryBlock (name);
                ASSERT_TRUE (block.has_value());
                ASSERT_EQ (block->size(), road().sceneSize);
                for (const auto& [at, value] : road().deviceScene)
                    (*block)[at] = value;
                device->setMemoryBlock (name, std::move (*block));
            }
            ASSERT_EQ (memoryOf (emulator::controllerBlocks::editBuffer)[road().editedByte], road().deviceValue);

            ASSERT_TRUE (Application::bootCore());
            host = Host::peek();
            gui = host->getMasterGuiManager();
            auto scripted = std::make_unique<RoadDialogs>();
            dialogs = scripted.get();
            gui->setDialogService (std::move (scripted));
            gui->setQuitHandler ([] {});

            // The clicks below are delivered to the window directly. Keep the
            // display's own pointer in a corner no window covers, so that the
            // crossing and motion events the server sends as windows come and
            // go cannot release a button between a press and its release.
            if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
                juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));

            auto* preferences = PreferencesData::peek();
            preferences->setMidiPortManualSetting (false);
            preferences->setEnableAutoReceive (true);
            preferences->setWarningBeforeWriting (true);
        }

        void TearDown() override
        {
            while (Host::peek() != nullptr)
                Host::release();
            device.reset();
            folder.deleteRecursively();
        }

        const RoadCase& road() const { return GetParam(); }

        Bytes memoryOf (const std::string& block) const
        {
            const auto bytes = device->getMemoryBlock (block);
            return bytes.has_value() ? Bytes (bytes->begin(), bytes->end()) : Bytes();
        }

        /** The document's first scene, or nothing without a model open. */
        Bytes documentScene() const
        {
            auto* environment = host->getDeviceEnvironment();
            auto* scene = environment != nullptr ? environment->getSceneData (0) : nullptr;
            return scene != nullptr ? bytesOf (*scene) : Bytes();
        }

        /** Every scene of the document, or nothing without a model open. */
        std::vector<Bytes> documentScenes() const
        {
            std::vector<Bytes> scenes;
            auto* environment = host->getDeviceEnvironment();
            for (int i = 0; environment != nullptr && environment->getSceneData (i) != nullptr; ++i)
                scenes.push_back (bytesOf (*environment->getSceneData (i)));
            return scenes;
        }

        std::vector<Bytes> deviceScenes() const
        {
            std::vector<Bytes> scenes;
            for (int i = 0; i < road().numScenes; ++i)
                scenes.push_back (memoryOf (emulator::controllerBlocks::scene (i)));
            return scenes;
        }

        Bytes documentGlobal() const
        {
            auto* environment = host->getDeviceEnvironment();
            auto* global = environment != nullptr ? environment->getGlobalData() : nullptr;
            return global != nullptr ? bytesOf (*global) : Bytes();
        }

        /** One byte of the document's scene, or -1 without one. */
        int documentByte (std::size_t index) const
        {
            const auto scene = documentScene();
            return index < scene.size() ? scene[index] : -1;
        }

        MainComponent* mainComponent() const { return dynamic_cast<MainComponent*> (gui->getMainComponent()); }

        std::vector<Bytes> sentToDevice() const { return backend->getSentMessages (device->getEditorOutputIndex()); }

        bool wasSentToDevice (const Bytes& message) const
        {
            const auto sent = sentToDevice();
            return std::find (sent.begin(), sent.end(), message) != sent.end();
        }

        /** What the edited slider shows, or -1 without its page. */
        int shownValue() const
        {
            auto* main = mainComponent();
            auto* page = main != nullptr ? main->getEditPage() : nullptr;
            auto* slider = page != nullptr ? findChild<juce::Slider> (*page, road().control) : nullptr;
            return slider != nullptr ? (int) slider->getValue() : -1;
        }

        bool invoke (juce::CommandID id) { return host->getCommandManager()->invokeDirectly (id, false); }

        const ModelInformation* information() const { return SupportedModels::peek()->getModelInformation (road().modelId); }

        /** A press and release of the left button on `target` (in its
            middle, or at a point of its own), delivered through the main
            window as the windowing system does. */
        void clickOn (juce::Component& target) { clickOn (target, target.getLocalBounds().getCentre()); }

        void clickOn (juce::Component& target, juce::Point<int> localPoint)
        {
            auto* peer = target.getPeer();
            ASSERT_NE (peer, nullptr);
            auto& top = peer->getComponent();
            ASSERT_FALSE (top.getScreenBounds().contains (juce::Desktop::getMousePosition()))
                << "the display's pointer is over the window and may disturb the click";
            const auto where = top.getLocalPoint (&target, localPoint).toFloat();
            const auto send = [&] (juce::ModifierKeys mods) {
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, mods, 0.0f, 0.0f,
                                        juce::Time::currentTimeMillis());
            };
            send ({});
            send (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
            test_support::deliverPosted();
            send ({});
        }

        void openByRequest (const juce::File& file)
        {
            host->setPendingFile (file);
            ::postMessage (new Message4Param (MessageType::openDocumentRequest));
        }

        std::shared_ptr<platform::midi::EmulatedMidiBackend> backend = std::make_shared<platform::midi::EmulatedMidiBackend>();
        platform::midi::ScopedBackend useBackend { backend };
        std::unique_ptr<emulator::InProcessDevice> device;
        juce::File folder;
        Host* host = nullptr;
        MasterGuiManager* gui = nullptr;
        RoadDialogs* dialogs = nullptr;
    };
}

TEST_P (RoadTest, FromTheDeviceSelectPageToAFileOpenedByASecondStart)
{
    const Bytes deviceScene = memoryOf (emulator::controllerBlocks::editBuffer);

    const auto& r = road();

    // 1. Started without a file, the editor scans and lists the device with
    // its ports and version on the device select page.
    ASSERT_TRUE (host->start (juce::File()));
    ASSERT_NE (gui->getMainWindow(), nullptr);
    ASSERT_TRUE (test_support::pumpUntil ([this] { return gui->isDeviceSelectPageShown(); }, longWait));

    auto* main = mainComponent();
    ASSERT_NE (main, nullptr);
    auto* page = dynamic_cast<DeviceSelectComponent*> (main->getDeviceSelectComponent());
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (page->isShowing());

    const auto& rows = page->getRows();
    const auto listed = std::find_if (rows.begin(), rows.end(), [] (const DeviceId& d) { return d.isConnected(); });
    ASSERT_NE (listed, rows.end());
    const int listedRow = (int) (listed - rows.begin());
    EXPECT_EQ (listed->getModelId(), r.modelId);
    EXPECT_EQ (listed->getMidiInName(), r.deviceIn);
    EXPECT_EQ (listed->getMidiOutName(), r.deviceOut);
    EXPECT_EQ (DeviceSelectComponent::formatVersion (*listed), r.versionShown);
    EXPECT_EQ (std::count_if (rows.begin(), rows.end(), [] (const DeviceId& d) { return d.isConnected(); }), 1);

    // The scan asked the port (search request, echo 1) and nothing else yet.
    EXPECT_EQ (sentToDevice(), std::vector<Bytes> (r.searchRequests, { 0xf0, 0x42, 0x50, 0x00, 0x01, 0xf7 }))
        << "the row's search requests: 2 where the port's name begins with a model's doubledSearchPortPrefix, else 1";

    // 2. Choosing the row and pressing OK opens the model and receives its
    // scenes in the communication dialog without being asked.
    auto* list = findChild<juce::ListBox> (*page, "DeviceList");
    auto* ok = findChild<juce::TextButton> (*page, "OkButton");
    ASSERT_NE (list, nullptr);
    ASSERT_NE (ok, nullptr);
    clickOn (*list, list->getRowPosition (listedRow, true).getCentre());
    ASSERT_TRUE (test_support::pumpUntil ([list, listedRow] { return list->isRowSelected (listedRow); }, longWait));
    // OK through the button's own click: a button decides whether the mouse
    // is over it from the display's live pointer, which injected events do
    // not move, so an injected press on it is lost now and then under load.
    ok->triggerClick();

    // The scene set, and after it the global data where the model has them.
    const std::size_t receives = r.globalSize > 0 ? 2 : 1;
    ASSERT_TRUE (test_support::pumpUntil ([this, receives] { return dialogs->connectionResults.size() == receives; }, longWait));
    EXPECT_EQ (dialogs->connectionResults, std::vector<int> (receives, 1));
    ASSERT_TRUE (test_support::pumpUntil ([this] { return ! gui->isDeviceSelectPageShown(); }, longWait));

    auto* environment = host->getDeviceEnvironment();
    ASSERT_NE (environment, nullptr);
    EXPECT_EQ (environment->getDeviceId().getModelId(), r.modelId);
    EXPECT_TRUE (environment->getDeviceId().isConnected());
    EXPECT_EQ (host->getCurrentModelId(), r.modelId);

    EXPECT_TRUE (wasSentToDevice ({ 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 })); // identity request
    EXPECT_TRUE (wasSentToDevice (r.sceneDumpRequest));
    EXPECT_GE (device->getRecognisedRequestCount(), 2) << "the device answered the identity and dump requests";
    EXPECT_EQ (documentScene(), deviceScene);
    EXPECT_EQ (documentScenes(), deviceScenes());
    if (r.globalSize > 0)
    {
        EXPECT_EQ (documentGlobal(), memoryOf (emulator::controllerBlocks::global));
        EXPECT_EQ (documentGlobal().size(), r.globalSize);
        EXPECT_TRUE (environment->getDataCenter()->globalModified) << "received global data count as changed";
    }
    EXPECT_EQ (host->getUndoManager()->getNumActionsInCurrentTransaction(), r.numScenes) << "the scenes came as one undo step";
    EXPECT_TRUE (dialogs->boxes.isEmpty()) << dialogs->boxes.joinIntoString ("\n");

    // 3. A click on a box opens its page; a slider there changes the
    // controller as one undo step.
    auto* panel = main->getPanel();
    ASSERT_NE (panel, nullptr);
    ParameterDisplayComponent* keyBox = nullptr;
    for (auto* child : panel->getChildren())
        if (auto* box = dynamic_cast<ParameterDisplayComponent*> (child); box != nullptr && box->getIndex() == r.editedBox)
            keyBox = box;
    ASSERT_NE (keyBox, nullptr);
    clickOn (*keyBox);

    ASSERT_TRUE (test_support::pumpUntil ([main, &r] { return main->getShownEditType() == r.editType && main->getEditPage() != nullptr; },
                                          longWait));
    auto* slider = findChild<juce::Slider> (*main->getEditPage(), r.control);
    ASSERT_NE (slider, nullptr);
    EXPECT_TRUE (slider->isEnabled());
    EXPECT_EQ ((int) slider->getValue(), r.deviceValue);

    auto* undo = host->getUndoManager();
    const bool couldUndoBefore = undo->canUndo();
    slider->setValue (r.newValue, juce::sendNotificationSync);
    test_support::deliverPosted();

    Bytes edited = deviceScene;
    edited[r.editedByte] = r.newValue;
    ASSERT_EQ (documentScene(), edited);
    ASSERT_TRUE (undo->canUndo());

    ASSERT_TRUE (invoke (CommandIds::editUndo));
    test_support::deliverPosted();
    EXPECT_EQ (documentScene(), deviceScene);
    EXPECT_EQ (undo->canUndo(), couldUndoBefore);
    ASSERT_TRUE (invoke (CommandIds::editRedo));
    test_support::deliverPosted();
    ASSERT_EQ (documentScene(), edited);

    // Writing (a one-scene model writes its scene with the scene-set command
    // under the name "Write Scene Data"): the warning is answered OK, the
    // dialog runs, and the device changes at that one byte, in its edit
    // buffer and stored scene.
    EXPECT_EQ (host->getCommandManager()->getNameOfCommand (CommandIds::writeSceneSet), r.writeCommandName);
    ASSERT_TRUE (invoke (CommandIds::writeSceneSet));
    ASSERT_TRUE (test_support::pumpUntil ([this, receives] { return dialogs->connectionResults.size() == receives + 1; }, longWait));
    EXPECT_EQ (dialogs->connectionResults.back(), 1);
    EXPECT_EQ (dialogs->boxes.size(), 1) << "the warning before writing";
    EXPECT_TRUE (wasSentToDevice (r.writeToScene0));
    EXPECT_EQ (memoryOf (emulator::controllerBlocks::editBuffer), edited);
    EXPECT_EQ (memoryOf (emulator::controllerBlocks::scene (0)), edited);
    EXPECT_EQ (deviceScenes(), documentScenes());

    // The global page: a change there is not undoable, and its Write button
    // puts the global data on the device.
    std::size_t transfers = receives + 1;
    if (r.globalControl != nullptr)
    {
        gui->showGlobalEditor();
        GlobalEditComponent* globalPage = nullptr;
        ASSERT_TRUE (test_support::pumpUntil ([&] { return (globalPage = findGlobalPage (*main)) != nullptr; }, longWait));
        auto* combo = findGlobalControl (*globalPage, r.globalControl);
        auto* write = findChild<juce::Button> (*globalPage, "Write");
        ASSERT_NE (combo, nullptr);
        ASSERT_NE (write, nullptr);

        const auto history = undo->getUndoDescriptions();
        combo->setSelectedItemIndex (r.globalItem, juce::sendNotificationSync);
        auto global = memoryOf (emulator::controllerBlocks::global);
        global[r.globalByte] = (std::uint8_t) r.globalItem;
        EXPECT_EQ (documentGlobal(), global);
        EXPECT_EQ (undo->getUndoDescriptions(), history) << "a global edit makes no undo step";

        write->triggerClick();
        ASSERT_TRUE (test_support::pumpUntil ([&] { return dialogs->connectionResults.size() == transfers + 1; }, longWait));
        ++transfers;
        EXPECT_EQ (dialogs->connectionResults.back(), 1);
        EXPECT_EQ (memoryOf (emulator::controllerBlocks::global), global);

        // Saved, the global data are no longer modified: one chunk holding them.
        const auto globalFile = folder.getChildFile ("my global" + information()->getGlobalDataExtension());
        dialogs->files.push_back (globalFile);
        auto* save = findChild<juce::Button> (*globalPage, "Save");
        ASSERT_NE (save, nullptr);
        save->triggerClick();
        ASSERT_TRUE (test_support::pumpUntil ([&] { return globalFile.existsAsFile(); }, longWait));
        const auto globalBytes = bytesOf (globalFile);
        ASSERT_EQ (globalBytes.size(), 32u + (r.globalSize + 15u) / 16u * 16u);
        EXPECT_EQ (Bytes (globalBytes.begin() + 32, globalBytes.begin() + 32 + (std::ptrdiff_t) r.globalSize), global);
        EXPECT_FALSE (host->getDeviceEnvironment()->getDataCenter()->globalModified);

        auto* close = findChild<juce::Button> (*globalPage, "Close");
        ASSERT_NE (close, nullptr);
        close->triggerClick();
        ASSERT_TRUE (test_support::pumpUntil ([this] { return ! gui->isGlobalEditorShown(); }, longWait));
    }

    // 4. Save As, New, and the file opened again through an open request.
    const auto saved = folder.getChildFile (juce::String ("my scenes") + r.setExtension);
    dialogs->files.push_back (saved);
    ASSERT_TRUE (invoke (CommandIds::fileSaveAs));
    test_support::deliverPosted();
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (dialogs->patternsAsked.strings.getLast(), juce::String ("*") + r.setExtension);

    // A scene-set chunk holding a scene chunk per scene, the first with the edited image.
    const auto file = bytesOf (saved);
    ASSERT_EQ (file.size(), 32u + (std::size_t) r.numScenes * (32u + r.sceneSize));
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) file.data(), 8), r.setChunk);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) file.data() + 32, 8), r.sceneChunk);
    EXPECT_EQ (Bytes (file.begin() + 64, file.begin() + 64 + (std::ptrdiff_t) r.sceneSize), edited);

    ASSERT_TRUE (invoke (CommandIds::fileNew));
    ASSERT_TRUE (test_support::pumpUntil ([this, &r] { return documentByte (r.editedByte) == r.factoryValue; }, longWait));
    EXPECT_TRUE (dialogs->questions.isEmpty()) << "saved data needs no save question";
    EXPECT_TRUE (test_support::pumpUntil ([this, &r] { return shownValue() == r.factoryValue; }, longWait));

    openByRequest (saved);
    ASSERT_TRUE (test_support::pumpUntil ([this, &r] { return documentByte (r.editedByte) == r.newValue; }, longWait));
    EXPECT_EQ (documentScene(), edited);
    EXPECT_EQ (host->getCurrentModelId(), r.modelId);

    // An opened scene set clears the controller selection, and with it the
    // page; the box clicked again shows the file's value. On a busy machine
    // the clearing may come after the document's bytes and take the page of
    // a box clicked before it: the box is clicked again (a second apart, so
    // that two clicks are not one double click) while no page shows.
    const auto showTheBoxAgain = [&] {
        ASSERT_TRUE (test_support::pumpUntil ([main] { return main->getEditPage() == nullptr; }, longWait));
        ASSERT_EQ (mainComponent(), main);
        ASSERT_EQ (main->getPanel(), panel);
        juce::uint32 clicked = 0;
        const auto shown = [&] {
            if (main->getEditPage() == nullptr && (clicked == 0 || juce::Time::getMillisecondCounter() - clicked > 1000))
            {
                clickOn (*keyBox);
                clicked = juce::Time::getMillisecondCounter();
            }
            return shownValue() == r.newValue;
        };
        EXPECT_TRUE (test_support::pumpUntil (shown, longWait));
    };
    showTheBoxAgain();

    // 5. The scene's SysEx export is the dump the device itself sends of that scene
    // (with the model's own sub id where it has a fixed one).
    const auto exported = folder.getChildFile ("my scenes.syx");
    dialogs->files.push_back (exported);
    ASSERT_TRUE (invoke (CommandIds::fileSaveSceneDumpSysEx));
    test_support::deliverPosted();
    ASSERT_TRUE (exported.existsAsFile());

    const auto exportedBytes = bytesOf (exported);
    EXPECT_EQ (exportedBytes, devicesDump (r, emulator::controllerFunction::sceneDump, memoryOf (emulator::controllerBlocks::editBuffer)));
    ASSERT_EQ (exportedBytes.size(), r.sceneDumpSize);
    EXPECT_EQ (Bytes (exportedBytes.begin(), exportedBytes.begin() + (std::ptrdiff_t) r.sceneDumpHead.size()), r.sceneDumpHead);

    // 6. A second start with the file hands it to the running editor, which opens it.
    ASSERT_TRUE (invoke (CommandIds::fileNew));
    ASSERT_TRUE (test_support::pumpUntil ([this, &r] { return documentByte (r.editedByte) == r.factoryValue; }, longWait));

    Application secondStart;
    secondStart.anotherInstanceStarted ("\"" + saved.getFullPathName() + "\"");
    ASSERT_TRUE (test_support::pumpUntil ([this, &r] { return documentByte (r.editedByte) == r.newValue; }, longWait));
    EXPECT_EQ (documentScene(), edited);
    showTheBoxAgain();
    EXPECT_TRUE (dialogs->questions.isEmpty()) << dialogs->questions.joinIntoString ("\n");
    EXPECT_EQ (dialogs->connectionResults.size(), transfers) << "opening a file talks to no device";
}

namespace
{
    Bytes patterned (std::size_t size, int seed)
    {
        Bytes bytes (size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = (std::uint8_t) ((int) i * 17 + seed * 31 + 3);
        return bytes;
    }

    bool writeBytes (const juce::File& file, const Bytes& bytes) { return file.replaceWithData (bytes.data(), bytes.size()); }
}

TEST_P (RoadTest, EveryFileAndTransferCommandOfTheMenusWorksOnTheModel)
{
    const auto& r = road();
    const bool multiScene = r.numScenes > 1;
    const bool global = r.globalSize > 0;

    // Files of the model as a user has them, put together chunk by chunk.
    std::vector<Bytes> fileScenes;
    for (int i = 0; i < r.numScenes; ++i)
        fileScenes.push_back (patterned (r.sceneSize, i + 1));
    const auto setFile = folder.getChildFile (juce::String ("desk") + r.setExtension);
    ASSERT_TRUE (writeBytes (setFile, model_fixture::sceneSetFile (r.setChunk, r.sceneChunk, fileScenes)));

    const auto* model = SupportedModels::peek()->getModelInformation (r.modelId);
    ASSERT_NE (model, nullptr);
    const auto fileGlobal = patterned (r.globalSize, 9);
    const auto globalFile = folder.getChildFile ("desk" + model->getGlobalDataExtension());
    const auto dataScene = patterned (r.sceneSize, 7);
    const auto dataFile = folder.getChildFile ("desk" + model->getSceneDataExtension());
    if (global)
    {
        ASSERT_TRUE (writeBytes (globalFile, model_fixture::globalDataFile (std::string (r.setChunk).substr (0, 4) + "GlbD", fileGlobal)));
    }
    if (multiScene)
    {
        ASSERT_TRUE (writeBytes (dataFile, model_fixture::sceneDataFile (r.sceneChunk, dataScene)));
    }

    // 1. Started with one of its files, or handed one while another model is
    // open, the editor opens the model and reads the file: the global data
    // (shown on the global page), a single scene (into scene 0), the set.
    const auto& otherModel = roads[&r == &roads[0] ? 1 : 0];
    const auto openWhileAnotherModelIsOpen = [&] (const juce::File& file) {
        if (auto* open = host->getDeviceEnvironment(); open != nullptr && open->getDataCenter() != nullptr)
            open->getDataCenter()->clearModified();
        host->switchDeviceEnvironment (DeviceId (otherModel.modelId, false, 0, {}, 0, {}, 0, 0, 0));
        ASSERT_EQ (host->getCurrentModelId(), otherModel.modelId);
        openByRequest (file);
        ASSERT_TRUE (test_support::pumpUntil ([this, &r] { return host->getCurrentModelId() == r.modelId; }, longWait));
    };

    ASSERT_TRUE (host->start (global ? globalFile : setFile));
    ASSERT_TRUE (test_support::pumpUntil ([this, &r] { return host->getCurrentModelId() == r.modelId && ! gui->isDeviceSelectPageShown(); }, longWait));
    if (global)
    {
        EXPECT_EQ (documentGlobal(), fileGlobal);
        EXPECT_TRUE (test_support::pumpUntil ([this] { return gui->isGlobalEditorShown(); }, longWait));
        gui->closeGlobalEditor();
        ASSERT_TRUE (test_support::pumpUntil ([this] { return ! gui->isGlobalEditorShown(); }, longWait));
    }
    if (multiScene)
    {
        openWhileAnotherModelIsOpen (dataFile);
        EXPECT_TRUE (test_support::pumpUntil ([this, &dataScene] { return documentScene() == dataScene; }, longWait));
    }
    if (global || multiScene)
        openWhileAnotherModelIsOpen (setFile);
    ASSERT_TRUE (test_support::pumpUntil ([this, &fileScenes] { return documentScenes() == fileScenes; }, longWait));
    EXPECT_TRUE (dialogs->questions.isEmpty()) << dialogs->questions.joinIntoString ("\n");

    auto* environment = host->getDeviceEnvironment();
    ASSERT_NE (environment, nullptr);
    auto* document = environment->getDataCenter();

    // 2. The file commands.
    const auto saveTo = [this] (juce::CommandID command, const juce::File& file) {
        dialogs->files.push_back (file);
        EXPECT_TRUE (invoke (command));
        test_support::deliverPosted();
        return bytesOf (file);
    };

    EXPECT_EQ (saveTo (CommandIds::fileSaveAs, folder.getChildFile (juce::String ("saved") + r.setExtension)),
               model_fixture::sceneSetFile (r.setChunk, r.sceneChunk, fileScenes));
    EXPECT_FALSE (document->isModified());

    const auto sceneDump = saveTo (CommandIds::fileSaveSceneDumpSysEx, folder.getChildFile ("scene.syx"));
    EXPECT_EQ (sceneDump, devicesDump (r, emulator::controllerFunction::sceneDump, fileScenes[0]));
    if (global)
    {
        // A model that exports no global dump writes no file (its error box says why).
        const auto globalDump = saveTo (CommandIds::fileSaveGlobalDumpSysEx, folder.getChildFile ("global.syx"));
        if (r.exportsGlobalDump)
        {
            EXPECT_EQ (globalDump, devicesDump (r, emulator::controllerFunction::globalDump, documentGlobal()));
        }
        else
        {
            EXPECT_TRUE (globalDump.empty());
        }
    }

    if (multiScene)
    {
        // Scene 2 saved alone, then loaded into scene 1 as one undo step.
        document->setCurrentScene (2);
        const auto single = saveTo (CommandIds::fileSaveSceneData, folder.getChildFile ("two" + model->getSceneDataExtension()));
        EXPECT_EQ (single, model_fixture::sceneDataFile (r.sceneChunk, fileScenes[2]));

        document->setCurrentScene (1);
        dialogs->files.push_back (folder.getChildFile ("two" + model->getSceneDataExtension()));
        EXPECT_TRUE (invoke (CommandIds::fileLoadSceneData));
        test_support::deliverPosted();
        EXPECT_EQ (bytesOf (*environment->getSceneData (1)), fileScenes[2]);
        ASSERT_TRUE (invoke (CommandIds::editUndo));
        EXPECT_EQ (bytesOf (*environment->getSceneData (1)), fileScenes[1]);

        // The current scene from and to the device.
        document->setCurrentScene (3);
        ASSERT_TRUE (invoke (CommandIds::receiveSceneData));
        ASSERT_TRUE (test_support::pumpUntil ([this] { return dialogs->connectionResults.size() == 1; }, longWait));
        EXPECT_EQ (bytesOf (*environment->getSceneData (3)), memoryOf (emulator::controllerBlocks::scene (3)));
        EXPECT_EQ (bytesOf (*environment->getSceneData (0)), fileScenes[0]) << "the other scenes stay";

        environment->getSceneData (3)->getData()[5] ^= 0x11;
        ASSERT_TRUE (invoke (CommandIds::writeSceneData));
        ASSERT_TRUE (test_support::pumpUntil ([this] { return dialogs->connectionResults.size() == 2; }, longWait));
        EXPECT_EQ (memoryOf (emulator::controllerBlocks::scene (3)), bytesOf (*environment->getSceneData (3)));
    }

    // 3. The set and the global data to and from the device.
    const auto transfersBefore = dialogs->connectionResults.size();
    ASSERT_TRUE (invoke (CommandIds::writeSceneSet));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return dialogs->connectionResults.size() == transfersBefore + 1; }, longWait));
    EXPECT_EQ (deviceScenes(), documentScenes());

    for (int i = 0; i < r.numScenes; ++i)
        environment->getSceneData (i)->initialise();
    ASSERT_TRUE (invoke (CommandIds::receiveSceneSet));
    ASSERT_TRUE (test_support::pumpUntil ([&] { return dialogs->connectionResults.size() == transfersBefore + 2; }, longWait));
    EXPECT_EQ (documentScenes(), deviceScenes());

    if (global)
    {
        const auto changed = patterned (r.globalSize, 4);
        std::copy (changed.begin(), changed.end(), environment->getGlobalData()->getData());
        ASSERT_TRUE (invoke (CommandIds::writeGlobalData));
        ASSERT_TRUE (test_support::pumpUntil ([&] { return dialogs->connectionResults.size() == transfersBefore + 3; }, longWait));
        EXPECT_EQ (memoryOf (emulator::controllerBlocks::global), changed);

        environment->getGlobalData()->initialise();
        document->globalModified = false;
        ASSERT_TRUE (invoke (CommandIds::receiveGlobalData));
        ASSERT_TRUE (test_support::pumpUntil ([&] { return dialogs->connectionResults.size() == transfersBefore + 4; }, longWait));
        EXPECT_EQ (documentGlobal(), changed);
        EXPECT_TRUE (document->globalModified);
    }
    EXPECT_EQ (std::count (dialogs->connectionResults.begin(), dialogs->connectionResults.end(), 1),
               (std::ptrdiff_t) dialogs->connectionResults.size())
        << "every transfer succeeded";

    // 4. Save, Open and New.
    const auto current = documentScenes();
    EXPECT_TRUE (invoke (CommandIds::fileSave));
    test_support::deliverPosted();
    EXPECT_EQ (bytesOf (folder.getChildFile (juce::String ("saved") + r.setExtension)),
               model_fixture::sceneSetFile (r.setChunk, r.sceneChunk, current));

    if (global)
    {
        // The received global data would be asked about: save them first.
        dialogs->files.push_back (folder.getChildFile ("kept" + model->getGlobalDataExtension()));
        gui->showGlobalEditor();
        ASSERT_TRUE (test_support::pumpUntil ([this] { return gui->isGlobalEditorShown(); }, longWait));
        auto* page = findGlobalPage (*mainComponent());
        ASSERT_NE (page, nullptr);
        auto* save = findChild<juce::Button> (*page, "Save");
        ASSERT_NE (save, nullptr);
        save->triggerClick();
        ASSERT_TRUE (test_support::pumpUntil ([&] { return ! document->globalModified; }, longWait));
        gui->closeGlobalEditor();
        ASSERT_TRUE (test_support::pumpUntil ([this] { return ! gui->isGlobalEditorShown(); }, longWait));
    }

    ASSERT_TRUE (invoke (CommandIds::fileNew));
    ASSERT_TRUE (test_support::pumpUntil ([this] { return documentScene() == model_fixture::factoryScene (road().code); }, longWait));
    EXPECT_TRUE (dialogs->questions.isEmpty()) << dialogs->questions.joinIntoString ("\n");

    dialogs->files.push_back (setFile);
    EXPECT_TRUE (invoke (CommandIds::fileOpen));
    EXPECT_TRUE (test_support::pumpUntil ([&] { return documentScene() == patterned (r.sceneSize, 1); }, longWait))
        << "the desktop file's first scene";
    EXPECT_TRUE (dialogs->questions.isEmpty()) << dialogs->questions.joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (BuiltModels, RoadTest, ::testing::ValuesIn (roads), nameOf);

// A model whose support is built walks the road too.
TEST (RoadTable, EveryBuiltModelHasItsRoad)
{
    for (const auto& support : getBuiltModelSupports())
    {
        const bool listed = std::any_of (std::begin (roads), std::end (roads),
                                         [&support] (const RoadCase& r) { return r.modelId == support.traits->modelId; });
        EXPECT_TRUE (listed) << support.traits->code << " has no road";
    }
}
