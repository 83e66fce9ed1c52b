// The scene strip against a model of the tests' own, registered under the ids
// of models with 4 (Q2020, global data), 4 (Q2030, none), 8 (Q2110) and 16
// (Q2090) scenes: layout, labels and colours, the Global button, clicks,
// scene drags with their undo steps, file drops and the edit commands.

#include "gui/panel/fixture/MouseEvents.h"
#include "gui/panel/fixture/PanelTestModel.h"
#include "support/ModelIds.h"

#include "core/MessageEngine.h"
#include "core/clipboard/CVWBClipboard.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/GuiController.h"
#include "core/roles/SceneDataAccessor.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/main/MainViewServices.h"
#include "gui/panel/PanelCommandRouting.h"
#include "gui/scenes/SceneSelectComponent.h"
#include "platform/clipboard/ClipboardStore.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
    using test_support::q2010Id; // 1 scene
    using test_support::q2020Id; // 4 scenes, global data
    using test_support::q2030Id; // 4 scenes
    using test_support::q2090Id; // 16 scenes, global data
    using test_support::q2110Id; // 8 scenes, global data

    // These are compared against pixels of the strip's snapshots: text colour for the current
    // scene, for the other scenes, and the strip's own fill.
    constexpr juce::uint32 currentColour = 0xffdce442;
    constexpr juce::uint32 otherColour = 0xff646464;
    constexpr juce::uint32 stripColour = 0xff2d2d2d;

    // A scene is 12 bytes: a content byte, three spare ones, an 8-character name.
    constexpr int sceneSize = 12;
    constexpr int nameOffset = 4;
    // Aggregate initialisation zeroes the other eleven bytes. A new scene therefore has content
    // byte 0x40 and an empty name, the default the clear command restores.
    const juce::uint8 defaultScene[sceneSize] = { 0x40 };

    struct Scene : DefaultImageData<SceneData>
    {
        Scene() : DefaultImageData (defaultScene, sceneSize) {}
    };

    struct Center : DataCenter
    {
        // count is set in the initialiser list before the body runs, so createSceneSet already
        // sees the right number of scenes.
        explicit Center (int numScenes) : count (numScenes) { sceneSet = createSceneSet(); }

        std::unique_ptr<SceneData> createSceneData() const override { return std::make_unique<Scene>(); }

        // The set holds one default scene per count, so four gives four 0x40 scenes.
        std::unique_ptr<SceneSet> createSceneSet() const override
        {
            auto set = std::make_unique<SceneSet>();
            for (int i = 0; i < count; ++i)
                set->addScene (std::make_unique<Scene>());
            return set;
        }

        const int count;
    };

    /** Only the scene name matters to the strip; the rest is the panel tests' model's. */
    struct NameAccessor : panel_test::Accessor
    {
        juce::String getName (const Data& data) const override
        {
            // At most 8 bytes are read, stopping at a zero byte. trimEnd then drops trailing
            // spaces, so a name of three spaces reads back as empty.
            return juce::String (reinterpret_cast<const char*> (data.getData() + nameOffset), 8).trimEnd();
        }

        void setName (Data& data, const juce::String& name) const override
        {
            // Names are cut at 8 characters and padded with zero bytes; each character is cast to
            // a single byte.
            for (int i = 0; i < 8; ++i)
                data.getData()[nameOffset + i] = (juce::uint8) (i < name.length() ? name[i] : 0);
        }
    };

    struct FakeSceneServices : MainViewServices
    {
        // host and gui let a test switch off the core or the GUI manager; globalEditorsShown
        // counts showGlobalEditor calls.
        bool hasHost() const override { return host; }
        bool hasGuiManager() const override { return gui; }
        bool hasFileManager() const override { return true; }
        bool isModalActive() const override { return false; }
        bool areCommandsAvailable() const override { return true; }
        void registerCommandsAndMenus() override {}
        juce::ApplicationCommandTarget* getCommandTable() override { return nullptr; }
        void showGlobalEditor() override { ++globalEditorsShown; }

        bool host = true, gui = true;
        int globalEditorsShown = 0;
    };

    /** Messages 1 and 22 as the core would see them (it owns 22's file). */
    struct Recorder : juce::MessageListener
    {
        struct Entry
        {
            int type, param1;
            juce::String fileName;
            const void* data;
        };

        void handleMessage (const juce::Message& message) override
        {
            const auto* m = dynamic_cast<const Message4Param*> (&message);
            if (m == nullptr)
                return;

            // A sceneFileDropped message carries a heap File that the receiver must delete. The
            // unique_ptr deletes it after its name is copied, and the entry keeps no pointer to
            // it.
            if (m->type == MessageType::sceneFileDropped)
            {
                const std::unique_ptr<juce::File> file (static_cast<juce::File*> (m->data));
                entries.push_back ({ m->type, m->param1, file->getFileName(), nullptr });
            }
            else if (m->type == MessageType::documentChanged || m->type == MessageType::fileDropped
                     || m->type == MessageType::globalFileDropped)
            {
                entries.push_back ({ m->type, m->param1, {}, m->data });
            }
        }

        std::vector<Entry> entries;
    };

    struct StripFixture : ::testing::Test
    {
        void SetUp() override
        {
            // SetUp installs the singletons, clipboard, undo manager, services, listener and look
            // and feel. TearDown removes them in roughly the reverse order.
            MessageEngine::acquire();
            SupportedModels::acquire();
            CVWBClipboard::setFactoryForTesting ([] { return new CVWBClipboard (platform::createProcessClipboard()); });
            CVWBClipboard::acquire();
            setCurrentUndoManager (&undoManager);
            MainViewServices::install (&services);
            MessageEngine::peek()->addListener (&recorder);
            juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        }

        void TearDown() override
        {
            // The strip is destroyed first, while the environment, services and look and feel it
            // may use are still installed.
            strip.reset();
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            folder.deleteRecursively();
            MessageEngine::peek()->removeListener (&recorder);
            setCurrentDeviceEnvironment (nullptr);
            environment.reset();
            undoManager.clearUndoHistory();
            setCurrentUndoManager (nullptr);
            MainViewServices::install (nullptr);
            CVWBClipboard::release();
            CVWBClipboard::setFactoryForTesting (nullptr);
            SupportedModels::release();
            MessageEngine::release();
        }

        DeviceEnvironment& open (int modelId, int numScenes)
        {
            // The old strip and environment are dropped before a new environment replaces the
            // current one.
            strip.reset();
            setCurrentDeviceEnvironment (nullptr);
            DeviceEnvironment::ModelObjects objects;
            objects.dataCenter = std::make_unique<Center> (numScenes);
            objects.sceneDataAccessor = std::make_unique<NameAccessor>();
            environment = std::make_unique<DeviceEnvironment> (DeviceId (modelId, false, -1, {}, -1, {}, 1, 0, 0), std::move (objects));
            setCurrentDeviceEnvironment (environment.get());
            // The undo history is cleared so steps from an earlier case or setup cannot be undone
            // in the next.
            undoManager.clearUndoHistory();
            return *environment;
        }

        /** A strip as the main view makes it, 746 wide. */
        SceneSelectComponent& makeStrip (int numScenes)
        {
            strip = std::make_unique<SceneSelectComponent>();
            // The height comes from heightFor: 36 for up to eight scenes and 66 for sixteen, as
            // the layout test expects.
            strip->setSize (746, SceneSelectComponent::heightFor (numScenes));
            return *strip;
        }

        /** A test that reaches a missing button or scene fails loudly. */
        SceneSelectButtonComponent& button (int i)
        {
            // Throwing instead of returning a null reference makes gtest report the test as failed
            // by an uncaught exception.
            if (auto* b = strip != nullptr ? strip->getSceneButton (i) : nullptr)
                return *b;
            throw std::out_of_range ("no such scene button");
        }

        SceneData& scene (int i)
        {
            if (auto* d = environment != nullptr ? environment->getSceneData (i) : nullptr)
                return *d;
            throw std::out_of_range ("no such scene");
        }
        // Byte 0 is the content byte that the drag and edit tests track.
        juce::uint8 contentOf (int i) { return scene (i).getData()[0]; }

        void fillScenes()
        {
            // Scene i gets content i + 1, giving 1, 2, 3, 4 for four scenes, so any copy or swap
            // shows up in contentOf.
            for (int i = 0; i < environment->getDataCenter()->getSceneSet()->size(); ++i)
                scene (i).getData()[0] = (juce::uint8) (i + 1);
        }

        std::vector<Recorder::Entry> drain()
        {
            // Messages are posted, so they reach the recorder only once deliverPosted dispatches
            // them. The list is cleared so the next call sees only new messages.
            test_support::deliverPosted();
            auto result = recorder.entries;
            recorder.entries.clear();
            return result;
        }

        juce::File makeFile (const juce::String& name)
        {
            folder.createDirectory();
            auto file = folder.getChildFile (name);
            // The file is given content so it exists as a real file, unlike the missing-file case.
            file.replaceWithText ("x");
            return file;
        }

        CommonLookAndFeel lookAndFeel;
        // JUCE's UndoManager takes the units to keep and the minimum number of transactions to
        // keep.
        juce::UndoManager undoManager { 30000, 30 };
        FakeSceneServices services;
        Recorder recorder;
        std::unique_ptr<DeviceEnvironment> environment;
        std::unique_ptr<SceneSelectComponent> strip;
        juce::File folder = test_support::uniqueTempChild ("scenestrip");
    };

    juce::DragAndDropTarget::SourceDetails sceneDrag (juce::Component* source)
    {
        // This is a drag that carries the strip's own description, from source, at position (5,
        // 5).
        return { SceneSelectButtonComponent::dragDescription, source, { 5, 5 } };
    }
}

//==============================================================================
TEST_F (StripFixture, ButtonsLieEightToARowWithTheGlobalButtonAtTheRightEnd)
{
    struct Case
    {
        int modelId, numScenes, height;
        bool global;
    };

    const Case cases[] = {
        { q2020Id, 4, 36, true },
        { q2030Id, 4, 36, false },
        { q2110Id, 8, 36, true },
        { q2090Id, 16, 66, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.modelId);
        open (c.modelId, c.numScenes);
        auto& s = makeStrip (c.numScenes);
        EXPECT_EQ (s.getHeight(), c.height);
        EXPECT_EQ (s.getName(), "SceneSelectComponent");

        ASSERT_EQ (s.getNumSceneButtons(), c.numScenes);
        for (int i = 0; i < c.numScenes; ++i)
        {
            // Buttons are 80 by 24 on an 88-pixel pitch, eight to a row, with rows 30 apart. Scene
            // 9, for example, is at x = 1 * 88 + 8 = 96 and y = 1 * 30 + 6 = 36.
            EXPECT_EQ (button (i).getBounds(), juce::Rectangle<int> ((i % 8) * 88 + 8, (i / 8) * 30 + 6, 80, 24)) << i;
            EXPECT_EQ (button (i).getName(), "Scene" + juce::String (i) + "Button");
            EXPECT_EQ (button (i).getParentComponent(), &s);
        }

        ASSERT_EQ (s.getGlobalButton() != nullptr, c.global);
        if (c.global)
        {
            // The Global button is 88 from the right edge at x = 658 and centred vertically: y =
            // 36 / 2 - 12 = 6, or 66 / 2 - 12 = 21.
            EXPECT_EQ (s.getGlobalButton()->getBounds(), juce::Rectangle<int> (746 - 88, c.height / 2 - 12, 80, 24));
        }
    }

    // The second row of sixteen starts at y = 36.
    EXPECT_EQ (button (8).getY(), 36);
    EXPECT_EQ (button (15).getPosition(), juce::Point<int> (7 * 88 + 8, 36));
}

TEST_F (StripFixture, AOneSceneModelOrNoEnvironmentGetsNoButtons)
{
    // A one-scene model gets neither scene buttons nor a Global button.
    open (q2010Id, 1);
    EXPECT_EQ (makeStrip (1).getNumSceneButtons(), 0);
    EXPECT_EQ (strip->getGlobalButton(), nullptr);

    strip.reset();
    setCurrentDeviceEnvironment (nullptr);
    // Without any environment, even a four-scene height gives no buttons.
    EXPECT_EQ (makeStrip (4).getNumSceneButtons(), 0);
    EXPECT_EQ (strip->getGlobalButton(), nullptr);
}

TEST_F (StripFixture, ButtonsShowTheSceneNameOrSceneNumberInTheCurrentScenesColour)
{
    auto& env = open (q2020Id, 4);
    env.getSceneDataAccessor()->setName (scene (1), "Lead");
    // A name of only spaces trims to empty, so scene 3 falls back to its number label.
    env.getSceneDataAccessor()->setName (scene (2), "   ");
    env.setCurrentScene (1);
    auto& s = makeStrip (4);

    const juce::StringArray labels { "Scene 1", "Lead", "Scene 3", "Scene 4" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (button (i).getLabel(), labels[i]);
        // The expected text has its spaces removed, so "Scene 1" is matched as "Scene1".
        EXPECT_EQ (drawn_text::of (button (i)), labels[i].removeCharacters (" "));
    }

    // No background of their own: the strip's fill shows through, the text in
    // yellow for the current scene and grey for the others.
    const auto picture = s.createComponentSnapshot (s.getLocalBounds(), false);
    EXPECT_EQ (picture.getPixelAt (2, 2), juce::Colour (stripColour));
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        const auto area = button (i).getBounds();
        // Scene index 1 is current, so only its area has the current colour and the others have
        // the other colour.
        EXPECT_EQ (drawn_text::hasColourNear (picture, area, juce::Colour (currentColour)), i == 1);
        EXPECT_EQ (drawn_text::hasColourNear (picture, area, juce::Colour (otherColour)), i != 1);
        EXPECT_EQ (drawn_text::coloursIn (picture, area).count (stripColour), 1u) << "the strip's colour around the text";
    }
}

TEST_F (StripFixture, TheGlobalButtonAlwaysReadsGlobalAndOpensTheGlobalEditor)
{
    open (q2020Id, 4);
    auto& s = makeStrip (4);
    auto* global = s.getGlobalButton();
    ASSERT_NE (global, nullptr);

    // The face says "Global" whatever the localised button text is, empty too.
    for (auto text : { "", "Something else" })
    {
        // Setting the button text, even to empty, must not change the drawn "Global".
        global->setButtonText (text);
        EXPECT_EQ (drawn_text::of (*global), "Global");
    }

    const auto picture = global->createComponentSnapshot (global->getLocalBounds(), false);
    EXPECT_TRUE (drawn_text::hasColourNear (picture, picture.getBounds(), juce::Colour (otherColour)));
    EXPECT_EQ (drawn_text::coloursIn (picture, picture.getBounds()).count (stripColour), 1u);

    // The click is posted; deliverPosted runs it and the global editor is asked for once.
    global->triggerClick();
    test_support::deliverPosted();
    EXPECT_EQ (services.globalEditorsShown, 1);

    // With gui off the click is still delivered, but the count stays at 1.
    services.gui = false;
    global->triggerClick();
    test_support::deliverPosted();
    EXPECT_EQ (services.globalEditorsShown, 1) << "no GUI manager, no global editor";
}

TEST_F (StripFixture, AClickMakesThatSceneCurrentAndRepaintsTheStrip)
{
    auto& env = open (q2020Id, 4);
    makeStrip (4);
    drain();

    // mouseDown is called directly with a synthesised click, without going through the message
    // loop.
    button (2).mouseDown (panel_test::click (button (2)));
    EXPECT_EQ (env.getCurrentScene(), 2);

    // Choosing a scene posts exactly one documentChanged message and leaves no undo step.
    const auto posted = drain();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].type, MessageType::documentChanged);
    EXPECT_EQ (undoManager.getNumActionsInCurrentTransaction(), 0) << "choosing a scene is no edit";
    EXPECT_FALSE (undoManager.canUndo());
}

TEST_F (StripFixture, DraggingASceneCopiesWithCtrlOrSwapsAsOneUndoStep)
{
    struct Case
    {
        const char* what;
        int from, to;
        bool ctrl;
        std::vector<int> after; // content bytes of scenes 0..3
        int current;
    };

    // Worked contents from 1, 2, 3, 4: Ctrl copies scene 1's byte onto the third scene, giving 1,
    // 2, 1, 4. Swapping the first and third gives 3, 2, 1, 4. Swapping the fourth and second gives
    // 1, 4, 3, 2. In every case the drop target becomes current.
    const Case cases[] = {
        { "Ctrl copies scene 1 onto 3", 0, 2, true, { 1, 2, 1, 4 }, 2 },
        { "without Ctrl 1 and 3 swap", 0, 2, false, { 3, 2, 1, 4 }, 2 },
        { "the other way round", 3, 1, false, { 1, 4, 3, 2 }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& env = open (q2020Id, 4);
        makeStrip (4);
        fillScenes();
        // Naming the source scene shows whether the name travels. The target's old name is kept so
        // the undo check can compare it.
        env.getSceneDataAccessor()->setName (scene (c.from), "Moved");
        const auto nameBefore = env.getSceneDataAccessor()->getName (scene (c.to));

        {
            // The modifiers are set only inside this block, so later checks run without Ctrl held.
            panel_test::ScopedModifiers mods (c.ctrl ? juce::ModifierKeys::ctrlModifier : 0);
            EXPECT_TRUE (button (c.to).isInterestedInDragSource (sceneDrag (&button (c.from))));
            button (c.to).itemDropped (sceneDrag (&button (c.from)));
        }

        std::vector<int> contents;
        for (int i = 0; i < 4; ++i)
            contents.push_back (contentOf (i));
        EXPECT_EQ (contents, c.after);
        EXPECT_EQ (env.getCurrentScene(), c.current);
        EXPECT_EQ (button (c.to).getLabel(), "Moved") << "the whole scene travels, name and all";
        // Only a copy leaves "Moved" on the source as well; a swap carries the target's old label
        // back to the source.
        EXPECT_EQ (button (c.from).getLabel() == "Moved", c.ctrl);
        EXPECT_TRUE (env.getDataCenter()->isModified());

        // A single undo restores both scenes, the target's name and the unmodified flag, so the
        // drop counts as one step.
        EXPECT_TRUE (undoManager.undo());
        EXPECT_FALSE (undoManager.canUndo()) << "one step";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (contentOf (i), i + 1) << i;
        EXPECT_EQ (env.getSceneDataAccessor()->getName (scene (c.to)), nameBefore);
        EXPECT_FALSE (env.getDataCenter()->isModified());
    }
}

TEST_F (StripFixture, DragsThatAreNoSceneMoveChangeNothing)
{
    auto& env = open (q2020Id, 4);
    makeStrip (4);
    fillScenes();
    juce::Label stranger;

    // Onto itself, from something that is no scene button, of another description.
    button (1).itemDropped (sceneDrag (&button (1)));
    button (1).itemDropped (sceneDrag (&stranger));
    EXPECT_FALSE (button (1).isInterestedInDragSource ({ "SomethingElse", &button (0), { 0, 0 } }));
    button (1).itemDropped ({ "SomethingElse", &button (0), { 0, 0 } });

    EXPECT_FALSE (undoManager.canUndo());
    EXPECT_EQ (env.getCurrentScene(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (contentOf (i), i + 1);

    // Without a core behind the view there is nobody to undo it: nothing happens.
    services.host = false;
    button (2).itemDropped (sceneDrag (&button (0)));
    EXPECT_EQ (contentOf (2), 3);
}

TEST_F (StripFixture, FilesDroppedOnAButtonTakeOnlyTheFirstSceneFileOfTheOpenModel)
{
    open (q2020Id, 4);
    makeStrip (4);
    drain();

    const auto ownScene = makeFile ("a.tolvin_data").getFullPathName();
    const auto ownScene2 = makeFile ("b.tolvin_data").getFullPathName();
    const auto ownSet = makeFile ("c.tolvin_set").getFullPathName();
    const auto ownGlobal = makeFile ("d.tolvin_glob").getFullPathName();
    const auto otherScene = makeFile ("e.srnek_data").getFullPathName();
    const auto missing = folder.getChildFile ("f.tolvin_data").getFullPathName();

    struct Case
    {
        const char* what;
        juce::StringArray files;
        juce::String taken; // empty: refused
    };

    // Only a file that exists, has an absolute path and the open model's scene extension is taken,
    // and only the first such file in the list. For example, "other kinds before a valid one"
    // skips the set, global and missing files and takes b.
    const Case cases[] = {
        { "a scene file of the open model", { ownScene }, "a.tolvin_data" },
        { "a scene-set file", { ownSet }, {} },
        { "a global-data file", { ownGlobal }, {} },
        { "another model's scene file", { otherScene }, {} },
        { "a file that is not there", { missing }, {} },
        { "a folder", { folder.getFullPathName() }, {} },
        { "a relative path", { "a.tolvin_data" }, {} },
        { "two scene files: the first", { ownScene, ownScene2 }, "a.tolvin_data" },
        // Today's drop took the first scene file of any model here.
        { "another model's file before a valid one", { otherScene, ownScene2, ownScene }, "b.tolvin_data" },
        { "other kinds before a valid one", { ownSet, ownGlobal, missing, ownScene2 }, "b.tolvin_data" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The interest check and the drop agree: whenever a file is taken, the button also reports
        // interest in that list.
        EXPECT_EQ (button (3).isInterestedInFileDrag (c.files), c.taken.isNotEmpty());

        button (3).filesDropped (c.files, 5, 5);
        const auto posted = drain();
        if (c.taken.isEmpty())
        {
            EXPECT_TRUE (posted.empty());
            continue;
        }

        ASSERT_EQ (posted.size(), 1u);
        EXPECT_EQ (posted[0].type, MessageType::sceneFileDropped);
        // param1 carries the index of the button the file was dropped on.
        EXPECT_EQ (posted[0].param1, 3) << "the scene it was dropped on";
        EXPECT_EQ (posted[0].fileName, c.taken);
    }

    // Without an open model nothing is taken.
    setCurrentDeviceEnvironment (nullptr);
    EXPECT_FALSE (button (3).isInterestedInFileDrag ({ ownScene }));
    button (3).filesDropped ({ ownScene }, 5, 5);
    EXPECT_TRUE (drain().empty());
}

TEST_F (StripFixture, EditCommandsActOnTheCurrentSceneThroughTheKeyboardFocus)
{
    auto& env = open (q2020Id, 4);
    auto& s = makeStrip (4);
    fillScenes();

    juce::Array<juce::CommandID> commands;
    s.getAllCommands (commands);
    // The commands trace below as 515 copy, 516 paste, 517 clear and 514 cut, applied to the
    // current scene.
    EXPECT_EQ (commands, juce::Array<juce::CommandID> ({ 514, 515, 516, 517 }));

    juce::ApplicationCommandInfo copyInfo (515);
    s.getCommandInfo (515, copyInfo);
    ASSERT_EQ (copyInfo.defaultKeypresses.size(), 1);
    EXPECT_EQ (copyInfo.defaultKeypresses[0], juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
    juce::ApplicationCommandInfo clearInfo (517);
    s.getCommandInfo (517, clearInfo);
    EXPECT_TRUE (clearInfo.defaultKeypresses.isEmpty());

    // Without a first target the command manager asks the focused component
    // and its parents: the strip takes the focus of a click on its buttons.
    EXPECT_TRUE (s.getWantsKeyboardFocus());
    EXPECT_FALSE (button (0).getWantsKeyboardFocus());
    // The buttons do not take focus, so the command lookup from a button lands on the strip
    // itself.
    EXPECT_EQ (juce::ApplicationCommandManager::findTargetForComponent (&button (0)), &s);
    // The second argument false makes invoke run the command synchronously, so contents can be
    // checked straight after.
    const auto invoke = [&s] (juce::CommandID id) { return s.invoke (juce::ApplicationCommandTarget::InvocationInfo (id), false); };

    // Copy scene 2, paste it into scene 4; clear scene 3; cut scene 1.
    env.setCurrentScene (1);
    EXPECT_TRUE (invoke (515));
    env.setCurrentScene (3);
    EXPECT_TRUE (invoke (516));
    // The fourth scene now holds scene 2's content byte 2.
    EXPECT_EQ (contentOf (3), 2);
    env.setCurrentScene (2);
    EXPECT_TRUE (invoke (517));
    EXPECT_EQ (contentOf (2), 0x40) << "back to the model's default";
    env.setCurrentScene (0);
    EXPECT_TRUE (invoke (514));
    // Cutting empties the first scene to the default 0x40 and puts its content on the clipboard,
    // replacing the copy of scene 2.
    EXPECT_EQ (contentOf (0), 0x40);
    env.setCurrentScene (1);
    EXPECT_TRUE (invoke (516));
    // Pasting into the second scene brings back the cut scene's content byte 1, not the earlier
    // copy's 2.
    EXPECT_EQ (contentOf (1), 1) << "the cut scene went to the clipboard";

    setCurrentDeviceEnvironment (nullptr);
    // Without an environment copy returns false, as does the unknown command 600 once the
    // environment is back.
    EXPECT_FALSE (s.perform (juce::ApplicationCommandTarget::InvocationInfo (515)));
    setCurrentDeviceEnvironment (environment.get());
    EXPECT_FALSE (s.perform (juce::ApplicationCommandTarget::InvocationInfo (600)));
}
