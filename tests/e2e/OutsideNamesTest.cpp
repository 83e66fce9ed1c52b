// Names from outside the editor whose bytes are not text, worked by hand in
// the real editor with a Q2010 document open.
//
// HOME named with a Latin-1 letter: its path as text holds a mark, which
// names nothing on disk or the folder beside it that is named with the mark
// itself (the decoy, with a documents folder and a file of its own). Open,
// Save As and the BROWSE tab start in the folder above the home, which lists
// the home by the name it shows; a file under such a home handed over by a
// second start is refused in words, and nothing of the decoy is shown,
// opened or written to.
//
// Text another program put on the clipboard as UTF-8, pasted into the Open
// dialog's name box: the box shows a mark where the bytes are not text (an
// overlong "/" is no slash), and Return hands the name back to the editor,
// which refuses it in words and opens nothing.

#include "BuiltPrograms.h"
#include "E2eHelpers.h"
#include "EditorSession.h"
#include "support/OutsideBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace
{
    const std::string mark = "\xef\xbf\xbd";
    const std::string startTitle = "Telm Plavion Editor - start.brasko_data";

    /** The explanation every refusal of such a name gives. */
    const std::string nameNotText = "Its name holds bytes that are not text (shown as " + mark
        + "), so the file cannot be reached by that name. Rename it, then try again.";

    /** A Q2010 scene set at `path`, a string of bytes that need not be text. */
    bool writeSceneSet (const std::string& path)
    {
        const auto set = e2e::q2010SceneSetFile();
        std::ofstream out (path, std::ios::binary);
        out.write (static_cast<const char*> (set.getData()), (std::streamsize) set.getSize());
        out.close();
        return out.good();
    }

    /** The variable as the test found it, put back at the end of the scope. */
    class KeptVariable
    {
    public:
        explicit KeptVariable (const char* variableName) : name (variableName)
        {
            if (const char* value = std::getenv (name))
                saved = value;
        }

        ~KeptVariable()
        {
            if (saved)
                ::setenv (name, saved->c_str(), 1);
            else
                ::unsetenv (name);
        }

        KeptVariable (const KeptVariable&) = delete;
        KeptVariable& operator= (const KeptVariable&) = delete;

    private:
        const char* name;
        std::optional<std::string> saved;
    };

    /** The box the editor refuses a name with, read as a screen reader reads
        it ("Error. " and its message, the lines apart by spaces), then
        answered; empty when no box came. */
    std::string refusal (e2e::EditorSession& session)
    {
        if (session.hook.waitForModal() != "Error")
            return {};
        const auto text = session.hook.find ("modal/:Label")["text"];
        return session.answerBox (0) ? text : std::string();
    }

    /** Whether the box names the file by `shownPath` and says why it cannot
        be reached. */
    testing::AssertionResult refusesInWords (const std::string& box, const std::string& what, const std::string& shownPath)
    {
        for (const auto& part : { what, shownPath, nameNotText })
            if (box.find (part) == std::string::npos)
                return testing::AssertionFailure() << "the box does not say \"" << part << "\":\n"
                                                   << box;
        return testing::AssertionSuccess();
    }

    //==============================================================================
    struct HomeCase
    {
        const char* what;
        std::string name; ///< the home folder's name, bytes
        std::string shown; ///< what it reads as, by hand: each bad stretch one mark
        bool documents; ///< a Documents folder in it
        bool settingsFolder; ///< XDG_CONFIG_HOME names one
    };

    const HomeCase homes[] {
        { "LetterAtTheEnd", "caf\xe9", "caf" + mark, false, true },
        { "LetterAtTheEndWithDocuments", "caf\xe9", "caf" + mark, true, true },
        { "LetterInside", "h\xe9me", "h" + mark + "me", false, true },
        { "LetterInsideWithDocuments", "h\xe9me", "h" + mark + "me", true, true },
        { "LetterInsideWithDocumentsNoSettingsFolder", "h\xe9me", "h" + mark + "me", true, false },
    };

    class HomeNotText : public testing::TestWithParam<HomeCase>
    {
    };

    std::string nameOf (const testing::TestParamInfo<HomeCase>& info) { return info.param.what; }

    /** What a file dialog or the BROWSE tab shows: its folder (the path box)
        and the names it lists there. */
    struct Shown
    {
        std::string folder, names;
    };

    /** What the list `selector` shows once it lists `names`, in `folder`
        (the text of the path box `folderBox`); as soon as the folder is
        another, what it shows then. */
    Shown listedIn (e2e::EditorHook& hook, const std::string& folderBox, const std::string& selector, const std::string& folder,
                    const std::string& names)
    {
        Shown shown { hook.waitFor (folderBox)["text"], {} };
        // The list is read on a thread of its own, and fills in after the
        // box shows its folder.
        const auto listed = shown.folder == folder ? hook.waitFor (selector, [&] (const e2e::HookAnswer& a) { return a["names"] == names; })
                                                   : e2e::HookAnswer {};
        shown.names = listed.is ("ok") ? listed["names"] : hook.find (selector)["names"];
        return shown;
    }

    /** The file dialog the chord opens, cancelled with Escape once it has
        shown what listedIn waits for. */
    Shown throughDialog (e2e::EditorHook& hook, const std::string& chord, const std::string& folder, const std::string& names)
    {
        if (! hook.waitUntilNoModal() || ! hook.key (chord)
            || ! hook.waitFor ("modal", [] (const e2e::HookAnswer& a) { return a["kind"] == "FileChooserDialogBox"; }).is ("ok"))
            return { "(no file dialog)", {} };
        auto shown = listedIn (hook, "modal/:ComboBox", "modal/:ListBox", folder, names);
        if (! hook.key ("Escape") || ! hook.waitUntilNoModal())
            shown.folder += " (and it did not close)";
        return shown;
    }
}

TEST_P (HomeNotText, DialogsAndBrowseStartAboveItAndAFileUnderItIsRefused)
{
    const auto& c = GetParam();
    e2e::EditorSession session ("e2e-home-not-text");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;

    // above/<name> is the home; above/<shown> the decoy beside it.
    const auto above = session.scratch.getChildFile ("above");
    ASSERT_TRUE (above.createDirectory().wasOk());
    const auto homeBytes = above.getFullPathName().toStdString() + "/" + c.name;
    ASSERT_EQ (::mkdir (homeBytes.c_str(), 0700), 0);
    if (c.documents)
    {
        ASSERT_EQ (::mkdir ((homeBytes + "/Documents").c_str(), 0700), 0);
        ASSERT_TRUE (writeSceneSet (homeBytes + "/Documents/indocs.brasko_data"));
        ASSERT_EQ (::mkdir ((homeBytes + "/Documents/songs").c_str(), 0700), 0);
    }
    const auto decoy = above.getChildFile (juce::String::fromUTF8 (c.shown.c_str()));
    ASSERT_TRUE (decoy.getChildFile ("Documents").createDirectory().wasOk());
    ASSERT_TRUE (writeSceneSet (decoy.getChildFile ("Documents/indocs.brasko_data").getFullPathName().toStdString()));

    const auto start = session.scratch.getChildFile ("start.brasko_data");
    ASSERT_TRUE (writeSceneSet (start.getFullPathName().toStdString()));

    const KeptVariable home ("HOME"), configHome ("XDG_CONFIG_HOME");
    ::setenv ("HOME", homeBytes.c_str(), 1);
    if (! c.settingsFolder)
        ::unsetenv ("XDG_CONFIG_HOME");

    ASSERT_TRUE (session.startEditor ({ start.getFullPathName().toStdString() }, error)) << error;
    ASSERT_TRUE (session.frontWindowIs (startTitle)) << session.logs();
    if (! c.settingsFolder)
    {
        EXPECT_TRUE (session.logged ("settings are not kept")) << session.logs();
    }

    // Both dialogs and the BROWSE tab: the folder above, the home listed
    // there by the name it shows. The framework's list keeps one row of a
    // name, which the home and the decoy share; the BROWSE tab lists both.
    const auto abovePath = above.getFullPathName().toStdString();
    for (const auto* chord : { "ctrl+o", "ctrl+shift+s" })
    {
        SCOPED_TRACE (chord);
        const auto shown = throughDialog (hook, chord, abovePath, c.shown);
        EXPECT_EQ (shown.folder, abovePath) << session.logs();
        EXPECT_EQ (shown.names, c.shown) << session.logs();
    }

    ASSERT_TRUE (hook.click ("BrouseButton")) << session.logs();
    const auto bothListed = c.shown + "|" + c.shown;
    const auto browsed = listedIn (hook, "RootDirectorySelector/:ComboBox", "FileBrowser", abovePath, bothListed);
    EXPECT_EQ (browsed.folder, abovePath) << session.logs();
    EXPECT_EQ (browsed.names, bothListed) << session.logs();

    // A file under the home, handed over as a file manager's Open does.
    {
        emulator::harness::ChildProcess secondStart;
        ASSERT_TRUE (secondStart.start (built_programs::editor, { homeBytes + "/Documents/indocs.brasko_data" }, error)) << error;
        ASSERT_TRUE (secondStart.waitForExit (e2e::EditorHook::patience));
        EXPECT_EQ (secondStart.getExitStatus(), 0) << secondStart.readLog();
    }
    EXPECT_TRUE (refusesInWords (refusal (session), "Failed to access the file.", abovePath + "/" + c.shown + "/Documents/indocs.brasko_data"))
        << session.logs();
    EXPECT_TRUE (session.frontWindowIs (startTitle)) << "not back at the document it started with\n"
                                                     << session.logs();

    ASSERT_TRUE (session.quit()) << session.logs();
    EXPECT_EQ (test_support::namesIn (decoy).joinIntoString ("|"), "Documents") << "something was made in the decoy";
    EXPECT_EQ (test_support::namesIn (decoy.getChildFile ("Documents")).joinIntoString ("|"), "indocs.brasko_data");
}

INSTANTIATE_TEST_SUITE_P (Homes, HomeNotText, testing::ValuesIn (homes), nameOf);

//==============================================================================
namespace
{
    class PastedName : public testing::TestWithParam<test_support::OutsideBytesCase>
    {
    };

    /** "an overlong slash" as "AnOverlongSlash". */
    std::string nameOfBytes (const testing::TestParamInfo<test_support::OutsideBytesCase>& info)
    {
        std::string name;
        bool capital = true;
        for (const char* at = info.param.what; *at != 0; ++at)
        {
            const bool letter = juce::CharacterFunctions::isLetterOrDigit (*at);
            if (letter)
                name += capital ? (char) juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) *at) : *at;
            capital = ! letter;
        }
        return name;
    }
}

TEST_P (PastedName, TheOpenDialogShowsItsMarksAndTheEditorRefusesItInWords)
{
    const auto& c = GetParam();
    e2e::EditorSession session ("e2e-pasted-name");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;
    const auto xclip = emulator::harness::ChildProcess::findInPath ("xclip");
    ASSERT_FALSE (xclip.empty()) << "xclip is needed (scripts/install-deps.sh installs it)";

    // The dialog starts in the home folder, which has no documents folder;
    // "a" C0 AF "b.brasko_data" read the old way named the file in "a".
    const auto homeFolder = session.scratch.getChildFile ("home");
    ASSERT_TRUE (homeFolder.getChildFile ("a").createDirectory().wasOk());
    ASSERT_TRUE (writeSceneSet (homeFolder.getChildFile ("a/b.brasko_data").getFullPathName().toStdString()));
    const auto start = session.scratch.getChildFile ("start.brasko_data");
    ASSERT_TRUE (writeSceneSet (start.getFullPathName().toStdString()));
    const KeptVariable home ("HOME");
    ::setenv ("HOME", homeFolder.getFullPathName().toRawUTF8(), 1);

    ASSERT_TRUE (session.startEditor ({ start.getFullPathName().toStdString() }, error)) << error;
    ASSERT_TRUE (session.frontWindowIs (startTitle)) << session.logs();

    // Another program owns the clipboard with the bytes, once it answers
    // for them.
    const auto bytes = c.bytes + ".brasko_data";
    const auto clip = session.scratch.getChildFile ("clip");
    ASSERT_TRUE (clip.replaceWithData (bytes.data(), bytes.size()));
    emulator::harness::ChildProcess owner;
    ASSERT_TRUE (owner.start (xclip, { "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING", clip.getFullPathName().toStdString() }, error))
        << error;
    const auto owned = [&] { return e2e::runTool (xclip, { "-o", "-selection", "clipboard", "-t", "UTF8_STRING" }) == bytes; };
    ASSERT_TRUE (e2e::pollUntil (owned, e2e::EditorHook::patience)) << "xclip does not serve the bytes:\n"
                                                                    << owner.readLog();

    // Pasted over what the name box holds.
    ASSERT_TRUE (hook.key ("ctrl+o")) << session.logs();
    ASSERT_TRUE (hook.waitFor ("modal", [] (const e2e::HookAnswer& a) { return a["kind"] == "FileChooserDialogBox"; }).is ("ok"))
        << session.logs();
    ASSERT_TRUE (hook.click ("modal/:TextEditor")) << session.logs();
    ASSERT_TRUE (hook.waitFor ("modal/:TextEditor", [] (const e2e::HookAnswer& a) { return a["focused"] == "1"; }).is ("ok"))
        << session.logs();
    ASSERT_TRUE (hook.key ("ctrl+a") && hook.key ("ctrl+v") && hook.waitUntilIdle().is ("idle")) << session.logs();
    const auto shown = (test_support::textOf (c.shown) + ".brasko_data").toStdString();
    EXPECT_EQ (hook.find ("modal/:TextEditor")["text"], shown) << session.logs();

    ASSERT_TRUE (hook.key ("Return")) << session.logs();
    EXPECT_TRUE (refusesInWords (refusal (session), "Failed to access the file.", homeFolder.getFullPathName().toStdString() + "/" + shown))
        << session.logs();
    EXPECT_TRUE (session.frontWindowIs (startTitle)) << "not back at the document it started with\n"
                                                     << session.logs();

    EXPECT_TRUE (session.quit()) << session.logs();
}

INSTANTIATE_TEST_SUITE_P (OutsideBytes, PastedName, testing::ValuesIn (test_support::outsideBytesCases()), nameOfBytes);
