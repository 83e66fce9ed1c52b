#include "core/web/LicensePageAccessController.h"

#include "core/resources/CVWBResource.h"
#include "core/xml/HostileXml.h"
#include "platform/ConfigFolder.h"

#include "support/FileBytes.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // The default file: version 0, the page for Japanese, the page for every
    // other language, one allowed domain.
    const char* const defaultAccessFile =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<LicensePageAccessURL>\r\n"
        "  <LicensePageInformationVersion Value=\"0\"/>\r\n"
        "  <AccessURL-ja Value=\"https://software.telm.example/index.php?hl=ja\"/>\r\n"
        "  <AccessURL-en Value=\"https://software.telm.example/index.php?hl=en\"/>\r\n"
        "  <ShowInEditorDomains>\r\n"
        "    <Item Value=\"software.telm.example\"/>\r\n"
        "  </ShowInEditorDomains>\r\n"
        "</LicensePageAccessURL>\r\n";

    const char* const defaultEnglishUrl = "https://software.telm.example/index.php?hl=en";
    const char* const defaultJapaneseUrl = "https://software.telm.example/index.php?hl=ja";

    class WebPageSettings : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            folder = juce::File::createTempFile ("web-settings-test").getChildFile ("Telm").getChildFile ("TelmPlavionEditor");
            file = folder.getChildFile ("LicenseAccessURL.xml");
        }

        void TearDown() override { folder.getParentDirectory().getParentDirectory().deleteRecursively(); }

        void writeFile (const juce::String& text)
        {
            ASSERT_TRUE (folder.createDirectory().wasOk());
            ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
        }

        juce::String fileBytes() const
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            return bytes.toString();
        }

        juce::File folder, file;
    };

    juce::String settings (const juce::String& children)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LicensePageAccessURL>" + children + "</LicensePageAccessURL>\n";
    }
}

TEST_F (WebPageSettings, NoFileWritesTheDefaultsAndUsesTheUsersLanguage)
{
    {
        LicensePageAccessController english (file, false);
        EXPECT_EQ (english.getAccessUrl(), defaultEnglishUrl);
        EXPECT_EQ (english.getAllowedDomains(), juce::StringArray ({ "software.telm.example" }));
    }
    EXPECT_EQ (fileBytes(), defaultAccessFile); // folders made as well

    file.deleteFile();
    LicensePageAccessController japanese (file, true);
    EXPECT_EQ (japanese.getAccessUrl(), defaultJapaneseUrl);
    EXPECT_EQ (fileBytes(), defaultAccessFile);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (WebPageSettings, AnEditedCurrentFileIsKept)
{
    const auto edited = settings ("<LicensePageInformationVersion Value=\"5\"/>"
                                  "<AccessURL-en Value=\"https://mirror.example/page\"/>"
                                  "<AccessURL-ja Value=\"https://mirror.example/ja\"/>"
                                  "<ShowInEditorDomains><Item Value=\"mirror.example\"/></ShowInEditorDomains>");
    writeFile (edited);

    LicensePageAccessController english (file, false);
    EXPECT_EQ (english.getAccessUrl(), "https://mirror.example/page");
    EXPECT_EQ (english.getAllowedDomains(), juce::StringArray ({ "mirror.example" }));
    EXPECT_EQ (file.loadFileAsString(), edited);

    LicensePageAccessController japanese (file, true);
    EXPECT_EQ (japanese.getAccessUrl(), "https://mirror.example/ja");
}

TEST_F (WebPageSettings, OutdatedFilesAreReplacedByTheDefaults)
{
    // An older version of this document is ours to replace; what is not this
    // document at all may be the user's, and is kept beside it first.
    struct Case
    {
        const char* text;
        bool kept;
    };
    const Case outdated[] = {
        { "<?xml version=\"1.0\"?>\n<LicensePageAccessURL><LicensePageInformationVersion Value=\"-1\"/>"
          "<AccessURL-en Value=\"https://old.example/\"/></LicensePageAccessURL>",
          false },
        { "<?xml version=\"1.0\"?>\n<OtherRoot><LicensePageInformationVersion Value=\"3\"/>"
          "<AccessURL-en Value=\"https://old.example/\"/></OtherRoot>",
          true },
        { "<?xml version=\"1.0\"?>\n<LicensePageAccessURL><AccessURL-en Value=\"https://old.example/\"/></LicensePageAccessURL>", false },
        { "not xml at all", true },
        { "", true },
    };

    for (const auto& c : outdated)
    {
        SCOPED_TRACE (c.text);
        writeFile (c.text);
        LicensePageAccessController controller (file, false);
        EXPECT_EQ (controller.getAccessUrl(), defaultEnglishUrl);
        EXPECT_EQ (controller.getAllowedDomains(), juce::StringArray ({ "software.telm.example" }));
        EXPECT_EQ (fileBytes(), defaultAccessFile);

        const auto kept = folder.findChildFiles (juce::File::findFiles, false, "LicenseAccessURL.xml.unreadable-*");
        ASSERT_EQ (kept.size(), c.kept ? 1 : 0);
        if (c.kept)
        {
            EXPECT_EQ (kept[0].loadFileAsString(), c.text);
            EXPECT_TRUE (kept[0].deleteFile());
        }
    }
}

TEST_F (WebPageSettings, BytesThatAreNotTextCostOnlyTheirLetters)
{
    // The file stays as the user wrote it, and gives its other values.
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LicensePageAccessURL>"
                                 "<LicensePageInformationVersion Value=\"2\"/>"
                                 "<AccessURL-en Value=\"https://mirror.example/"
            + c.bytes
            + "\"/><ShowInEditorDomains><Item Value=\"mirror.example\"/></ShowInEditorDomains></LicensePageAccessURL>\n";
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

        LicensePageAccessController controller (file, false);
        EXPECT_EQ (controller.getAccessUrl(), "https://mirror.example/" + test_support::textOf (c.shown));
        EXPECT_EQ (controller.getAllowedDomains(), juce::StringArray ({ "mirror.example" }));
        EXPECT_EQ (test_support::bytesOf (file), std::vector<std::uint8_t> (text.begin(), text.end()));
    }
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (WebPageSettings, FilesThatHungTheEditorAreReplacedByTheDefaultsAtOnce)
{
    for (const auto& reproducer : hostile_xml::reproducers())
    {
        SCOPED_TRACE (reproducer.name);
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithData (reproducer.bytes.getData(), reproducer.bytes.getSize()));

        const hostile_xml::HangGuard guard (reproducer.name);
        LicensePageAccessController controller (file, false);
        EXPECT_EQ (controller.getAccessUrl(), defaultEnglishUrl);
        EXPECT_EQ (controller.getAllowedDomains(), juce::StringArray ({ "software.telm.example" }));
        EXPECT_EQ (fileBytes(), defaultAccessFile);
    }
}

TEST_F (WebPageSettings, VersionThatIsNoNumberCountsAsZero)
{
    const auto text = settings ("<LicensePageInformationVersion Value=\"new\"/><AccessURL-en Value=\"https://kept.example/\"/>");
    writeFile (text);
    LicensePageAccessController controller (file, false);
    EXPECT_EQ (controller.getAccessUrl(), "https://kept.example/");
    EXPECT_EQ (file.loadFileAsString(), text);
}

TEST_F (WebPageSettings, MissingPartsOfACurrentFileGiveEmptyValues)
{
    writeFile (settings ("<LicensePageInformationVersion Value=\"0\"/><AccessURL-ja Value=\"https://ja.example/\"/>"));
    LicensePageAccessController english (file, false);
    EXPECT_EQ (english.getAccessUrl(), "");
    EXPECT_TRUE (english.getAllowedDomains().isEmpty());

    writeFile (settings ("<LicensePageInformationVersion Value=\"0\"/><AccessURL-en/>"));
    LicensePageAccessController noValue (file, false);
    EXPECT_EQ (noValue.getAccessUrl(), "");
}

TEST_F (WebPageSettings, EmptyDomainsAreSkippedAndOrderIsKept)
{
    writeFile (settings ("<LicensePageInformationVersion Value=\"1\"/>"
                         "<ShowInEditorDomains>"
                         "<Item Value=\"b.example\"/><Item Value=\"\"/><Item/><Other Value=\"x.example\"/><Item Value=\"a.example\"/>"
                         "</ShowInEditorDomains>"));
    LicensePageAccessController controller (file, false);
    EXPECT_EQ (controller.getAllowedDomains(), juce::StringArray ({ "b.example", "a.example" }));
    EXPECT_TRUE (controller.isAllowedInEditor ("https://a.example/"));
    EXPECT_FALSE (controller.isAllowedInEditor ("https://x.example/"));
}

TEST_F (WebPageSettings, AnUnwritableFolderLeavesBothValuesEmpty)
{
    // A plain file where the folder should be: neither folder nor file can be made.
    ASSERT_TRUE (folder.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (folder.replaceWithText ("in the way"));

    LicensePageAccessController controller (file, false);
    EXPECT_EQ (controller.getAccessUrl(), "");
    EXPECT_TRUE (controller.getAllowedDomains().isEmpty());
    folder.deleteFile();
}

TEST (WebPageSettingsSingleton, LanguageComesFromTheLocalisationTable)
{
    const auto file = LicensePageAccessController::getSettingsFile();
    EXPECT_EQ (file, platform::getSettingsFolder().getChildFile ("LicenseAccessURL.xml"));
    file.deleteFile();

    for (auto* language : { "ja", "en" })
    {
        SCOPED_TRACE (language);
        CVWBResource::setFactoryForTesting ([language] { return new CVWBResource (language); });
        ASSERT_NE (CVWBResource::acquire(), nullptr);

        auto* controller = LicensePageAccessController::acquire();
        ASSERT_NE (controller, nullptr);
        EXPECT_EQ (controller->getAccessUrl(), juce::String (language) == "ja" ? defaultJapaneseUrl : defaultEnglishUrl);
        LicensePageAccessController::release();

        CVWBResource::release();
        CVWBResource::setFactoryForTesting (nullptr);
    }

    // Without the localisation table the English page is taken.
    auto* controller = LicensePageAccessController::acquire();
    ASSERT_NE (controller, nullptr);
    EXPECT_EQ (controller->getAccessUrl(), defaultEnglishUrl);
    LicensePageAccessController::release();

    file.getParentDirectory().deleteRecursively();
}

TEST (EmbeddedPageAddresses, OnlyHttpsPagesOfAllowedHosts)
{
    const juce::StringArray domains ({ "software.telm.example", "", "Other.Example." });

    struct Case
    {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        { "https://software.telm.example/index.php?hl=en", true },
        { "https://software.telm.example", true },
        { "HTTPS://SOFTWARE.Telm.Example/x", true },
        { "https://sub.software.telm.example/page", true },
        { "https://software.telm.example.:443/", true },
        { "https://software.telm.example:8443/path#frag", true },
        { "https://user:pw@software.telm.example/", true },
        { "https://other.example/", true },
        { "https://deep.sub.other.example?q", true },
        // Not https.
        { "http://software.telm.example/", false },
        { "ftp://software.telm.example/", false },
        { "file:///software.telm.example", false },
        { "javascript:alert('software.telm.example')", false },
        { "https:software.telm.example/", false },
        { "https:/software.telm.example/", false },
        // Other hosts that merely mention the domain.
        { "https://evilsoftware.telm.example/", false },
        { "https://software.telm.example.evil.test/", false },
        { "https://evil.test/software.telm.example", false },
        { "https://evil.test?software.telm.example", false },
        { "https://evil.test#.software.telm.example", false },
        { "https://software.telm.example@evil.test/", false },
        { "https://software.telm.example:443@evil.test/", false },
        { "https://evil.test\\@software.telm.example/", false },
        { "https://evil.test\\.software.telm.example/", false },
        { "https://evil%2Esoftware.telm.example/", false },
        { "https://telm.example/", false },
        { "https://example/", false },
        // Characters a browser would drop or fold.
        { " https://software.telm.example/", false },
        { "https://software.telm.example\n.evil.test/", false },
        { "https://soft\tware.telm.example/", false },
        // No host at all.
        { "https://", false },
        { "https:///software.telm.example", false },
        { "https://:443/", false },
        { "https://[::1]/", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        EXPECT_EQ (isUrlAllowedInEditor (c.url, domains), c.allowed);
    }

    EXPECT_FALSE (isUrlAllowedInEditor ("https://software.telm.example/", {}));
    EXPECT_FALSE (isUrlAllowedInEditor ("https://software.telm.example/", { "" }));
}
