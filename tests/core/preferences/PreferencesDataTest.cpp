#include "core/preferences/PreferencesData.h"

#include "core/xml/HostileXml.h"
#include "platform/ConfigFolder.h"

#include <gtest/gtest.h>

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
            folder = juce::File::createTempFile ("preferences-test");
            ASSERT_TRUE (folder.createDirectory().wasOk());
            file = folder.getChildFile ("PreferencesData.xml");
        }

        void TearDown() override { folder.deleteRecursively(); }

        void writeFile (const juce::String& text) { ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr)); }

        static juce::String wrap (const juce::String& children)
        {
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PlavionEditorPreferences>" + children
                + "</PlavionEditorPreferences>\n";
        }

        juce::String fileBytes() const
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            return bytes.toString();
        }

        juce::File folder, file;
    };

    void expectDefaults (const PreferencesData& p)
    {
        EXPECT_TRUE (p.getEnableAutoReceive());
        EXPECT_FALSE (p.getMidiPortManualSetting());
        EXPECT_TRUE (p.getWarningBeforeWriting());
        EXPECT_EQ (p.getMidiInPortName(), "");
        EXPECT_EQ (p.getMidiOutPortName(), "");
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
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (Preferences, EverySettingSurvivesARun)
{
    {
        PreferencesData p (file);
        p.setEnableAutoReceive (false);
        p.setMidiPortManualSetting (true);
        p.setWarningBeforeWriting (false);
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
            p.load (reproducer.bytes.getData(), reproducer.bytes.getSize());
            expectDefaults (p);
        }

        EXPECT_EQ (fileBytes(), defaultFile);
    }
}

TEST_F (Preferences, MissingAttributesKeepDefaultsAndOrderDoesNotMatter)
{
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
    EXPECT_EQ (fileBytes(), expected);
}

TEST_F (Preferences, ReloadDropsUnsavedChanges)
{
    writeFile (wrap ("<MidiInPortName Value=\"Saved\"/>"));
    PreferencesData p (file);
    p.setMidiInPortName ("Changed");
    p.setWarningBeforeWriting (false);
    p.load();
    EXPECT_EQ (p.getMidiInPortName(), "Saved");
    EXPECT_TRUE (p.getWarningBeforeWriting());
}

TEST (PreferencesSingleton, LivesInTheSettingsFolder)
{
    // The test runner points XDG_CONFIG_HOME at a scratch folder.
    const auto expectedFile = platform::getSettingsFolder().getChildFile ("PreferencesData.xml");
    expectedFile.getParentDirectory().deleteRecursively();

    EXPECT_EQ (PreferencesData::getPreferencesFile(), expectedFile);
    EXPECT_TRUE (expectedFile.getParentDirectory().isDirectory()); // made when the path is computed

    auto* p = PreferencesData::acquire();
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (p->getFile(), expectedFile);
    p->setMidiOutPortName ("Kept");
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
    ASSERT_TRUE (folder.replaceWithText ("a file where the folder should be"));

    {
        PreferencesData p (folder.getChildFile ("PreferencesData.xml"));
        expectDefaults (p);
        EXPECT_FALSE (p.save());
    }

    EXPECT_TRUE (folder.existsAsFile());
    folder.deleteFile();
}
