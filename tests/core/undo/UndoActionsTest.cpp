/*
 * Runs every scene undo action against the test model's environment, which Services opens. It
 * checks that perform, undo and redo change scene 1, leave scene 0 alone, and set the modified
 * flags as a saved or already modified document needs. Further tests cover actions made or run
 * with no environment, actions aimed at a missing scene, and the undo sizes each action reports.
 * They also cover how an old name is padded on undo and the device name action, which touches only
 * the global flag. The last tests route stores from a worker thread through
 * callOnMessageThreadAndWait, where the message thread must be pumped for the call to run.
 */
#include "../environment/TestEnvironment.h"

#include "core/undo/MessageThreadCall.h"
#include "core/undo/UndoActions.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace test_model
{
    namespace
    {
        // Shared target for the block, initialise, name and device name actions.
        const ParameterInformation knob1 (knob, 0, 1);

        ParameterBlockData knobBlock()
        {
            // A block for edit type knob, tagged with the test model's id, that sets parameter 0
            // to 90 and parameter 1 to 91.
            ParameterBlockData block;
            block.modelId = modelId;
            block.editType = knob;
            block.addParameter (0, 90);
            block.addParameter (1, 91);
            return block;
        }

        std::unique_ptr<SceneData> changedScene()
        {
            // Byte 0 is set to 55, so storing this scene shows up in byte 0, as the worker-thread
            // test checks.
            auto scene = std::make_unique<Scene>();
            scene->getData()[0] = 55;
            return scene;
        }

        /** The scene actions, made fresh for scene 1. */
        struct SceneActionCase
        {
            const char* name;
            // Returns a new action on each call, because juce::UndoManager takes ownership of what
            // it performs and each case needs its own action.
            std::function<juce::UndoableAction*()> make;
        };

        std::vector<SceneActionCase> sceneActions()
        {
            // All six actions target scene 1, so scene 0 serves as the scene that must not change.
            return {
                { "InitializeBlockAction", [] { return new InitializeBlockAction (1, knob1); } },
                { "InitializeSceneDataAction", [] { return new InitializeSceneDataAction (1); } },
                { "SetBlockDataAction", [] { return new SetBlockDataAction (1, knobBlock(), knob1); } },
                { "SetParameterAction", [] { return new SetParameterAction (1, 0, 1, 0, 66); } },
                { "SetSceneDataAction", [] { return new SetSceneDataAction (1, *changedScene()); } },
                { "SetSceneNameAction", [] { return new SetSceneNameAction (1, "New", knob1); } },
            };
        }

        class UndoActionsTest : public ::testing::Test
        {
        protected:
            // Each test starts with an environment open. Tests that need a clean state reopen it
            // themselves.
            UndoActionsTest() { services.open (buildEnvironment()); }

            /** Edits scene 1 so that every action visibly changes it. */
            void editScene()
            {
                // Writes 1, 2, 3 and so on into every byte below sceneSize - nameLength. An
                // initialise or store then differs from what the scene held, so every action's
                // change is visible.
                for (int i = 0; i < sceneSize - nameLength; ++i)
                    services.scene (1).getData()[i] = (juce::uint8) (i + 1);
            }

            Services services;
        };
    }

    TEST_F (UndoActionsTest, UndoAndRedoRestoreTheSceneAndTheModifiedFlag)
    {
        for (bool modifiedBefore : { false, true })
        {
            for (const auto& action : sceneActions())
            {
                SCOPED_TRACE (juce::String (action.name) + (modifiedBefore ? " on a modified document" : " on a saved document"));
                // Reopening for each case gives every action a fresh environment and undo history,
                // so no earlier case's edits or flags carry over.
                services.open (buildEnvironment());
                editScene();
                if (modifiedBefore)
                    services.data().setModified();
                // Snapshots of scene 1 and scene 0 taken before the action, to compare against
                // after perform, undo and redo.
                const auto before = bytesOf (services.scene (1));
                const auto otherScene = bytesOf (services.scene (0));

                // Starts a new transaction so that the single undo below reverts just this action.
                services.undoManager.beginNewTransaction();
                ASSERT_TRUE (services.undoManager.perform (action.make()));
                const auto after = bytesOf (services.scene (1));
                EXPECT_NE (after, before);
                EXPECT_TRUE (services.data().isModified());

                ASSERT_TRUE (services.undoManager.undo());
                EXPECT_EQ (bytesOf (services.scene (1)), before);
                // Undo must put the flag back to its earlier value, false on a saved document and
                // true on a modified one, not simply clear it.
                EXPECT_EQ (services.data().isModified(), modifiedBefore);

                ASSERT_TRUE (services.undoManager.redo());
                EXPECT_EQ (bytesOf (services.scene (1)), after);
                EXPECT_TRUE (services.data().isModified());

                EXPECT_EQ (bytesOf (services.scene (0)), otherScene);
                // Scene actions never touch the global flag.
                EXPECT_FALSE (services.data().globalModified);
            }
        }
    }

    TEST_F (UndoActionsTest, ActionsMadeWithoutAnEnvironmentFailAndChangeNothing)
    {
        // Closing first means the actions below are constructed with no environment.
        services.close();
        std::vector<std::unique_ptr<juce::UndoableAction>> actions;
        for (const auto& action : sceneActions())
            actions.emplace_back (action.make());
        actions.emplace_back (new SetDeviceNameAction ("Name", knob1));

        // Made without an environment, they stay unusable once one is open.
        services.open (buildEnvironment());
        const auto before = bytesOf (services.scene (1));
        for (size_t i = 0; i < actions.size(); ++i)
        {
            if (dynamic_cast<SetParameterAction*> (actions[i].get()) != nullptr)
                continue; // takes its snapshot when first performed, see below
            EXPECT_FALSE (actions[i]->perform()) << i;
            EXPECT_FALSE (actions[i]->undo()) << i;
        }
        EXPECT_EQ (bytesOf (services.scene (1)), before);
        EXPECT_FALSE (services.data().isModified());
        EXPECT_FALSE (services.data().globalModified);

        // While there is no environment, every action fails.
        setCurrentDeviceEnvironment (nullptr);
        for (const auto& action : sceneActions())
        {
            std::unique_ptr<juce::UndoableAction> made (action.make());
            EXPECT_FALSE (made->perform()) << action.name;
            EXPECT_FALSE (made->undo()) << action.name;
        }
        setCurrentDeviceEnvironment (services.environment.get());
    }

    TEST_F (UndoActionsTest, ActionsFailOnAMissingScene)
    {
        // numScenes is one past the last scene and -1 is below the first. Each action must refuse
        // and leave the document unmodified.
        for (const auto& make : std::vector<std::function<juce::UndoableAction*()>> {
                 [] { return new InitializeSceneDataAction (numScenes); },
                 [] { return new SetParameterAction (-1, 0, 0, 0, 1); },
                 [] { return new SetSceneDataAction (numScenes, Scene()); } })
        {
            std::unique_ptr<juce::UndoableAction> action (make());
            EXPECT_FALSE (action->perform());
            EXPECT_FALSE (services.data().isModified());
        }
    }

    TEST_F (UndoActionsTest, SizesInUnits)
    {
        // Actions that hold one scene snapshot report sceneSize. A store holds the old and the new
        // scene, so it reports 2 * sceneSize.
        EXPECT_EQ (InitializeBlockAction (0, knob1).getSizeInUnits(), sceneSize);
        EXPECT_EQ (InitializeSceneDataAction (0).getSizeInUnits(), sceneSize);
        EXPECT_EQ (SetBlockDataAction (0, knobBlock(), knob1).getSizeInUnits(), sceneSize);
        EXPECT_EQ (SetSceneDataAction (0, Scene()).getSizeInUnits(), 2 * sceneSize);

        SetParameterAction parameter (0, 0, 1, 0, 5);
        // Before perform it reports 16. Its first perform takes a scene snapshot, which adds
        // sceneSize.
        EXPECT_EQ (parameter.getSizeInUnits(), 16);
        ASSERT_TRUE (parameter.perform());
        EXPECT_EQ (parameter.getSizeInUnits(), 16 + sceneSize);

        SetSceneNameAction name (0, "Ab", knob1);
        // Before perform the size is the length of the new name, 2. Perform adds the old name
        // "Scn", 3 characters, which gives 5.
        EXPECT_EQ (name.getSizeInUnits(), 2);
        ASSERT_TRUE (name.perform());
        EXPECT_EQ (name.getSizeInUnits(), 3 + 2); // "Scn" + "Ab"

        // With no environment open the scene size cannot be known, so these actions report 0.
        services.close();
        EXPECT_EQ (InitializeSceneDataAction (0).getSizeInUnits(), 0);
        EXPECT_EQ (SetSceneDataAction (0, Scene()).getSizeInUnits(), 0);
    }

    TEST_F (UndoActionsTest, SceneNameUndoWritesTheOldNameBackPadded)
    {
        auto& scene = services.scene (0);
        services.environment->getSceneDataAccessor()->setName (scene, "Ab");
        ASSERT_TRUE (services.undoManager.perform (new SetSceneNameAction (0, "Wxyz", knob1), "SetSceneName"));
        EXPECT_EQ (services.environment->getSceneDataAccessor()->getName (scene), "Wxyz");

        ASSERT_TRUE (services.undoManager.undo());
        // Reads the raw name field. Undo wrote "Ab" into its first two bytes and blanks into the
        // rest of the nameLength bytes, so no letters of "Wxyz" remain.
        EXPECT_EQ (juce::String (reinterpret_cast<const char*> (scene.getData()) + nameOffset, nameLength), "Ab  ");
    }

    TEST_F (UndoActionsTest, DeviceNameSetsAndRestoresOnlyTheGlobalFlag)
    {
        auto& global = *services.data().getGlobalData();
        auto* accessor = services.environment->getGlobalParameterDataAccessor();

        for (bool globalBefore : { false, true })
        {
            SCOPED_TRACE (globalBefore ? "global data modified before" : "global data saved before");
            // Clearing the history means each round's single undo reverts only that round's
            // rename.
            services.undoManager.clearUndoHistory();
            accessor->setName (global, "Dev");
            // Setting the flag by hand shows that undo restores this exact value rather than
            // clearing it.
            services.data().globalModified = globalBefore;

            ASSERT_TRUE (services.undoManager.perform (new SetDeviceNameAction ("Stage", knob1), "SetDeviceName"));
            EXPECT_EQ (accessor->getName (global), "Stage");
            EXPECT_TRUE (services.data().globalModified);
            EXPECT_FALSE (services.data().isModified());

            ASSERT_TRUE (services.undoManager.undo());
            EXPECT_EQ (accessor->getName (global), "Dev");
            EXPECT_EQ (services.data().globalModified, globalBefore);
            EXPECT_FALSE (services.data().isModified());
        }

        // A model without a device name in its global data: the action fails.
        services.open (assembleModelEnvironment<Center, Accessor, NoModelObject, NoModelObject, Gui, NoModelObject, NoModelObject> (connectedDevice(), "x"));
        SetDeviceNameAction action ("Stage", knob1);
        EXPECT_FALSE (action.perform());
        EXPECT_FALSE (services.data().globalModified);
    }

    TEST_F (UndoActionsTest, AReceiveOnAWorkerThreadStoresThroughTheMessageThread)
    {
        // As a receive command does: its worker hands each received scene to the
        // message thread, where the actions run as one transaction.
        std::atomic<bool> done { false }, ranOnMessageThread { false };
        // The worker stands in for a receive command's thread. callOnMessageThreadAndWait blocks
        // it until the function has run on the message thread.
        std::thread worker ([&] {
            const bool ran = callOnMessageThreadAndWait ([&] {
                ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                // One transaction is begun and the per-scene names passed to perform do not start
                // new ones, as the single undo below shows.
                services.undoManager.beginNewTransaction ("ReceiveSceneSet 0");
                for (int scene = 0; scene < numScenes; ++scene)
                    services.undoManager.perform (new SetSceneDataAction (scene, *changedScene()), "ReceiveSceneSet " + juce::String (scene));
            });
            done = ran;
        });

        // This thread is the message thread, so it must pump until the worker is done. Without
        // pumping, the posted call would never run and the worker would never return.
        EXPECT_TRUE (test_support::pumpUntil ([&] { return done.load(); }));
        worker.join();
        EXPECT_TRUE (ranOnMessageThread);
        for (int scene = 0; scene < numScenes; ++scene)
            EXPECT_EQ (services.scene (scene).getData()[0], 55);

        ASSERT_TRUE (services.undoManager.undo());
        // One undo brings every scene back: scene 2 matches defaultScene[0] again, and nothing is
        // left to undo.
        EXPECT_EQ (services.scene (2).getData()[0], defaultScene[0]);
        EXPECT_FALSE (services.undoManager.canUndo());
    }

    TEST (MessageThreadCallTest, RunsAtOnceOnTheMessageThreadAndPassesExceptionsBack)
    {
        bool ran = false;
        // Called on the message thread itself, the function runs at once without pumping and the
        // call returns true. An empty function returns false.
        EXPECT_TRUE (callOnMessageThreadAndWait ([&] { ran = true; }));
        EXPECT_TRUE (ran);
        EXPECT_FALSE (callOnMessageThreadAndWait ({}));

        std::atomic<bool> finished { false }, caught { false };
        std::thread worker ([&] {
            try
            {
                // An exception thrown on the message thread is carried back and rethrown here, in
                // the calling worker thread.
                callOnMessageThreadAndWait ([] { throw std::runtime_error ("store failed"); });
            }
            catch (const std::runtime_error&)
            {
                caught = true;
            }
            finished = true;
        });
        EXPECT_TRUE (test_support::pumpUntil ([&] { return finished.load(); }));
        worker.join();
        EXPECT_TRUE (caught);
    }
}
