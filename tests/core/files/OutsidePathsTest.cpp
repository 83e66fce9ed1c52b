// Every reader of a path the user or the settings folder names, against
// every kind of thing that can be there, and every writer against failures
// at each step of its save and a full disk.

#include "ChunkTestModel.h"

#include "core/files/DataFiles.h"
#include "core/preferences/PreferencesData.h"
#include "core/web/LicensePageAccessController.h"
#include "core/xml/SafeXml.h"
#include "platform/AtomicSave.h"
#include "support/PathKinds.h"
#include "support/SmallFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    using chunk_test::errorKeyOf;

    // A preferences document whose only setting is the MIDI input port; the "preferences" reader
    // must return that value from a regular file, and the "settings XML" reader only needs it to
    // parse.
    const char* const preferencesText = "<?xml version=\"1.0\"?>\n<PlavionEditorPreferences>"
                                        "<MidiInPortName Value=\"from the file\"/></PlavionEditorPreferences>\n";
    // Web settings at information version 0 with one English access URL; read from a regular file,
    // the "web settings" reader must return exactly that URL.
    const char* const webText = "<?xml version=\"1.0\"?>\n<LicensePageAccessURL><LicensePageInformationVersion Value=\"0\"/>"
                                "<AccessURL-en Value=\"https://from.the.file/\"/></LicensePageAccessURL>\n";

    // Copies the characters without the terminating NUL, so the regular-file kinds hold exactly
    // the text and nothing after it.
    std::vector<std::uint8_t> bytesOf (const char* text) { return { text, text + std::strlen (text) }; }

    // Uses stat, which follows symbolic links, so a link whose target is now a regular file counts
    // too; this is how the test sees whether a writer replaced what stood at a path.
    bool isRegularFile (const juce::File& file)
    {
        struct stat info
        {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
    }

    /** What one reader made of one path: a short word for the table. */
    struct Reader
    {
        // Shown in the trace, and also compared against "web settings" to choose that reader's
        // expectation.
        const char* name;
        const char* content; // of the regular file
        // Turns whatever the reader produced, or the error it raised, into one string that the
        // table can compare.
        std::function<juce::String (const juce::File&)> read;
        const char* fromRegularFile;
        // Ignored for "web settings", whose answer depends on whether the path could be written.
        const char* fromAnythingElse;
        // When true, every kind a file can be made in must hold a regular file after the reader
        // runs, and every other kind must not.
        bool replacesPipesAndSockets; // the settings: a broken file is written over
    };

    struct OutsidePaths : ::testing::Test
    {
        // Each test starts from an empty folder, and the ASSERT stops the test if it cannot be
        // made.
        void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }
        void TearDown() override
        {
            // The injected save failure is reset before cleanup, so an ASSERT that leaves a test
            // partway through a loop cannot carry a failing step into the next test.
            platform::failSavesAtForTesting (platform::SaveStep::none);
            test_support::removeTree (folder);
        }

        // gtest builds a new fixture for each test, so each test works in its own folder.
        const juce::File folder = test_support::uniqueTempChild ("outside-paths");
    };
}

TEST_F (OutsidePaths, EveryReaderAnswersEveryKindOfPathAtOnce)
{
    const Reader readers[] = {
        { "data file", "any bytes",
          [] (const juce::File& file) {
        juce::String read;
        // errorKeyOf yields the key of any error the read raised; a non-empty key is the answer,
        // otherwise the text read.
        const auto key = errorKeyOf ([&] { DataFiles::readFile (file, [&] (juce::InputStream& in) { read = in.readEntireStreamAsString(); }); });
        return key.isNotEmpty() ? key : read;
         },
          "any bytes", "Exception_File_FailedToOpen", false },
        { "settings XML", preferencesText,
          [] (const juce::File& file) { return safe_xml::parseFile (file) != nullptr ? juce::String ("parsed") : juce::String ("null"); },
          "parsed", "null", false },
        { "preferences", preferencesText,
          [] (const juce::File& file) {
        const PreferencesData preferences (file); // its destructor saves
        // The save at the end of this lambda is what the replacesPipesAndSockets check below looks
        // for.
        return preferences.getMidiInPortName().isEmpty() ? juce::String ("defaults") : preferences.getMidiInPortName();
         },
          "from the file", "defaults", true },
                 { "web settings", webText, [] (const juce::File& file) {
                      // Only constructing is needed: the answer is the URL that construction left.
                      const LicensePageAccessController settings (file, false);
                      return settings.getAccessUrl().isEmpty() ? juce::String ("nothing") : settings.getAccessUrl();
                  },
                   "https://from.the.file/", "", true },
                 };

    for (const auto& reader : readers)
    {
        // Rebuilt for each reader, because the preferences and web settings readers turn pipes and
        // sockets into files and would change the kinds the next reader meets.
        test_support::removeTree (folder);
        ASSERT_TRUE (folder.createDirectory().wasOk());

        for (const auto& kind : test_support::makePathKinds (folder, ".xml", bytesOf (reader.content)))
        {
            SCOPED_TRACE (juce::String (reader.name) + ", " + kind.kind);
            juce::String answer;
            // A reader that blocks on a path, such as a pipe with no writer, must fail this ASSERT
            // instead of hanging the whole run.
            ASSERT_TRUE (test_support::returnsInTime (folder, [&] { answer = reader.read (kind.path); })) << "the reader waited";

            if (kind.isRegularFile)
            {
                EXPECT_EQ (answer, reader.fromRegularFile);
                continue;
            }

            // "link to " is eight characters, so "link to named pipe" is judged exactly like
            // "named pipe".
            const auto base = kind.kind.startsWith ("link to ") ? kind.kind.substring (8) : kind.kind;
            const bool pipeOrSocket = base == "named pipe" || base == "socket";
            // Nothing stands at these paths that a save must keep, so a writer may put a file
            // there; every other kind must survive the reader.
            const bool writable = base == "missing" || base == "dangling link" || pipeOrSocket;

            if (juce::String (reader.name) == "web settings")
            {
                // Written before it is read: the defaults wherever a file
                // can be made, nothing where it cannot.
                EXPECT_EQ (answer, writable ? juce::String (LicensePageAccessController::getDefaultAccessUrl (false)) : juce::String ("nothing"));
            }
            else
            {
                // For example, the data file reader on a missing path answers
                // "Exception_File_FailedToOpen", and the settings XML reader answers "null".
                EXPECT_EQ (answer, reader.fromAnythingElse);
            }

            if (reader.replacesPipesAndSockets)
            {
                // For example, the preferences reader on "socket" must leave a regular file, while
                // on a kind that is not writable it must leave whatever was there.
                EXPECT_EQ (isRegularFile (kind.path), writable) << "a broken settings file is written over";
            }
            else
            {
                // Readers that only read never create or replace anything, not even at a missing
                // path.
                EXPECT_FALSE (isRegularFile (kind.path));
            }
        }
    }
}

TEST_F (OutsidePaths, NoSaveReportsSuccessWithoutTheWholeFile)
{
    // Each writer saves "new" content over an old file and answers whether it
    // says it saved.
    struct Writer
    {
        const char* name;
        // The result is the writer's own claim of success, which check compares against what is on
        // disk.
        std::function<bool (const juce::File&)> save;
    };

    const Writer writers[] = {
        { "data file or dump",
          [] (const juce::File& file) {
        return errorKeyOf ([&] {
                   // 2000 repetitions of the nine-character text make 18000 bytes, far more than
                   // the 4096 left free on the full disk below.
                   DataFiles::writeFile (file, [] (juce::OutputStream& out) { out << juce::String::repeatedString ("new data ", 2000); });
               })
            .isEmpty();
         } },
        { "preferences",
          [] (const juce::File& file) {
        // Written at the end of the object's life too: that save fails
        // or succeeds like the first.
        PreferencesData preferences (file);
        // 200 paths of roughly fifty characters each, plus their markup, make a document several
        // times larger than the 4 KB left free.
        juce::StringArray folders;
        for (int i = 0; i < 200; ++i)
            folders.add ("/home/someone/a folder with a long name/number " + juce::String (i));
        preferences.setFileBrowserHistories (folders);
        return preferences.save();
         } },
                 { "web settings", [] (const juce::File& file) {
                      // An outdated file is replaced at once.
                      const LicensePageAccessController settings (file, false);
                      // The answer is whether the URL is now the default, not a save result; check
                      // still ties that answer to what ended up in the file.
                      return settings.getAccessUrl() == LicensePageAccessController::getDefaultAccessUrl (false);
                  } },
                 };

    // Information version -1 and no URLs: an outdated file, which the web settings replace at
    // once.
    const char* const oldText = "<?xml version=\"1.0\"?>\n<LicensePageAccessURL><LicensePageInformationVersion Value=\"-1\"/>"
                                "</LicensePageAccessURL>\n";

    // Puts the old file in place, runs the writer, and checks that its answer agrees with the
    // disk: success means a complete new file, failure means the old file untouched, and neither
    // case may leave a temporary file behind.
    auto check = [&] (const juce::File& target, const Writer& writer, bool mustFail) {
        ASSERT_TRUE (target.replaceWithText (oldText, false, false, nullptr));
        const auto saved = writer.save (target);
        const auto content = target.loadFileAsString();

        // mustFail only adds this expectation; the checks on the file apply whatever the answer.
        if (mustFail)
        {
            EXPECT_FALSE (saved);
        }

        if (saved)
        {
            EXPECT_NE (content, oldText);
            // A complete save ends either in the XML writer's closing tag and CR LF or in the last
            // repetition of the data text; a cut-off save ends somewhere else.
            EXPECT_TRUE (content.endsWith (">\r\n") || content.endsWith ("new data ")) << "the whole file";
            // Equal sizes show that the loaded text is the whole file.
            EXPECT_EQ (target.getSize(), (juce::int64) content.getNumBytesAsUTF8());
        }
        else
        {
            EXPECT_EQ (content, oldText) << "the old file as it was";
        }

        for (const auto& entry : juce::RangedDirectoryIterator (target.getParentDirectory(), false, "*", juce::File::findFiles))
            EXPECT_FALSE (platform::isTemporaryFileName (entry.getFile().getFileName()));
    };

    // A failure at each step.
    for (const auto& writer : writers)
    {
        // One pass for each step of the save, each failed in turn through the injection hook.
        for (const auto step : { platform::SaveStep::open, platform::SaveStep::write, platform::SaveStep::flush,
                                 platform::SaveStep::sizeCheck, platform::SaveStep::rename })
        {
            SCOPED_TRACE (juce::String (writer.name) + ", step " + juce::String ((int) step));
            platform::failSavesAtForTesting (step);
            check (folder.getChildFile ("target.xml"), writer, true);
            // Reset after each step, so the failure touches only this writer and step, including
            // the save that preferences makes on destruction.
            platform::failSavesAtForTesting (platform::SaveStep::none);
        }
    }

    // A nearly full disk: about 4 KB free for saves of more.
    test_support::SmallFileSystem disk (64);
    // Without a mountable small file system the full-disk half is skipped, and the reason is
    // reported.
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot().toStdString();

    for (const auto& writer : writers)
    {
        SCOPED_TRACE (juce::String (writer.name) + " on a full disk");
        const auto target = disk.getFolder().getChildFile ("target.xml");
        ASSERT_TRUE (target.replaceWithText (oldText, false, false, nullptr));
        // Only 4096 bytes stay free, less than any writer here needs.
        const auto filler = disk.fillAllBut (4096);
        // The web settings are exempt, because their answer is the URL and not the save result;
        // the file checks in check still hold them to a consistent outcome.
        check (target, writer, std::string (writer.name) != "web settings");
        // Frees the space, so the same writer can be tried again with room.
        filler.deleteFile();

        // With room, the same save succeeds.
        check (target, writer, false);
        // check does not require success on its own, so this confirms that the file really
        // changed.
        EXPECT_NE (target.loadFileAsString(), oldText);
    }
}

TEST_F (OutsidePaths, StartingRemovesWhatKilledSavesLeftInTheSettingsFolder)
{
    // The child exits at once and the parent reaps it, so its pid belongs to no running process,
    // like a saver that was killed.
    const auto child = ::fork();
    if (child == 0)
        ::_exit (0);
    ASSERT_GT (child, 0);
    ASSERT_EQ (::waitpid (child, nullptr, 0), child);

    const auto file = folder.getChildFile ("PreferencesData.xml");
    // The temporary name this process would use, with ".<own pid>." swapped for the dead child's
    // pid; for example, ".100." becomes ".101." when the child was 101.
    const auto left = folder.getChildFile (platform::temporaryFileNameFor ("PreferencesData.xml")
                                               .replace ("." + juce::String ((int) ::getpid()) + ".", "." + juce::String ((int) child) + "."));
    ASSERT_TRUE (left.replaceWithText ("half a file"));
    // A name of another program's kind, not made by the save, which must be left alone.
    const auto others = folder.getChildFile (".PreferencesData.xml.swp");
    ASSERT_TRUE (others.replaceWithText ("another program's"));

    {
        const PreferencesData preferences (file);
        // Checked while the object is alive, so removal happens at construction and not at the
        // save in its destructor.
        EXPECT_FALSE (left.exists());
        EXPECT_TRUE (others.exists());
    }
}
