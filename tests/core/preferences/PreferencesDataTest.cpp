/*
 * Tests how PreferencesData reads and writes its XML file, from outside to in. The cases cover
 * defaults when the file is absent, the round trip of every setting, the rules for reading
 * booleans and integers, files that yield nothing or once hung the editor, bytes that are not
 * UTF-8, other declared encodings, keeping an unreadable file aside before it is written over, and
 * the shared instance in the settings folder. The Preferences fixture gives each test a fresh
 * folder and the file's path, and LogCapture sends the JUCE logger's lines to a list the test can
 * search. Most tests keep the object inside a block, so that the save in its destructor has
 * happened before the file is inspected.
 */
#include "core/preferences/PreferencesData.h"

#include "core/xml/HostileXml.h"
#include "platform/ConfigFolder.h"
#include "platform/OutsideText.h"
#include "platform/language/EnvironmentGuard.h"

#include "support/CapturingLogger.h"
#include "support/FileBytes.h"
#include "support/OutsideBytes.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
    // The file a first run writes: every setting at its default, in the
    // file's fixed order, framework XML layout (header, empty line, two-space
    // indent, CR LF).
    const char* const defaultFile =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<PlavionEditorPreferences>\r\n"
        "  <EnableAutoReceive Value=\"true\"/>\r\n"
        "  <WarningBeforeWriting Value=\"true\"/>\r\n"
        "  <MidiPortManualSetting Value=\"false\"/>\r\n"
        "  <MidiInPortName Value=\"\"/>\r\n"
        "  <MidiOutPortName Value=\"\"/>\r\n"
        "  <LastBrowserContent Value=\"2\"/>\r\n"
        "  <LastFileBrowserFolder Value=\"\"/>\r\n"
        "  <FileBrowserHistories/>\r\n"
        "</PlavionEditorPreferences>\r\n";

    class Preferences : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // createTempFile yields an unused name, which is then made into a folder.
            folder = juce::File::createTempFile ("preferences-test");
            ASSERT_TRUE (folder.createDirectory().wasOk());
            file = folder.getChildFile ("PreferencesData.xml");
        }

        void TearDown() override { folder.deleteRecursively(); }

        // No byte-order mark and no line-ending change, so the file holds exactly the text given.
        void writeFile (const juce::String& text) { ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr)); }

        // Uses LF and no indentation; the code under test is judged only on what it reads, never
        // on matching this layout.
        static juce::String wrap (const juce::String& children)
        {
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlavionEditorPreferences>" + children
                + "</PlavionEditorPreferences>\n";
        }

        // Compared byte for byte against defaultFile, so the CR LF endings and the header count.
        juce::String fileBytes() const
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            return bytes.toString();
        }

        // A std::string can carry NULs and bytes that are not UTF-8, which must reach the file
        // unchanged.
        void writeBytes (const std::string& bytes) { ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size())); }

        /** What was kept of unreadable files, oldest first. */
        juce::Array<juce::File> keptFiles() const
        {
            auto kept = folder.findChildFiles (juce::File::findFiles, false, "PreferencesData.xml.unreadable-*");
            // The last test compares these in the order they were kept, so the names must sort in
            // that order.
            kept.sort();
            return kept;
        }

        juce::File folder, file;
    };

    // The log of the code under test, and nothing else's.
    struct LogCapture
    {
        LogCapture() { juce::Logger::setCurrentLogger (&logger); }
        // The destructor body runs before the logger member is destroyed, so the logger is never
        // left registered after it is gone.
        ~LogCapture() { juce::Logger::setCurrentLogger (nullptr); }

        /** The lines that name every one of the paths. */
        juce::StringArray linesNaming (std::initializer_list<juce::File> files) const
        {
            juce::StringArray found;
            for (const auto& line : logger.lines)
            {
                bool namesAll = true;
                for (const auto& named : files)
                    namesAll = namesAll && line.contains ("\"" + named.getFullPathName() + "\"");
                if (namesAll)
                    found.add (line);
            }
            return found;
        }

        test_support::CapturingLogger logger;
    };

    void expectDefaults (const PreferencesData& p)
    {
        EXPECT_TRUE (p.getEnableAutoReceive());
        EXPECT_FALSE (p.getMidiPortManualSetting());
        EXPECT_TRUE (p.getWarningBeforeWriting());
        EXPECT_EQ (p.getMidiInPortName(), "");
        EXPECT_EQ (p.getMidiOutPortName(), "");
        // 2 is the default that defaultFile also holds.
        EXPECT_EQ (p.lastBrowserContent, 2);
        EXPECT_EQ (p.lastFileBrowserFolder, "");
        EXPECT_TRUE (p.getFileBrowserHistories().isEmpty());
    }
}

TEST_F (Preferences, NoFileGivesDefaultsAndTheFirstShutdownWritesThemAll)
{
    {
        PreferencesData p (file);
        expectDefaults (p);
        EXPECT_FALSE (file.exists()); // nothing is written before shutdown
    }

    EXPECT_EQ (fileBytes(), defaultFile);
    // Exactly one entry: the save left no temporary file and kept no copy.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (Preferences, EverySettingSurvivesARun)
{
    {
        PreferencesData p (file);
        p.setEnableAutoReceive (false);
        p.setMidiPortManualSetting (true);
        p.setWarningBeforeWriting (false);
        // Markup characters and non-ASCII text must survive escaping on the way out and back.
        p.setMidiInPortName ("USB MIDI In <1> & \"A\"");
        p.setMidiOutPortName (juce::String::fromUTF8 ("出力ポート"));
        p.lastBrowserContent = 1;
        p.lastFileBrowserFolder = "/home/user/My Scenes";
        p.setFileBrowserHistories ({ "/a", "/b/c" });
    }

    EXPECT_TRUE (fileBytes().contains ("  <FileBrowserHistories>\r\n"
                                       "    <Item Value=\"/a\"/>\r\n"
                                       "    <Item Value=\"/b/c\"/>\r\n"
                                       "  </FileBrowserHistories>\r\n"));
    EXPECT_TRUE (fileBytes().contains ("<EnableAutoReceive Value=\"false\"/>"));

    // A second object reads what the first one's destructor wrote.
    PreferencesData again (file);
    EXPECT_FALSE (again.getEnableAutoReceive());
    EXPECT_TRUE (again.getMidiPortManualSetting());
    EXPECT_FALSE (again.getWarningBeforeWriting());
    EXPECT_EQ (again.getMidiInPortName(), "USB MIDI In <1> & \"A\"");
    EXPECT_EQ (again.getMidiOutPortName(), juce::String::fromUTF8 ("出力ポート"));
    EXPECT_EQ (again.lastBrowserContent, 1);
    EXPECT_EQ (again.lastFileBrowserFolder, "/home/user/My Scenes");
    EXPECT_EQ (again.getFileBrowserHistories(), juce::StringArray ({ "/a", "/b/c" }));
}

TEST_F (Preferences, BooleanReadingRule)
{
    struct Case
    {
        const char* value;
        bool expected;
    };
    // Taken together, the cases show that a value is true when its first non-space character is t,
    // y or 1 in either case: "10" and "  yes" are true, while "on", "2" and blanks are false.
    const Case cases[] = {
        { "true", true },
        { "True", true },
        { "TRUE", true },
        { "t", true },
        { "1", true },
        { "yes", true },
        { "Y", true },
        { "  yes", true },
        { "10", true },
        { "false", false },
        { "0", false },
        { "no", false },
        { "", false },
        { "on", false },
        { "2", false },
        { "  ", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        writeFile (wrap (juce::String ("<EnableAutoReceive Value=\"") + c.value + "\"/>"
                         + "<MidiPortManualSetting Value=\"" + c.value + "\"/>"));
        PreferencesData p (file);
        EXPECT_EQ (p.getEnableAutoReceive(), c.expected);
        EXPECT_EQ (p.getMidiPortManualSetting(), c.expected);
        EXPECT_TRUE (p.getWarningBeforeWriting()); // absent: default
    }
}

TEST_F (Preferences, IntegerReadingRule)
{
    struct Case
    {
        const char* value;
        int expected;
    };
    // Leading spaces are skipped, a sign and digits are read, and anything else gives 0; the
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
    const Case cases[] = { { "0", 0 }, { "1", 1 }, { "7", 7 }, { "-3", -3 }, { "abc", 0 }, { "", 0 }, { " 4", 4 }, { "-2147483648", -2147483647 - 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        writeFile (wrap (juce::String ("<LastBrowserContent Value=\"") + c.value + "\"/>"));
        PreferencesData p (file);
        EXPECT_EQ (p.lastBrowserContent, c.expected);
    }
}

TEST_F (Preferences, FilesThatGiveNothing)
{
    // A wrong root, text that is not XML, an empty file and an unclosed root each give all the
    // defaults, even the values the OtherRoot file holds.
    const char* const files[] = {
        "<?xml version=\"1.0\"?>\n<OtherRoot><EnableAutoReceive Value=\"false\"/><LastBrowserContent Value=\"5\"/></OtherRoot>",
        "this is not XML",
        "",
        "<PlavionEditorPreferences><EnableAutoReceive Value=\"false\"/>", // broken
    };

    for (auto* text : files)
    {
        SCOPED_TRACE (text);
        writeFile (text);
        PreferencesData p (file);
        expectDefaults (p);
    }
}

TEST_F (Preferences, FilesThatHungTheEditorGiveDefaultsAtOnceAndAreReplacedAtShutdown)
{
    for (const auto& reproducer : hostile_xml::reproducers())
    {
        SCOPED_TRACE (reproducer.name);
        ASSERT_TRUE (file.replaceWithData (reproducer.bytes.getData(), reproducer.bytes.getSize()));

        {
            const hostile_xml::HangGuard guard (reproducer.name);
            PreferencesData p (file);
            expectDefaults (p);

            p.setMidiInPortName ("Changed");
            // Loading from memory starts from the defaults as well, so the changed port name does
            // not survive bad bytes.
            p.load (reproducer.bytes.getData(), reproducer.bytes.getSize());
            expectDefaults (p);
        }

        // At shutdown the hostile file is replaced by exactly the first-run file.
        EXPECT_EQ (fileBytes(), defaultFile);
    }
}

TEST_F (Preferences, MissingAttributesKeepDefaultsAndOrderDoesNotMatter)
{
    // The unknown element is ignored; an element without Value, or with a lower-case "value",
    // keeps its default.
    writeFile (wrap ("<Unknown Value=\"x\"/>"
                     "<MidiOutPortName Value=\"Out\"/>"
                     "<EnableAutoReceive/>"
                     "<WarningBeforeWriting value=\"false\"/>"
                     "<LastBrowserContent/>"
                     "<MidiInPortName Value=\"In\"/>"));
    PreferencesData p (file);
    EXPECT_TRUE (p.getEnableAutoReceive());
    EXPECT_TRUE (p.getWarningBeforeWriting()); // attribute names are case-sensitive
    EXPECT_EQ (p.lastBrowserContent, 2);
    EXPECT_EQ (p.getMidiInPortName(), "In");
    EXPECT_EQ (p.getMidiOutPortName(), "Out");
}

TEST_F (Preferences, HistoryDropsEmptyItemsAndKeepsOrder)
{
    // An Item with an empty or missing Value is dropped, other elements are ignored, and "/z"
    // stays ahead of "/a", with no sorting.
    writeFile (wrap ("<FileBrowserHistories>"
                     "<Item Value=\"/z\"/><Item Value=\"\"/><Item/><Other Value=\"/no\"/><Item Value=\"/a\"/>"
                     "</FileBrowserHistories>"));
    PreferencesData p (file);
    EXPECT_EQ (p.getFileBrowserHistories(), juce::StringArray ({ "/z", "/a" }));
}

TEST_F (Preferences, AFileWithOneSettingGainsAllElementsWhenWrittenBack)
{
    writeFile (wrap ("<MidiInPortName Value=\"Port A\"/>"));

    {
        PreferencesData p (file);
        EXPECT_EQ (p.getMidiInPortName(), "Port A");
        EXPECT_TRUE (p.getEnableAutoReceive());
        EXPECT_EQ (p.lastBrowserContent, 2);
    }

    juce::String expected (defaultFile);
    expected = expected.replace ("<MidiInPortName Value=\"\"/>", "<MidiInPortName Value=\"Port A\"/>");
    // Written back in the fixed order, with every other setting at its default.
    EXPECT_EQ (fileBytes(), expected);
}

TEST_F (Preferences, ReloadDropsUnsavedChanges)
{
    writeFile (wrap ("<MidiInPortName Value=\"Saved\"/>"));
    PreferencesData p (file);
    p.setMidiInPortName ("Changed");
    p.setWarningBeforeWriting (false);
    // Reloading with no arguments rereads the file and discards both setter changes.
    p.load();
    EXPECT_EQ (p.getMidiInPortName(), "Saved");
    EXPECT_TRUE (p.getWarningBeforeWriting());
}

TEST_F (Preferences, BytesThatAreNotTextCostOnlyTheirLetters)
{
    // A port name and a folder of the history as another program or an
    // older editor may have left them, declared UTF-8 all the same.
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        writeBytes ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlavionEditorPreferences>"
                    "<EnableAutoReceive Value=\"false\"/><MidiPortManualSetting Value=\"true\"/>"
                    "<MidiInPortName Value=\"In "
                    + c.bytes
                    + "\"/><MidiOutPortName Value=\"USB Out 2\"/><LastBrowserContent Value=\"1\"/>"
                      "<FileBrowserHistories><Item Value=\"/home/user/Scenes\"/><Item Value=\"/home/user/"
                    + c.bytes + "\"/></FileBrowserHistories></PlavionEditorPreferences>\n");

        // What the test expects the bytes to read as, once turned into text.
        const auto shown = test_support::textOf (c.shown);
        const juce::StringArray history { "/home/user/Scenes", "/home/user/" + shown };

        // The second pass reads the file the first pass's destructor wrote back, so writing back
        // must not change any value.
        for (const char* run : { "as the file was", "as it was written back" })
        {
            SCOPED_TRACE (run);
            PreferencesData p (file);
            EXPECT_EQ (p.getMidiInPortName(), "In " + shown);
            EXPECT_EQ (p.getMidiOutPortName(), "USB Out 2");
            EXPECT_FALSE (p.getEnableAutoReceive());
            EXPECT_TRUE (p.getMidiPortManualSetting());
            EXPECT_TRUE (p.getWarningBeforeWriting());
            EXPECT_EQ (p.lastBrowserContent, 1);
            EXPECT_EQ (p.getFileBrowserHistories(), history);
        }

        const auto written = test_support::bytesOf (file);
        // Whatever bytes came in, the file written back is well-formed text.
        EXPECT_TRUE (platform::isWellFormedText (written.data(), written.size()));
        EXPECT_TRUE (keptFiles().isEmpty()) << "a file that was read is nothing to keep";
    }
}

TEST_F (Preferences, DocumentsInOtherEncodingsAreReadAsTheySay)
{
    // Only UTF-8 is taken as outside text: a Latin-1 or UTF-16 letter read
    // as UTF-8 would be a mark.
    const std::u16string utf16 = u"\ufeff<?xml version=\"1.0\" encoding=\"UTF-16\"?><PlavionEditorPreferences>"
                                 u"<MidiInPortName Value=\"caf\u00e9\"/></PlavionEditorPreferences>";
    std::string utf16Bytes;
    // The low byte comes first, which is little-endian order, matching the byte-order mark that
    // starts the string.
    for (const auto unit : utf16)
        utf16Bytes += { (char) (unit & 0xff), (char) (unit >> 8) };

    struct Case
    {
        const char* what;
        std::string bytes;
        juce::String port;
    };
    const Case cases[] = {
        { "Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PlavionEditorPreferences>"
                     "<MidiInPortName Value=\"caf\xe9\"/></PlavionEditorPreferences>",
          juce::String::fromUTF8 ("caf\xc3\xa9") },
        { "UTF-16 with its byte-order mark", utf16Bytes, juce::String::fromUTF8 ("caf\xc3\xa9") },
        { "UTF-8 with its byte-order mark, named in lower case", "\xef\xbb\xbf<?xml version='1.0' encoding='utf-8'?><PlavionEditorPreferences>"
                                                                 "<MidiInPortName Value=\"caf\xe9\"/></PlavionEditorPreferences>",
          juce::String::fromUTF8 ("caf\xef\xbf\xbd") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeBytes (c.bytes);
        PreferencesData p (file);
        EXPECT_EQ (p.getMidiInPortName(), c.port);
    }
}

TEST_F (Preferences, AnUnreadableFileIsKeptByteForByteBeforeItIsWrittenOver)
{
    // One start after the other, each with a file it cannot read: every
    // earlier kept file stays as it was.
    const std::string truncated = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PlavionEditorPreferences>\r\n"
                                  "  <EnableAutoReceive Value=\"false\"/>\r\n  <MidiInPortName Value=\"USB MIDI In\"/>\r\n  <Midi";
    const std::pair<const char*, std::string> unreadable[] = {
        { "garbage", std::string ("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xe9\xff", 18) },
        { "another root", "<?xml version=\"1.0\"?>\n<OtherRoot><MidiInPortName Value=\"USB MIDI In\"/></OtherRoot>\n" },
        { "truncated XML", truncated },
    };

    std::vector<std::string> keptSoFar;
    for (const auto& [what, bytes] : unreadable)
    {
        SCOPED_TRACE (what);
        writeBytes (bytes);
        const LogCapture log;

        {
            PreferencesData p (file);
            expectDefaults (p);
            // Kept copies are made only when the object writes, never when it merely reads.
            EXPECT_EQ (keptFiles().size(), (int) keptSoFar.size()) << "nothing is kept before a write";

            p.setMidiOutPortName ("Chosen in this run");
            // The destructor saves again; keptSoFar grows by one per run, so that second save must
            // not keep the file just written.
            EXPECT_TRUE (p.save());
        }

        keptSoFar.push_back (bytes);
        const auto kept = keptFiles();
        // The bytes of each earlier copy are compared too, so a later run must not rewrite them.
        ASSERT_EQ (kept.size(), (int) keptSoFar.size()) << "kept at the first write, only then";
        for (int i = 0; i < kept.size(); ++i)
            EXPECT_EQ (test_support::bytesOf (kept[i]), std::vector<std::uint8_t> (keptSoFar[(size_t) i].begin(), keptSoFar[(size_t) i].end()))
                << kept[i].getFileName();

        PreferencesData again (file);
        EXPECT_EQ (again.getMidiOutPortName(), "Chosen in this run");
        // Exactly one log line names both the file and the copy made in this run.
        EXPECT_EQ (log.linesNaming ({ file, kept.getLast() }).size(), 1) << log.logger.lines.joinIntoString ("\n");
    }
}

TEST_F (Preferences, SomethingElseInTheFilesPlaceIsKeptAsItIs)
{
    // A named pipe where the file should be: it has no bytes to read, so it can only be moved
    // aside whole.
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0644), 0);
    const LogCapture log;

    {
        PreferencesData p (file);
        expectDefaults (p);
    }

    EXPECT_EQ (fileBytes(), defaultFile);
    const auto kept = keptFiles();
    ASSERT_EQ (kept.size(), 1);
    struct stat info
    {};
    // lstat does not follow links, so this proves that the pipe itself was renamed, while a
    // default file took its place.
    ASSERT_EQ (::lstat (kept[0].getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    EXPECT_EQ (log.linesNaming ({ file, kept[0] }).size(), 1) << log.logger.lines.joinIntoString ("\n");
}

TEST_F (Preferences, AnUnreadableFileThatCannotBeKeptIsNotWrittenOver)
{
    // A named pipe behind a link into another file system: no second name
    // can be made for it there, and it has no bytes to copy.
    test_support::SmallFileSystem disk (64);
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot().toStdString();

    const auto pipe = disk.getFolder().getChildFile ("pipe.xml");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);
    // The settings path is a link to the pipe on the small file system.
    ASSERT_EQ (::symlink (pipe.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
    const LogCapture log;

    {
        PreferencesData p (file);
        // The destructor's save fails as well, which gives the two log lines checked below.
        EXPECT_FALSE (p.save());
    }

    struct stat info
    {};
    // The pipe is still at its place on the small disk and is still a pipe.
    ASSERT_EQ (::stat (pipe.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    EXPECT_TRUE (keptFiles().isEmpty());
    EXPECT_EQ (log.linesNaming ({ file }).size(), 2) << "once for each save: " << log.logger.lines.joinIntoString ("\n");
}

TEST (PreferencesSingleton, LivesInTheSettingsFolder)
{
    // The test runner points XDG_CONFIG_HOME at a scratch folder.
    const auto expectedFile = platform::getSettingsFolder().getChildFile ("PreferencesData.xml");
    // Removed first, so the next lines show that computing the path creates the folder.
    expectedFile.getParentDirectory().deleteRecursively();

    EXPECT_EQ (PreferencesData::getPreferencesFile(), expectedFile);
    EXPECT_TRUE (expectedFile.getParentDirectory().isDirectory()); // made when the path is computed

    auto* p = PreferencesData::acquire();
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (p->getFile(), expectedFile);
    p->setMidiOutPortName ("Kept");
    // Releasing saves: the file exists after it, and the next acquire reads "Kept" back.
    PreferencesData::release();

    ASSERT_TRUE (expectedFile.existsAsFile());
    p = PreferencesData::acquire();
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (p->getMidiOutPortName(), "Kept");
    PreferencesData::release();

    expectedFile.getParentDirectory().deleteRecursively();
}

TEST (PreferencesSingleton, AnUnwritableFolderLosesTheSettingsButNothingElse)
{
    const auto folder = juce::File::createTempFile ("preferences-blocked");
    // A regular file where the folder would be, so no child path inside it can ever be created.
    ASSERT_TRUE (folder.replaceWithText ("a file where the folder should be"));

    {
        PreferencesData p (folder.getChildFile ("PreferencesData.xml"));
        expectDefaults (p);
        EXPECT_FALSE (p.save());
    }

    // The file blocking the path is left as it was.
    EXPECT_TRUE (folder.existsAsFile());
    folder.deleteFile();
}

// HOME named in bytes that are not text, XDG_CONFIG_HOME unset: no path of
// the program reaches a settings folder. The editor runs with the defaults,
// makes nothing (above all no folder named with the marks, where its path
// would land), and its log says why.
TEST (PreferencesSingleton, AHomeNamedInBytesThatAreNotTextKeepsNoSettingsAndSaysWhy)
{
    const auto above = juce::File::createTempFile ("preferences-home");
    ASSERT_TRUE (above.createDirectory().wasOk());
    // The last folder name ends in a byte that is not valid UTF-8, so HOME cannot be turned into
    // text.
    const auto homeBytes = above.getFullPathName().toStdString() + "/caf\xe9";
    ASSERT_EQ (::mkdir (homeBytes.c_str(), 0700), 0);

    EnvironmentGuard env;
    env.set ("HOME", homeBytes.c_str());
    env.set ("XDG_CONFIG_HOME", nullptr);
    LogCapture log;
    {
        PreferencesData p;
        // An empty File: no path at all.
        EXPECT_EQ (p.getFile(), juce::File());
        expectDefaults (p);
        p.setMidiOutPortName ("Nowhere");
        EXPECT_FALSE (p.save());
    }

    // The search is recursive, so a single entry means nothing was created under the home folder.
    EXPECT_EQ (above.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 1) << "only the home folder itself";
    EXPECT_TRUE (log.logger.lines.joinIntoString ("\n").contains ("settings are not kept")) << log.logger.lines.joinIntoString ("\n");
    above.deleteRecursively();
}
