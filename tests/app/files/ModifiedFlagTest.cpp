/*
 * Checks how each file command of the controller editor leaves the document's two modified flags:
 * the scene flag, read through isModified(), and the globalModified field. The fixture opens a
 * disconnected model and writes one file of each kind whose bytes differ from the document. A
 * table then runs each command with a set starting pair of flags, scripted answers to its
 * questions and one scripted file choice, and compares the resulting pair. A second test saves,
 * loads a scene file and saves it, then switches device and expects only those three file dialogs.
 */
#include "FileCommandsFixture.h"

#include "core/preferences/PreferencesData.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/ModelInformation.h"
#include "support/ModelIds.h"

#include <functional>

using namespace file_commands_test;
using Kind = ScriptedDialogs::Kind;

namespace
{
    /** Which of the test's files a dialog is answered with. */
    enum class Chosen { none,
                        sceneSetFile,
                        sceneDataFile,
                        globalDataFile,
                        newFile };

    // The pair a command is judged by; the defaulted == compares both fields, and operator<< lets
    // gtest print a failing pair.
    struct Flags
    {
        bool scene, global;
        bool operator== (const Flags&) const = default;
    };

    std::ostream& operator<< (std::ostream& out, const Flags& f)
    {
        return out << "scene " << f.scene << ", global " << f.global;
    }

    // Reads the scene flag through isModified() but the global flag as a plain field, the same two
    // ways the loop below sets them.
    Flags flagsOf (const DataCenter& document) { return { document.isModified(), document.globalModified }; }

    class ModifiedFlagTest : public FileCommandsTest
    {
    protected:
        void SetUp() override
        {
            // The base SetUp runs first, so these two preference settings hold for every test of
            // this fixture.
            FileCommandsTest::SetUp();
            PreferencesData::peek()->setEnableAutoReceive (false);
            PreferencesData::peek()->setMidiPortManualSetting (false);
        }

        DeviceEnvironment* openModel (int modelId)
        {
            // Returns the environment made by this switch; each table row calls it again before
            // setting its flags.
            host->switchDeviceEnvironment (disconnected (modelId));
            return host->getDeviceEnvironment();
        }

        /** One file of each kind of the open model, each unlike the document. */
        void writeFilesOf (DeviceEnvironment* environment)
        {
            auto* document = environment->getDataCenter();
            // The loop condition both fetches and tests, so it stops at the first index with no
            // scene and every scene gets byte 1 changed.
            for (int i = 0; auto* scene = document->getSceneData (i); ++i)
                scene->getData()[1] = 0x11;
            ASSERT_TRUE (files->writeSceneSetFile (environment, sceneSetFile()));
            ASSERT_TRUE (files->writeSceneDataFile (environment, sceneDataFile(), *document->getCurrentSceneData()));
            // A model without global data gets no global file.
            if (auto* global = document->getGlobalData())
            {
                global->getData()[1] = 0x22;
                ASSERT_TRUE (files->writeGlobalDataFile (environment, globalDataFile()));
            }
        }

        juce::File sceneSetFile() const { return fileNamed ("set.tolvin_set"); }
        juce::File sceneDataFile() const { return fileNamed ("scene.tolvin_data"); }
        juce::File globalDataFile() const { return fileNamed ("global.tolvin_glob"); }

        juce::File fileFor (Chosen chosen) const
        {
            switch (chosen)
            {
                case Chosen::sceneSetFile: return sceneSetFile();
                case Chosen::sceneDataFile: return sceneDataFile();
                case Chosen::globalDataFile: return globalDataFile();
                case Chosen::newFile: return fileNamed ("new");
                case Chosen::none: break;
            }
            // Reached only for Chosen::none; the empty File is what the cancelled rows answer
            // their dialog with.
            return {};
        }
    };
}

//==============================================================================
// Every file command of the controller editor against the two modified flags
// of a Q2020 (scene sets, single scenes, global data and their dumps).
TEST_F (ModifiedFlagTest, EachFileCommandLeavesTheFlagsAsItsDataSays)
{
    // Written once; the rows that open a file all read these.
    writeFilesOf (openModel (test_support::q2020Id));

    using Command = bool (FileManager::*) (DeviceEnvironment*);
    const struct
    {
        const char* command;
        Command run;
        Flags before;
        // Replies to the command's questions, in the order they are asked.
        std::vector<Answer> answers;
        Chosen chosen;
        Flags after;
    } rows[] {
        // clang-format off
        { "New",                        &FileManager::newFile,             { true,  true  }, { Answer::no, Answer::no }, Chosen::none,           { false, false } },
        { "New, cancelled",             &FileManager::newFile,             { true,  true  }, { Answer::cancel },         Chosen::none,           { true,  true  } },
        { "Open scene set",             &FileManager::openSceneSet,        { true,  true  }, { Answer::no },             Chosen::sceneSetFile,   { false, true  } },
        { "Save",                       &FileManager::save,                { true,  true  }, {},                         Chosen::none,           { false, true  } },
        { "Save As",                    &FileManager::saveAs,              { true,  true  }, {},                         Chosen::newFile,        { false, true  } },
        { "Save As, cancelled",         &FileManager::saveAs,              { true,  true  }, {},                         Chosen::none,           { true,  true  } },
        { "Load Scene Data File",       &FileManager::openSceneData,       { false, false }, {},                         Chosen::sceneDataFile,  { false, false } },
        { "Load Scene Data File",       &FileManager::openSceneData,       { true,  true  }, {},                         Chosen::sceneDataFile,  { true,  true  } },
        { "Save Scene Data File",       &FileManager::saveSceneData,       { false, false }, {},                         Chosen::newFile,        { false, false } },
        { "Save Scene Data File",       &FileManager::saveSceneData,       { true,  true  }, {},                         Chosen::newFile,        { true,  true  } },
        { "Open global data",           &FileManager::openGlobalData,      { true,  true  }, { Answer::no },             Chosen::globalDataFile, { true,  false } },
        { "Save global data",           &FileManager::saveGlobalData,      { true,  true  }, {},                         Chosen::newFile,        { true,  false } },
        { "Save scene dump (.syx)",     &FileManager::saveSceneDumpSysEx,  { true,  true  }, {},                         Chosen::newFile,        { true,  true  } },
        { "Save global dump (.syx)",    &FileManager::saveGlobalDumpSysEx, { true,  true  }, {},                         Chosen::newFile,        { true,  true  } },
        // clang-format on
    };

    for (const auto& row : rows)
    {
        auto* environment = openModel (test_support::q2020Id);
        auto* document = environment->getDataCenter();
        document->setFile (sceneSetFile()); // what Save writes to
        if (row.before.scene)
            document->setModified();
        document->globalModified = row.before.global;

        dialogs->shown.clear();
        // Cleared and refilled per row, so one row's leftover answers or shown dialogs cannot
        // reach the next.
        dialogs->answers = { row.answers.begin(), row.answers.end() };
        dialogs->files = { fileFor (row.chosen) };

        (files->*row.run) (environment);
        EXPECT_EQ (flagsOf (*document), row.after) << row.command << " from " << row.before;
        // An answer still queued means the command asked fewer questions than the row expects.
        EXPECT_TRUE (dialogs->answers.empty()) << row.command << ": a question was not asked";
    }
}

// The road of a user who saves, loads a scene from a file and saves it: the
// next device choice has nothing to ask, for each model with scene files.
TEST_F (ModifiedFlagTest, SaveAsThenLoadAndSaveASceneFileLeaveNothingToAskAtTheNextDevice)
{
    for (const int model : { test_support::q2020Id, test_support::q2030Id })
    {
        auto* environment = openModel (model);
        auto* document = environment->getDataCenter();
        // Taken from the model's information, so the file has the extension that model's dialogs
        // expect.
        const auto extension = SupportedModels::peek()->getModelInformation (model)->getSceneDataExtension();
        const auto sceneFile = fileNamed ("scene" + juce::String (model) + extension);
        // Written before byte 1 is changed, so the file holds a scene unlike the modified
        // document.
        ASSERT_TRUE (files->writeSceneDataFile (environment, sceneFile, *document->getSceneData (1)));
        document->getCurrentSceneData()->getData()[1] = 0x33;
        document->setModified();

        dialogs->shown.clear();
        // Consumed in order: the Save As target, the scene file to load, and the copy that Save
        // Scene Data File writes.
        dialogs->files = { fileNamed ("road" + juce::String (model)), sceneFile, fileNamed ("copy" + juce::String (model)) };
        ASSERT_TRUE (files->saveAs (environment)) << model;
        ASSERT_TRUE (files->openSceneData (environment)) << model;
        EXPECT_NE (document->getCurrentSceneData()->getData()[1], 0x33) << model << ": the scene was loaded";
        ASSERT_TRUE (files->saveSceneData (environment)) << model;

        // Chooses a disconnected Q2010, the step that would ask to save if a modified flag were
        // still set.
        MessageEngine::peek()->sendNow (new Message4Param (MessageType::deviceChosen, 0, 0,
                                                           new DeviceId (disconnected (test_support::q2010Id))),
                                        nullptr);
        EXPECT_EQ (host->getCurrentModelId(), test_support::q2010Id) << model;
        // Exactly the three file dialogs of the road; any save question at the device choice would
        // add a fourth kind.
        EXPECT_EQ (dialogs->kinds(), (std::vector<Kind> { Kind::saveFile, Kind::openFile, Kind::saveFile }))
            << model << ": no save question at the device choice";
    }
}
