/*
 * Exercises DeviceEnvironment on the test model. It covers copying, cutting, clearing and pasting
 * controller parameter blocks and whole scenes, and how paste matches blocks to controllers by
 * edit type. It also covers truncated or hostile clipboard text, selection updates, refresh
 * messages, and rebinding of the device id after rescans. The fixture opens a fresh environment
 * through Services and writes controller values straight into scene 0, two bytes per controller,
 * so results can be compared with the defaults. Data-changing operations are expected to add an
 * undo step and mark the data modified, and undoing back to the start clears that flag again. The
 * builder tests check which objects each model id receives.
 */
#include "TestEnvironment.h"

#include "core/data/ParameterBlock.h"
#include "core/environment/ControllerSelection.h"
#include "core/registry/SupportedModels.h"
#include "core/xml/HostileXml.h"
#include "models/DeviceEnvironmentBuilder.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace test_model
{
    namespace
    {
        using Values = std::array<int, 2>;

        /** Records the program-wide messages of one type. */
        class MessageRecorder : public juce::MessageListener
        {
        public:
            // Registers with the shared MessageEngine on construction and unregisters on
            // destruction, so it relies on MessageEngine::peek() being valid at both points, which
            // the fixture's Services provides.
            explicit MessageRecorder (int typeToRecord) : type (typeToRecord) { MessageEngine::peek()->addListener (this); }
            ~MessageRecorder() override { MessageEngine::peek()->removeListener (this); }

            void handleMessage (const juce::Message& message) override
            {
                // Keeps only Message4Param messages of the recorded type and stores their data
                // pointer; tests compare that pointer with the sender they passed in.
                if (auto* m = dynamic_cast<const Message4Param*> (&message); m != nullptr && m->type == type)
                    data.push_back (m->data);
            }

            const int type;
            std::vector<void*> data;
        };

        // Builds a two-parameter block for the given edit type. The model defaults to the test
        // model's modelId; passing another id gives a block that paste applies to no controller
        // (see the paste cases).
        ParameterBlockData block (int editType, int first, int second, int model = modelId)
        {
            ParameterBlockData b;
            b.modelId = model;
            b.editType = editType;
            b.sourceControllerType = 5; // where a block came from plays no part in pasting
            b.sourceControllerIndex = 9;
            b.addParameter (0, first);
            b.addParameter (1, second);
            return b;
        }

        class DeviceEnvironmentTest : public ::testing::Test
        {
        protected:
            DeviceEnvironmentTest() { services.open (buildEnvironment()); }

            DeviceEnvironment& env() { return *services.environment; }
            Values values (int controller) { return controllerValues (services.scene (0), controller); }
            // Controller i occupies scene bytes 2i and 2i+1, so for controller 3 this reads
            // defaultScene[6] and defaultScene[7].
            Values defaults (int controller) { return { defaultScene[controller * 2], defaultScene[controller * 2 + 1] }; }

            void setValues (int controller, int first, int second)
            {
                // Writes into the scene bytes directly, past the undo manager, so this setup is
                // neither undoable nor marked as modified, as the copy test's isModified check
                // shows.
                services.scene (0).getData()[controller * 2] = (juce::uint8) first;
                services.scene (0).getData()[controller * 2 + 1] = (juce::uint8) second;
            }

            void putBlocks (std::initializer_list<ParameterBlockData> blocks)
            {
                ParameterBlockSet set;
                for (auto& b : blocks)
                    set.add (b);
                // An ASSERT inside a void helper returns only from the helper, so a failed SetData
                // stops this function while the calling test carries on.
                ASSERT_TRUE (services.clipboard().SetData (env().getParameterFormatName(), set.toClipboardData()));
            }

            ParameterBlockSet clipboardBlocks()
            {
                juce::MemoryBlock data;
                // ASSERT macros need a void function, so a missing format is only reported here
                // and the empty block is still handed to fromClipboardData.
                EXPECT_TRUE (services.clipboard().GetData (env().getParameterFormatName(), data));
                return ParameterBlockSet::fromClipboardData (data);
            }

            /** Something that is not ours, to see whether an operation touched the clipboard. */
            void putSentinel() { ASSERT_TRUE (services.clipboard().SetData ("TEXT", juce::MemoryBlock ("x", 1))); }
            // Tests take the TEXT entry's survival as evidence that the operation did not write to
            // the clipboard.
            bool sentinelStillThere() { return services.clipboard().IsFormatAvailable ("TEXT"); }

            Services services;
        };
    }

    TEST_F (DeviceEnvironmentTest, FormatNamesCarryTheLocalisedDeviceNameWithItsTrailingBlank)
    {
        // The expected strings contain two spaces before the dash: the localized device name ends
        // in a blank, and the format suffix adds its own " - ".
        EXPECT_EQ (env().getSceneFormatName(), "Brasko2  - SceneData");
        EXPECT_EQ (env().getParameterFormatName(), "Brasko2  - SceneParameter");

        // Another model, another language: other formats.
        const DeviceEnvironment brasko (DeviceId (12, false, 0, {}, 0, {}, 0, 0, 0));
        EXPECT_EQ (brasko.getSceneFormatName(), "Brasko - SceneData");
    }

    TEST_F (DeviceEnvironmentTest, FormatNamesFollowTheUserLanguage)
    {
        // The environment is closed before the resource is swapped. The new factory only takes
        // effect on the next acquire, so the release/acquire pair is what switches the strings to
        // Japanese.
        services.close();
        CVWBResource::release();
        CVWBResource::setFactoryForTesting ([] { return new CVWBResource ("ja"); });
        CVWBResource::acquire();

        const DeviceEnvironment japanese (connectedDevice());
        const auto name = japanese.getSceneFormatName();
        EXPECT_TRUE (name.endsWith (" - SceneData"));
        EXPECT_NE (name, "Brasko2  - SceneData");
        // Compares against the string looked up under the new language rather than a literal, so
        // the test does not depend on the translated text.
        EXPECT_EQ (name, getLocalizedString ("DeviceName_Q2050") + " - SceneData");
    }

    TEST_F (DeviceEnvironmentTest, CopyPutsTheSelectedControllersInIndexOrder)
    {
        setValues (1, 1, 2);
        setValues (3, 3, 4);
        // The selection is given as 3 then 1, yet the blocks come out ordered by controller index.
        services.select ({ 3, 1 });

        env().copyParameters();

        const auto blocks = clipboardBlocks();
        ASSERT_EQ (blocks.size(), 2);
        ParameterBlockData first, second;
        blocks.get (first, 0);
        blocks.get (second, 1);
        EXPECT_EQ (first.sourceControllerIndex, 1);
        // In the test model controllers 0 to 2 are knobs and 3 is a button, which is why the two
        // blocks carry different edit types.
        EXPECT_EQ (first.editType, knob);
        EXPECT_EQ (second.sourceControllerIndex, 3);
        EXPECT_EQ (second.editType, button);
        ParameterPair pair;
        second.getPair (pair, 1);
        EXPECT_EQ (pair.value, 4);

        // Copy only reads the data: it leaves no undo step and does not set the modified flag.
        EXPECT_FALSE (services.undoManager.canUndo());
        EXPECT_FALSE (services.data().isModified());
    }

    TEST_F (DeviceEnvironmentTest, WithNothingSelectedCopyAndCutLeaveClipboardAndHistoryAlone)
    {
        putSentinel();
        services.select ({});

        env().copyParameters();
        env().cutParameters();
        // Clear is included as well: with an empty selection, none of the three operations touches
        // the clipboard, the history or the data.
        env().clearParameters();

        EXPECT_TRUE (sentinelStillThere());
        EXPECT_FALSE (services.undoManager.canUndo());
        EXPECT_FALSE (services.data().isModified());
    }

    TEST_F (DeviceEnvironmentTest, CutKeepsTheOldValuesOnTheClipboardAndIsOneUndoStep)
    {
        setValues (0, 1, 2);
        setValues (2, 5, 6);
        services.select ({ 0, 2 });

        env().cutParameters();

        // Cut puts the previous values on the clipboard (checked below) and resets each selected
        // controller to the scene defaults.
        EXPECT_EQ (values (0), defaults (0));
        EXPECT_EQ (values (2), defaults (2));
        EXPECT_TRUE (services.data().isModified());

        const auto blocks = clipboardBlocks();
        ASSERT_EQ (blocks.size(), 2);
        ParameterBlockData first;
        blocks.get (first, 0);
        ParameterPair pair;
        first.getPair (pair, 0);
        EXPECT_EQ (pair.value, 1);

        // One undo brings back both controllers, and undoing to the start also clears the modified
        // flag.
        ASSERT_TRUE (services.undoManager.undo());
        EXPECT_EQ (values (0), (Values { 1, 2 }));
        EXPECT_EQ (values (2), (Values { 5, 6 }));
        EXPECT_FALSE (services.data().isModified());
        EXPECT_FALSE (services.undoManager.canUndo());

        // Redo applies the reset again and marks the data modified once more.
        ASSERT_TRUE (services.undoManager.redo());
        EXPECT_EQ (values (0), defaults (0));
        EXPECT_TRUE (services.data().isModified());
    }

    TEST_F (DeviceEnvironmentTest, ClearResetsTheSelectionWithoutTouchingTheClipboard)
    {
        putSentinel();
        setValues (3, 99, 98);
        services.select ({ 3 });

        // Clear performs the cut's reset without writing the clipboard, and it still records an
        // undo step.
        env().clearParameters();

        EXPECT_EQ (values (3), defaults (3));
        EXPECT_TRUE (sentinelStillThere());
        ASSERT_TRUE (services.undoManager.undo());
        EXPECT_EQ (values (3), (Values { 99, 98 }));
        EXPECT_FALSE (services.data().isModified());
    }

    TEST_F (DeviceEnvironmentTest, PasteFollowsTheBlockOrderAndTheEditTypes)
    {
        struct Case
        {
            const char* what;
            std::vector<ParameterBlockData> blocks;
            std::vector<int> selection;
            std::array<Values, numControllers> expected; // u = unchanged
            bool step;
        };
        // u marks a controller that should keep its default; stored values are bytes from 0 to
        // 255, so -1 never matches a real value.
        const Values u { -1, -1 };

        // For each selected controller, paste takes the first unused block whose edit type matches
        // the controller's own. Controllers without a match and leftover blocks are left alone. In
        // the third case, knob 0 skips the button block and takes the knob block, while button 3
        // takes the button block. A block from another model matches nothing, yet it still counts
        // as a step and marks the data modified.
        const std::vector<Case> cases {
            { "two knob blocks on three knobs: the first two change",
              { block (knob, 1, 2), block (knob, 3, 4) },
              { 0, 1, 2 },
              { Values { 1, 2 }, Values { 3, 4 }, u, u },
              true },
            { "a block of another edit type changes nothing and adds no step",
              { block (button, 7, 7) },
              { 0, 1, 2 },
              { u, u, u, u },
              false },
            { "each controller takes the first remaining block of its type",
              { block (button, 7, 8), block (knob, 1, 2) },
              { 0, 3 },
              { Values { 1, 2 }, u, u, Values { 7, 8 } },
              true },
            { "leftover blocks are dropped",
              { block (knob, 1, 2), block (knob, 3, 4), block (knob, 5, 6) },
              { 2 },
              { u, u, Values { 1, 2 }, u },
              true },
            { "a block of another model lands nowhere but is still one step",
              { block (knob, 1, 2, 12) },
              { 0 },
              { u, u, u, u },
              true },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            // Each case starts from a freshly built environment, and opening it empties the undo
            // history, so values start at the defaults and canUndo reflects only this case's
            // paste.
            services.open (buildEnvironment());

            ParameterBlockSet set;
            for (auto& b : c.blocks)
                set.add (b);
            ASSERT_TRUE (services.clipboard().SetData (env().getParameterFormatName(), set.toClipboardData()));
            services.select (c.selection);

            env().pasteParameters();

            for (int i = 0; i < numControllers; ++i)
                EXPECT_EQ (values (i), c.expected[(size_t) i] == u ? defaults (i) : c.expected[(size_t) i]) << "controller " << i;
            EXPECT_EQ (services.undoManager.canUndo(), c.step);
            EXPECT_EQ (services.data().isModified(), c.step);

            if (c.step)
            {
                // When a step was recorded, one undo must restore every controller's default and
                // clear the modified flag.
                ASSERT_TRUE (services.undoManager.undo());
                for (int i = 0; i < numControllers; ++i)
                    EXPECT_EQ (values (i), defaults (i));
                EXPECT_FALSE (services.data().isModified());
            }
        }
    }

    TEST_F (DeviceEnvironmentTest, PasteReadsOnlyWithinTheClipboardBlock)
    {
        services.select ({ 0 });
        const auto format = env().getParameterFormatName();

        // A document without its terminating zero still ends at the block's end.
        ParameterBlockSet set;
        set.add (block (knob, 1, 2));
        auto data = set.toClipboardData();
        // Drops the last byte, which the comment above calls the terminating zero; paste must
        // still read the text up to the end of the block.
        data.setSize (data.getSize() - 1);
        ASSERT_TRUE (services.clipboard().SetData (format, data));
        env().pasteParameters();
        EXPECT_EQ (values (0), (Values { 1, 2 }));

        // Cut short, the text does not parse: nothing happens.
        services.open (buildEnvironment());
        services.select ({ 0 });
        // Halving the already shortened block cuts the text in the middle, so parsing fails and no
        // undo step is made.
        data.setSize (data.getSize() / 2);
        ASSERT_TRUE (services.clipboard().SetData (format, data));
        env().pasteParameters();
        EXPECT_EQ (values (0), defaults (0));
        EXPECT_FALSE (services.undoManager.canUndo());

        // Another model's controllers are another format: not pasted here.
        ASSERT_TRUE (services.clipboard().SetData ("Brasko - SceneParameter", set.toClipboardData()));
        // The data sits under the other model's format, so this environment's paste finds nothing
        // in its own format.
        env().pasteParameters();
        EXPECT_EQ (values (0), defaults (0));
        EXPECT_FALSE (services.undoManager.canUndo());
    }

    TEST_F (DeviceEnvironmentTest, PastingTextThatHungTheEditorPastesNothingAndTheLoopRunsOn)
    {
        services.select ({ 0 });
        const auto format = env().getParameterFormatName();

        // Each reproducer's bytes are placed on the clipboard in turn. The guard, created with the
        // reproducer's name, is scoped to the paste call alone.
        for (const auto& reproducer : hostile_xml::reproducers())
        {
            SCOPED_TRACE (reproducer.name);
            ASSERT_TRUE (services.clipboard().SetData (format, reproducer.bytes));

            {
                const hostile_xml::HangGuard guard (reproducer.name);
                env().pasteParameters();
            }

            EXPECT_EQ (values (0), defaults (0));
            EXPECT_FALSE (services.undoManager.canUndo());
            EXPECT_FALSE (services.data().isModified());

            // Posting an async callback and pumping until it runs shows the message loop still
            // delivers messages after the hostile paste.
            bool delivered = false;
            juce::MessageManager::callAsync ([&delivered] { delivered = true; });
            EXPECT_TRUE (test_support::pumpUntil ([&delivered] { return delivered; }));
        }
    }

    TEST_F (DeviceEnvironmentTest, CopyAndPasteOfControllersRoundTrip)
    {
        setValues (0, 1, 2);
        setValues (3, 3, 4);
        services.select ({ 0, 3 });
        env().copyParameters();

        // Two blocks come in (a knob from 0, a button from 3) for controllers 1, 2 and 3.
        // Controller 1 takes the knob block, controller 2 finds no knob block left and keeps its
        // default, and controller 3 takes the button block.
        services.select ({ 1, 2, 3 });
        env().pasteParameters();

        EXPECT_EQ (values (1), (Values { 1, 2 }));
        EXPECT_EQ (values (2), defaults (2));
        EXPECT_EQ (values (3), (Values { 3, 4 }));
    }

    TEST_F (DeviceEnvironmentTest, SceneCopyCutPasteAndClear)
    {
        auto& scene = services.scene (0);
        scene.getData()[0] = 77;
        const auto edited = bytesOf (scene);
        const auto format = env().getSceneFormatName();

        // The scene copy goes out under this model's scene format only; the other model's scene
        // format stays absent.
        env().copySceneData();
        juce::MemoryBlock onClipboard;
        ASSERT_TRUE (services.clipboard().GetData (format, onClipboard));
        EXPECT_EQ (onClipboard, edited);
        EXPECT_FALSE (services.clipboard().IsFormatAvailable ("Brasko - SceneData"));
        EXPECT_FALSE (services.undoManager.canUndo());

        // Cut writes the edited bytes to the clipboard again and resets the scene to defaultScene.
        // Undo brings the edit back, and with no earlier step the modified flag clears.
        env().cutSceneData();
        EXPECT_EQ (bytesOf (scene), juce::MemoryBlock (defaultScene, sceneSize));
        ASSERT_TRUE (services.clipboard().GetData (format, onClipboard));
        EXPECT_EQ (onClipboard, edited);
        ASSERT_TRUE (services.undoManager.undo());
        EXPECT_EQ (bytesOf (scene), edited);
        EXPECT_FALSE (services.data().isModified());

        // Paste targets the current scene, here scene 2. The two undos below walk back first the
        // clear and then the paste.
        env().setCurrentScene (2);
        env().pasteSceneData();
        EXPECT_EQ (bytesOf (services.scene (2)), edited);
        EXPECT_TRUE (services.data().isModified());

        env().clearSceneData();
        EXPECT_EQ (bytesOf (services.scene (2)), juce::MemoryBlock (defaultScene, sceneSize));
        ASSERT_TRUE (services.undoManager.undo());
        EXPECT_EQ (bytesOf (services.scene (2)), edited);
        ASSERT_TRUE (services.undoManager.undo());
        EXPECT_EQ (bytesOf (services.scene (2)), juce::MemoryBlock (defaultScene, sceneSize));
        EXPECT_FALSE (services.data().isModified());
    }

    TEST_F (DeviceEnvironmentTest, ScenePasteTakesAtMostTheSceneSize)
    {
        const auto format = env().getSceneFormatName();

        // The block is eight bytes longer than a scene and filled with 100, 101 and so on; only
        // the first sceneSize bytes may reach scene 0.
        juce::MemoryBlock longer (sceneSize + 8);
        for (size_t i = 0; i < longer.getSize(); ++i)
            longer[i] = (char) (100 + i);
        ASSERT_TRUE (services.clipboard().SetData (format, longer));
        env().pasteSceneData();
        EXPECT_EQ (bytesOf (services.scene (0)), juce::MemoryBlock (longer.getData(), sceneSize));
        EXPECT_EQ (services.scene (1).getData()[0], defaultScene[0]); // the next scene is untouched

        // A shorter block leaves the rest of the scene at the defaults.
        services.open (buildEnvironment());
        ASSERT_TRUE (services.clipboard().SetData (format, juce::MemoryBlock (longer.getData(), 3)));
        env().pasteSceneData();
        auto expected = juce::MemoryBlock (defaultScene, sceneSize);
        expected.copyFrom (longer.getData(), 0, 3);
        EXPECT_EQ (bytesOf (services.scene (0)), expected);
    }

    TEST_F (DeviceEnvironmentTest, OperationsWithoutTheirObjectsDoNothing)
    {
        // No undo manager: nothing that needs one changes the data.
        setCurrentUndoManager (nullptr);
        services.select ({ 0 });
        putBlocks ({ block (knob, 1, 2) });
        env().pasteParameters();
        env().cutParameters();
        env().clearParameters();
        env().cutSceneData();
        env().clearSceneData();
        EXPECT_EQ (values (0), defaults (0));
        EXPECT_FALSE (services.data().isModified());
        // The fixture's manager is restored before the rest of the test, so the later canUndo
        // check looks at the real history.
        setCurrentUndoManager (&services.undoManager);

        // An environment without model objects answers null and ignores the operations.
        DeviceEnvironment empty (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0));
        EXPECT_EQ (empty.getCurrentScene(), 0);
        // With no data center this call is ignored, and the current scene stays 0.
        empty.setCurrentScene (2);
        EXPECT_EQ (empty.getCurrentScene(), 0);
        EXPECT_EQ (empty.getCurrentSceneData(), nullptr);
        EXPECT_EQ (empty.getGlobalData(), nullptr);
        empty.copyParameters();
        empty.pasteParameters();
        empty.copySceneData();
        empty.pasteSceneData();
        empty.cutSceneData();
        EXPECT_FALSE (services.undoManager.canUndo());
    }

    TEST_F (DeviceEnvironmentTest, WithoutAClipboardCutStillResetsAndPasteDoesNothing)
    {
        // The blocks are placed before the clipboard is released, so they exist, but paste can no
        // longer reach them.
        putBlocks ({ block (knob, 1, 2) });
        CVWBClipboard::release();
        setValues (1, 5, 6);
        services.select ({ 0, 1 });

        env().pasteParameters();
        EXPECT_EQ (values (0), defaults (0));
        EXPECT_FALSE (services.undoManager.canUndo());

        // Cut still resets the selection and records a step, even though it cannot write the
        // clipboard.
        env().cutParameters();
        EXPECT_EQ (values (1), defaults (1));
        EXPECT_TRUE (services.undoManager.canUndo());

        env().copySceneData();
        env().pasteSceneData();
        env().clearSceneData();
        // After one undo the values from before the cut are back and nothing is left to undo.
        ASSERT_TRUE (services.undoManager.undo());
        EXPECT_EQ (values (1), (Values { 5, 6 }));
        EXPECT_FALSE (services.undoManager.canUndo());
        // Re-acquired before the test ends, so that it pairs with the release in the Services
        // destructor.
        CVWBClipboard::acquire();
    }

    TEST_F (DeviceEnvironmentTest, SelectionUpdateSetsTheCommonEditTypeAndPostsMessage15)
    {
        std::vector<int> shownPages;
        // The handler records the edit type each update shows; it is cleared at the end so no
        // later call reaches this test's locals.
        setEditPageHandler ([&] (int editType) { shownPages.push_back (editType); });
        MessageRecorder recorder (MessageType::selectionChanged);
        int sender = 0;

        struct Case
        {
            std::vector<int> selection;
            int editType;
        };
        // Only knobs give knob, only the button gives button, and a mix or an empty selection
        // gives 0.
        const Case cases[] { { { 0, 2 }, knob }, { { 3 }, button }, { { 1, 3 }, 0 }, { {}, 0 } };

        for (const auto& c : cases)
        {
            services.select (c.selection);
            updateSelection (services.gui(), &sender);
            EXPECT_EQ (env().getEditType(), c.editType);
        }
        EXPECT_EQ (shownPages, (std::vector<int> { knob, button, 0, 0 }));

        // The selection messages arrive only while the loop is pumped; the first one carries the
        // sender pointer passed to updateSelection.
        ASSERT_TRUE (test_support::pumpUntil ([&] { return recorder.data.size() == 4; }));
        EXPECT_EQ (recorder.data.front(), &sender);

        // Without an environment nothing happens.
        setCurrentDeviceEnvironment (nullptr);
        services.select ({ 0 });
        updateSelection (services.gui(), &sender);
        setCurrentDeviceEnvironment (services.environment.get());
        // The update without an environment showed no page, so the count is still four.
        EXPECT_EQ (shownPages.size(), 4u);
        setEditPageHandler (nullptr);
    }

    TEST_F (DeviceEnvironmentTest, SceneAndParameterTypeChangesAskForARefresh)
    {
        MessageRecorder recorder (MessageType::documentChanged);
        env().setCurrentScene (1);
        env().setParameterType (3);
        EXPECT_EQ (services.data().getCurrentScene(), 1);
        EXPECT_EQ (env().getCurrentSceneData(), &services.scene (1));
        EXPECT_EQ (env().getParameterType(), 3);
        // Each of the two changes posts one documentChanged message.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return recorder.data.size() == 2; }));
    }

    TEST_F (DeviceEnvironmentTest, RescansRebindTheDeviceId)
    {
        auto& list = *ConnectedDeviceIdList::peek();
        list.clear();
        // The message is delivered synchronously, so the environment has already reacted by the
        // time the next check runs.
        const auto rescan = [] { MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceListChanged), nullptr); };

        // Listed: unchanged.
        list.add (connectedDevice());
        rescan();
        EXPECT_TRUE (env().getDeviceId().isConnected());

        // Gone: disconnected, ports kept.
        list.clear();
        rescan();
        EXPECT_FALSE (env().getDeviceId().isConnected());
        EXPECT_EQ (env().getDeviceId().getMidiInName(), "Port In");

        // Another model only: still disconnected.
        list.add (DeviceId (12, true, 4, "Other In", 4, "Other Out", 0, 0, 0));
        rescan();
        EXPECT_FALSE (env().getDeviceId().isConnected());

        // Same model on other ports: taken ("Connected (new)").
        list.add (DeviceId (modelId, true, 5, "New In", 6, "New Out", 2, 3, 0));
        rescan();
        EXPECT_TRUE (env().getDeviceId().isConnected());
        EXPECT_EQ (env().getDeviceId().getMidiInName(), "New In");
        EXPECT_EQ (env().getDeviceId().getMidiOutIndex(), 6);

        // Disconnected again, then both ports listed: the same ports win over the first entry.
        list.clear();
        rescan();
        list.add (DeviceId (modelId, true, 7, "A In", 7, "A Out", 0, 0, 0));
        list.add (DeviceId (modelId, true, 8, "New In", 9, "New Out", 4, 5, 0));
        rescan();
        EXPECT_TRUE (env().getDeviceId().isConnected());
        EXPECT_EQ (env().getDeviceId().getMidiInIndex(), 8);
        // Major version 4 shows that the second entry, whose ports match the ones taken before,
        // won over the first entry.
        EXPECT_EQ (env().getDeviceId().getMajorVersion(), 4);

        // Without the list nothing changes.
        list.clear();
        // Released while the environment is connected; the rescan then keeps the current id, and
        // the acquire afterwards pairs with the Services destructor's release.
        ConnectedDeviceIdList::release();
        rescan();
        EXPECT_TRUE (env().getDeviceId().isConnected());
        ConnectedDeviceIdList::acquire();
    }

    TEST (DeviceEnvironmentBuilderTest, BuildsPerModelId)
    {
        Services services;
        // Model ids at or beyond numModels, and a default-constructed DeviceId, get no
        // environment.
        EXPECT_EQ (DeviceEnvironmentBuilder::build (DeviceId (SupportedModels::numModels, false, 0, {}, 0, {}, 0, 0, 0)), nullptr);
        EXPECT_EQ (DeviceEnvironmentBuilder::build (DeviceId()), nullptr);

        auto sequencer = DeviceEnvironmentBuilder::build (DeviceId (0, false, 0, {}, 0, {}, 0, 0, 0));
        ASSERT_NE (sequencer, nullptr);
        // Model 0 gets an environment that holds none of the model objects.
        EXPECT_EQ (sequencer->getDataCenter(), nullptr);
        EXPECT_EQ (sequencer->getSceneDataAccessor(), nullptr);
        EXPECT_EQ (sequencer->getGlobalDataAccessor(), nullptr);
        EXPECT_EQ (sequencer->getGlobalParameterDataAccessor(), nullptr);
        EXPECT_EQ (sequencer->getFileAccessor(), nullptr);
        EXPECT_EQ (sequencer->getGuiController(), nullptr);
        EXPECT_EQ (sequencer->getConnectionManager(), nullptr);
        EXPECT_EQ (sequencer->getStringTable(), nullptr);
        EXPECT_EQ (sequencer->getSysExGenerator(), nullptr);
        EXPECT_EQ (sequencer->getCurrentSceneData(), nullptr);

        // Every other supported model builds an environment that keeps the id's model and port
        // names.
        for (int model = 1; model < SupportedModels::numModels; ++model)
        {
            auto environment = DeviceEnvironmentBuilder::build (DeviceId (model, true, 1, "In", 2, "Out", 0, 0, 0));
            ASSERT_NE (environment, nullptr) << model;
            EXPECT_EQ (environment->getDeviceId().getModelId(), model);
            EXPECT_EQ (environment->getDeviceId().getMidiOutName(), "Out");
        }
    }

    TEST (DeviceEnvironmentBuilderTest, AssemblyMakesEveryObjectOfTheModel)
    {
        Services services;
        // Building the environment adds one MessageEngine listener, and destroying it at the end
        // of the block removes that listener again.
        const auto engineListeners = MessageEngine::peek()->getNumListeners();
        {
            auto environment = buildEnvironment();
            EXPECT_EQ (MessageEngine::peek()->getNumListeners(), engineListeners + 1);
            ASSERT_NE (environment->getDataCenter(), nullptr);
            EXPECT_EQ (environment->getDataCenter()->getSceneSet()->size(), numScenes);
            EXPECT_NE (environment->getSceneDataAccessor(), nullptr);
            EXPECT_NE (environment->getGlobalParameterDataAccessor(), nullptr);
            // Global data is present even though the model has no global data accessor.
            EXPECT_EQ (environment->getGlobalDataAccessor(), nullptr);
            EXPECT_NE (environment->getGuiController(), nullptr);
            EXPECT_NE (environment->getStringTable(), nullptr);
            EXPECT_EQ (environment->getFileAccessor(), nullptr);
            EXPECT_EQ (environment->getGuiController()->getNumControllers(), numControllers);
            EXPECT_EQ (environment->getParameterType(), 0);
            EXPECT_EQ (environment->getEditType(), 0);
            EXPECT_NE (environment->getGlobalData(), nullptr);
        }
        EXPECT_EQ (MessageEngine::peek()->getNumListeners(), engineListeners);
    }
}
