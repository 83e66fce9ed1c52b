/*
 * Exercises DataFiles reading and writing real files in a temporary folder. Saving must replace
 * the target whole, and any failure from the model, the disk, the folder or the target must leave
 * the previous file and the folder's entries as they were. Opening a scene set must change the
 * document only when the whole read succeeds. TestFileAccessor sends set reading and writing
 * through StandardPlavionFileAccessor with its own chunk ids, and CarelessFileAccessor alters a
 * scene before throwing. The fixture gives each test a fresh folder, and numEntriesInFolder counts
 * both visible and hidden entries, so leftover temporary files are caught.
 */
#include "ChunkTestModel.h"

#include "core/files/DataFiles.h"
#include "core/files/StandardPlavionFileAccessor.h"
#include "core/roles/FileAccessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

namespace chunk_test
{
    namespace
    {
        // A four-scene model on the shared chunk format.
        class TestFileAccessor : public FileAccessor
        {
        public:
            void readSceneData (SceneData&, juce::InputStream&) override {}
            void writeSceneData (const SceneData&, juce::OutputStream&) override {}
            // Only the two set methods do any work. The other reads and writes return at once, and
            // every probe answers false.
            void readSceneSet (SceneSet& set, juce::InputStream& in) override { files.readSceneSet (set, in, "9999ScnD", "9999ScnS"); }
            void writeSceneSet (const SceneSet& set, juce::OutputStream& out) override { files.writeSceneSet (set, out, "9999ScnD", "9999ScnS", 0); }
            void readGlobalData (GlobalData&, juce::InputStream&) override {}
            void writeGlobalData (const GlobalData&, juce::OutputStream&) override {}
            bool isSceneDataFile (juce::InputStream&) override { return false; }
            bool isSceneSetFile (juce::InputStream&) override { return false; }
            bool isGlobalDataFile (juce::InputStream&) override { return false; }

        private:
            StandardPlavionFileAccessor files;
        };

        // An accessor that changes the first scene before it finds the file
        // broken, as a careless model might.
        class CarelessFileAccessor : public TestFileAccessor
        {
        public:
            void readSceneSet (SceneSet& set, juce::InputStream&) override
            {
                // The document test below expects the document unchanged even after this, which
                // holds only if the set passed in is not the document's own.
                fill (*set.getSceneData (0), 0xee);
                throw FileException ("Exception_File_ReadError");
            }
        };

        Bytes contentOf (const juce::File& file)
        {
            juce::MemoryBlock block;
            file.loadFileAsData (block);
            const auto* data = static_cast<const juce::uint8*> (block.getData());
            return { data, data + block.getSize() };
        }

        // Runs the call with the file permissions of an ordinary user when the
        // tests run as root (CI does), so that a read-only folder is read-only.
        // Only this thread's file access changes.
        template <typename Call>
        void asOrdinaryUser (Call&& call)
        {
            // setfsuid changes only the identity used for file access. It is restored to 0 once
            // call returns, and the tests wrap their DataFiles calls in errorKeyOf so that a
            // FileException does not leave call.
            const bool isRoot = geteuid() == 0;
            if (isRoot)
                setfsuid (65534);

            call();

            if (isRoot)
                setfsuid (0);
        }

        class DataFilesTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                // Each test gets its own empty folder, so entry counts start from nothing.
                folder = test_support::uniqueTempChild ("plavion-data-files");
                ASSERT_TRUE (folder.createDirectory().wasOk());
                target = folder.getChildFile ("document.test_set");
            }

            void TearDown() override
            {
                // Read-only is cleared recursively first, so a folder locked by a test can still
                // be deleted.
                folder.setReadOnly (false, true);
                folder.deleteRecursively();
            }

            // The previous document: four scenes of 0x01, 0x02, ...
            Bytes writePreviousDocument()
            {
                // Scene i is filled with i + 1, written through the same DataFiles::writeFile path
                // under test.
                Set<16> set (4);
                for (int i = 0; i < 4; ++i)
                    fill (*set.getSceneData (i), (juce::uint8) (i + 1));

                DataFiles::writeFile (target, [&] (juce::OutputStream& out) { accessor.writeSceneSet (set, out); });
                return contentOf (target);
            }

            int numEntriesInFolder() const
            {
                // The first count skips hidden entries and the second adds entries whose names
                // start with a dot, so a hidden temporary file also raises the total above 1.
                return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*")
                    + (int) folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*").size();
            }

            juce::File folder, target;
            TestFileAccessor accessor;
        };
    }

    TEST_F (DataFilesTest, SavingWritesTheFileAndReplacesTheOldOne)
    {
        const auto previous = writePreviousDocument();
        // 32 + 4 * (32 + 16) = 224 bytes.
        ASSERT_EQ (previous.size(), 32u + 4u * (32u + 16u));

        Set<16> set (4);
        // Fresh counting scenes differ from the 1, 2, 3, 4 fills, so the file on disk must change.
        DataFiles::writeFile (target, [&] (juce::OutputStream& out) { accessor.writeSceneSet (set, out); });
        EXPECT_NE (contentOf (target), previous);

        Set<16> readBack (4);
        // Scene 0 is zeroed first, so a match with the counting image proves it was read from the
        // file.
        fill (*readBack.getSceneData (0), 0);
        DataFiles::readFile (target, [&] (juce::InputStream& in) { accessor.readSceneSet (readBack, in); });
        EXPECT_EQ (bytesOf (*readBack.getSceneData (0)), bytesOf (Scene<16>()));

        EXPECT_EQ (numEntriesInFolder(), 1); // no temporary file left behind
    }

    TEST_F (DataFilesTest, AFailedSaveLeavesThePreviousFileAsItWas)
    {
        const auto previous = writePreviousDocument();

        // The model refuses to write (an empty set): its own key comes through.
        const auto refused = errorKeyOf ([&] {
            // An empty set makes the model throw before anything is written, and DataFiles passes
            // that key through unchanged.
            DataFiles::writeFile (target, [&] (juce::OutputStream& out) { accessor.writeSceneSet (Set<16> (0), out); });
        });
        EXPECT_EQ (refused, "Common_InternalError");
        EXPECT_EQ (contentOf (target), previous);
        EXPECT_EQ (numEntriesInFolder(), 1);

        // The disk fills up part-way through: the process may write no more than
        // 64 bytes into any file. Nothing is printed while the limit holds.
        rlimit original {};
        ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &original), 0);
        // With SIGXFSZ ignored, going past the size limit makes the write fail instead of ending
        // the process. The old handler is put back after the write.
        auto* const previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited = original;
        limited.rlim_cur = 64;
        // 64 bytes is less than the 224 bytes the set needs, so the temporary file hits the limit
        // part-way through.
        ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);

        const auto diskFull = errorKeyOf ([&] {
            DataFiles::writeFile (target, [&] (juce::OutputStream& out) { accessor.writeSceneSet (Set<16> (4), out); });
        });

        // The limit is restored before the checks, so reading the target back and the later tests
        // run without it.
        setrlimit (RLIMIT_FSIZE, &original);
        std::signal (SIGXFSZ, previousHandler);

        EXPECT_EQ (diskFull, "Exception_File_WriteError");
        EXPECT_EQ (contentOf (target), previous);
        EXPECT_EQ (numEntriesInFolder(), 1);
    }

    TEST_F (DataFilesTest, AFolderThatCannotBeWrittenGivesTheWriteKey)
    {
        const auto previous = writePreviousDocument();
        // Only the folder itself is made read-only, so the existing target stays readable while no
        // new entry can be created beside it.
        ASSERT_TRUE (folder.setReadOnly (true, false));

        juce::String key;
        bool folderStillWritable = false;
        asOrdinaryUser ([&] {
            const auto probe = folder.getChildFile ("probe");
            // This probe tests whether this identity can still create entries despite the
            // read-only flag. If it can, the failing write cannot be forced, and the test is
            // skipped.
            folderStillWritable = probe.create().wasOk();
            probe.deleteFile();
            key = errorKeyOf ([&] {
                DataFiles::writeFile (target, [&] (juce::OutputStream& out) { accessor.writeSceneSet (Set<16> (4), out); });
            });
        });

        if (folderStillWritable)
            GTEST_SKIP() << "this user can write into read-only folders";

        EXPECT_EQ (key, "Exception_File_WriteError");
        EXPECT_EQ (contentOf (target), previous);
        EXPECT_EQ (numEntriesInFolder(), 1);
    }

    TEST_F (DataFilesTest, TargetsThatAreNoFilesAreRefused)
    {
        // A folder in the target's place stays with what it holds.
        const auto folderTarget = folder.getChildFile ("taken.test_set");
        ASSERT_TRUE (folderTarget.createDirectory().wasOk());
        ASSERT_TRUE (folderTarget.getChildFile ("inside.txt").replaceWithText ("kept"));

        const auto key = errorKeyOf ([&] {
            DataFiles::writeFile (folderTarget, [&] (juce::OutputStream& out) { accessor.writeSceneSet (Set<16> (4), out); });
        });
        // The folder in the target's place is not replaced, and its file keeps its text.
        EXPECT_EQ (key, "Exception_File_WriteError");
        EXPECT_TRUE (folderTarget.isDirectory());
        EXPECT_EQ (folderTarget.getChildFile ("inside.txt").loadFileAsString(), "kept");
        // The only entry is the folder target itself, since this test writes no previous document.
        EXPECT_EQ (numEntriesInFolder(), 1);

        // A folder that does not exist.
        const auto missingFolderKey = errorKeyOf ([&] {
            // The parent folder does not exist, so the write cannot even start and must report the
            // write key.
            DataFiles::writeFile (folder.getChildFile ("missing/document.test_set"),
                                  [&] (juce::OutputStream& out) { accessor.writeSceneSet (Set<16> (4), out); });
        });
        EXPECT_EQ (missingFolderKey, "Exception_File_WriteError");
    }

    TEST_F (DataFilesTest, FilesThatCannotBeOpenedGiveTheOpenKey)
    {
        // A missing file and a folder both fail to open, and the callback must never run for
        // either.
        for (const auto& source : { folder.getChildFile ("missing.test_set"), folder })
        {
            SCOPED_TRACE (source.getFullPathName());
            bool called = false;
            EXPECT_EQ (errorKeyOf ([&] { DataFiles::readFile (source, [&] (juce::InputStream&) { called = true; }); }),
                       "Exception_File_FailedToOpen");
            EXPECT_FALSE (called);
        }
    }

    TEST_F (DataFilesTest, OpeningASceneSetReplacesTheDocumentOnlyWhenTheWholeFileRead)
    {
        // A file with scenes 0 and 1 only.
        Bytes twoScenes;
        // The outer header declares two scenes with the 9999 ids that TestFileAccessor reads.
        appendHeader (twoScenes, "9999ScnS", 2 * (32 + 16), 2, 16);
        for (int k = 0; k < 2; ++k)
        {
            appendHeader (twoScenes, "9999ScnD", 16, 1, 16);
            appendBytes (twoScenes, (juce::uint8) (0xc0 + k), 16);
        }

        const auto goodFile = folder.getChildFile ("good.test_set");
        ASSERT_TRUE (goodFile.replaceWithData (twoScenes.data(), twoScenes.size()));

        const auto shortFile = folder.getChildFile ("short.test_set");
        // Missing only the last byte of scene 1's data.
        ASSERT_TRUE (shortFile.replaceWithData (twoScenes.data(), twoScenes.size() - 1));

        Center document;
        // The document's scenes hold 0 to 3, so the tests can see which scenes a read replaced.
        for (int i = 0; i < 4; ++i)
            fill (*document.getSceneData (i), (juce::uint8) i);

        auto documentBytes = [&document] {
            std::vector<Bytes> scenes;
            for (int i = 0; i < 4; ++i)
                scenes.push_back (bytesOf (*document.getSceneData (i)));
            return scenes;
        };
        const auto before = documentBytes();

        CarelessFileAccessor careless;
        const struct
        {
            const char* what;
            juce::File file;
            FileAccessor* reader;
            const char* key;
        } failures[] = {
            { "file cut short", shortFile, &accessor, "Exception_File_ReadError" },
            { "accessor that half reads", goodFile, &careless, "Exception_File_ReadError" },
            { "no such file", folder.getChildFile ("none.test_set"), &accessor, "Exception_File_FailedToOpen" },
        };

        for (const auto& f : failures)
        {
            SCOPED_TRACE (f.what);
            EXPECT_EQ (errorKeyOf ([&] { DataFiles::readSceneSetFile (f.file, *f.reader, document); }), f.key);
            // After each failure, including the accessor that changed a scene before throwing, all
            // four document scenes keep their bytes.
            EXPECT_EQ (documentBytes(), before);
        }

        DataFiles::readSceneSetFile (goodFile, accessor, document);
        const auto after = documentBytes();
        // The two scenes in the file replace scenes 0 and 1.
        EXPECT_EQ (after[0], Bytes (16, 0xc0));
        EXPECT_EQ (after[1], Bytes (16, 0xc1));
        // Scenes the file does not hold are the model's factory scenes, not the
        // replaced document's.
        const Bytes factory { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
        // This differs from a bare readSceneSet into an existing set, which kept scenes 2 and 3:
        // here the scenes beyond the file hold the counting image, not the earlier fills 2 and 3.
        EXPECT_EQ (after[2], factory);
        EXPECT_EQ (after[3], factory);
    }
}
