// File and folder names that are not text, as a disk may hold them: how a
// folder's listing shows them (the framework's, which the file browser and
// the file dialogs read), how a dropped file's URI becomes a path, and that a
// path made from such a name never reaches another file, to read or to save.
// Runs under the sanitizers: the framework's listing used to copy such a name
// past the end of its string.

#include "platform/FileNames.h"
#include "platform/AtomicSave.h"
#include "platform/RegularFile.h"

#include "support/OutsideBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using test_support::textOf;

    /** The cases that can be names: a file name cannot hold a zero byte. */
    std::vector<test_support::OutsideBytesCase> nameCases()
    {
        std::vector<test_support::OutsideBytesCase> names;
        for (const auto& c : test_support::outsideBytesCases())
            if (c.bytes.find ('\0') == std::string::npos)
                names.push_back (c);
        return names;
    }

    struct FileNamesTest : ::testing::Test
    {
        void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }
        void TearDown() override { test_support::removeTree (folder); }

        /** The folder's path as bytes, with a name's bytes after it. */
        std::string raw (const std::string& name) const { return folder.getFullPathName().toStdString() + "/" + name; }

        /** A file of these bytes under a name of these bytes. */
        void makeFile (const std::string& name, const std::string& content) const
        {
            const int fd = ::open (raw (name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE (fd, 0) << name;
            EXPECT_EQ (::write (fd, content.data(), content.size()), (ssize_t) content.size()) << name;
            ::close (fd);
        }

        void makeFolder (const std::string& name) const { ASSERT_EQ (::mkdir (raw (name).c_str(), 0755), 0) << name; }

        static std::string contentOf (const std::string& path)
        {
            std::string content;
            const int fd = ::open (path.c_str(), O_RDONLY | O_CLOEXEC);
            char buffer[256];
            for (ssize_t got; fd >= 0 && (got = ::read (fd, buffer, sizeof (buffer))) > 0;)
                content.append (buffer, (size_t) got);
            if (fd >= 0)
                ::close (fd);
            return content;
        }

        juce::File folder = test_support::uniqueTempChild ("file-names");
    };

    struct Listed
    {
        bool isDirectory;
        juce::int64 size;
    };
}

TEST_F (FileNamesTest, AFolderListsEveryNameWithItsBadBytesMarkedAndTheEntryAsItIs)
{
    // Each file a size of its own, to see that the listing looked at the
    // entry itself and not at a path of the marked name.
    std::map<juce::String, Listed> expected;
    juce::int64 size = 1;
    for (const auto& c : nameCases())
    {
        makeFile (c.bytes + ".ostr", std::string ((size_t) size, 'x'));
        makeFolder (c.bytes + " folder");
        expected[textOf (c.shown) + ".ostr"] = { false, size };
        expected[textOf (c.shown) + " folder"] = { true, 0 };
        ++size;
    }

    std::map<juce::String, Listed> listed;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        listed[entry.getFile().getFileName()] = { entry.isDirectory(), entry.isDirectory() ? 0 : entry.getFileSize() };

    for (const auto& [name, what] : expected)
    {
        SCOPED_TRACE (name);
        const auto found = listed.find (name);
        ASSERT_NE (found, listed.end()) << "listed under another name";
        EXPECT_EQ (found->second.isDirectory, what.isDirectory);
        EXPECT_EQ (found->second.size, what.size);
    }
    EXPECT_EQ (listed.size(), expected.size());

    // A file dialog's filter sees the name as shown: "*.ostr" takes them all.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.ostr").size(), (int) nameCases().size());
}

TEST_F (FileNamesTest, ADroppedFilesUriBecomesItsPathWithTheBadBytesMarked)
{
    // A file manager escapes every byte outside ASCII of the path.
    for (const auto& c : test_support::outsideBytesCases())
    {
        SCOPED_TRACE (c.what);
        juce::String uri ("/home/u/");
        for (const auto byte : c.bytes)
            uri << ((unsigned char) byte < 0x80 && byte != 0 ? juce::String::charToString ((juce::juce_wchar) byte)
                                                             : "%" + juce::String::toHexString ((int) (unsigned char) byte).paddedLeft ('0', 2));

        EXPECT_EQ (juce::URL::removeEscapeChars (uri), "/home/u/" + textOf (c.shown));
    }

    EXPECT_EQ (juce::URL::removeEscapeChars ("/a%20b/caf%C3%A9+x%4"), juce::String::fromUTF8 ("/a b/caf\xc3\xa9 x%4")) << "well-formed as before";
}

TEST_F (FileNamesTest, APathOfAMarkedNameStandsForTheBytesAndReachesNoOtherFile)
{
    for (const auto& c : nameCases())
    {
        SCOPED_TRACE (c.what);
        makeFile (c.bytes + ".ostr", "the file the user means");
        const auto shown = folder.getChildFile (textOf (c.shown) + ".ostr");

        EXPECT_TRUE (platform::pathHasNameNotText (shown));

        // Nothing named with the marks themselves is read in its place.
        makeFile (shown.getFileName().toStdString(), "another file");
        EXPECT_TRUE (platform::pathHasNameNotText (shown));
        platform::RegularFileInputStream input (shown);
        EXPECT_FALSE (input.openedOk());
        EXPECT_EQ (input.getProblem(), platform::FileProblem::nameNotText);
        EXPECT_TRUE (input.getErrorText().contains (shown.getFullPathName())) << input.getErrorText();

        // Nor written.
        const auto saved = platform::saveFileAtomically (shown, "new", 3);
        EXPECT_FALSE (saved.wasOk());
        EXPECT_TRUE (saved.errorText.contains (shown.getFullPathName())) << saved.errorText;
        EXPECT_EQ (contentOf (raw (c.bytes + ".ostr")), "the file the user means");
        EXPECT_EQ (contentOf (shown.getFullPathName().toStdString()), "another file");
    }

    // A file in a folder whose name is not text.
    makeFolder ("caf\xe9");
    makeFile ("caf\xe9/inner.ostr", "x");
    EXPECT_TRUE (platform::pathHasNameNotText (folder.getChildFile (juce::String::fromUTF8 ("caf\xef\xbf\xbd/inner.ostr"))));

    // A name with the mark itself, and nothing else, is an ordinary name.
    const auto marked = folder.getChildFile (juce::String::fromUTF8 ("only\xef\xbf\xbd.ostr"));
    ASSERT_TRUE (marked.replaceWithText ("mine"));
    EXPECT_FALSE (platform::pathHasNameNotText (marked));
    EXPECT_TRUE (platform::RegularFileInputStream (marked).openedOk());
    EXPECT_FALSE (platform::pathHasNameNotText (folder.getChildFile ("plain.ostr")));

    // A marked name that is not there came from outside too (pasted text,
    // HOME): it names nothing the user could mean, and is not made.
    EXPECT_TRUE (platform::pathHasNameNotText (folder.getChildFile (juce::String::fromUTF8 ("gone\xef\xbf\xbd/x.ostr"))));
    EXPECT_TRUE (platform::pathHasNameNotText (folder.getChildFile (juce::String::fromUTF8 ("pasted\xef\xbf\xbd.ostr"))));
    EXPECT_FALSE (platform::saveFileAtomically (folder.getChildFile (juce::String::fromUTF8 ("pasted\xef\xbf\xbd.ostr")), "new", 3).wasOk());
}

TEST_F (FileNamesTest, ASaveThroughALinkIntoAFolderNotNamedAsTextLandsThere)
{
    for (const auto& c : nameCases())
    {
        SCOPED_TRACE (c.what);
        const auto where = c.bytes + " target";
        makeFolder (where);
        const auto link = folder.getChildFile ("link");
        ASSERT_EQ (::symlink ((raw (where) + "/file.ostr").c_str(), link.getFullPathName().toRawUTF8()), 0);

        const auto saved = platform::saveFileAtomically (link, "saved", 5);
        EXPECT_TRUE (saved.wasOk()) << saved.errorText;
        EXPECT_EQ (contentOf (raw (where) + "/file.ostr"), "saved");
        EXPECT_TRUE (link.isSymbolicLink()) << "a link stays a link";
        ASSERT_TRUE (link.deleteFile());
    }
}
