// Files whose names are not text, handed to the editor program as the
// desktop does: on its command line at start, and by a second start while it
// runs (a file manager's "Open with", a double click). Each is refused with a
// box that names the file with its bad bytes marked; the file named with the
// marks themselves, which sits beside it, is never opened in its place, and
// nothing crashes, neither the running editor nor the second start.

#include "BuiltPrograms.h"
#include "E2eHelpers.h"
#include "EditorSession.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
    /** A Q2010 scene set under a name of raw bytes in the folder, and one
        under the name it shows as, its bad bytes marked. */
    void writeTwins (const juce::File& folder, const std::string& rawName, const juce::String& shownName)
    {
        const auto set = e2e::q2010SceneSetFile();
        std::ofstream raw (folder.getFullPathName().toStdString() + "/" + rawName, std::ios::binary);
        raw.write (static_cast<const char*> (set.getData()), (std::streamsize) set.getSize());
        raw.close();
        ASSERT_TRUE (raw.good());
        ASSERT_TRUE (folder.getChildFile (shownName).replaceWithData (set.getData(), set.getSize()));
    }
}

TEST (FileNamesByHand, AFileWhoseNameIsNotTextIsRefusedInWordsAtStartAndFromASecondStart)
{
    e2e::EditorSession session ("e2e-file-names");
    auto& hook = session.hook;
    std::string error;
    ASSERT_TRUE (session.prepare (true, error)) << error;

    const auto folder = session.scratch.getChildFile ("files");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto mark = juce::String::fromUTF8 ("\xef\xbf\xbd");
    // A Latin-1 letter, and a lone continuation byte first.
    const std::string latin1 = "caf\xe9.brasko_data", lone = std::string ("\x80") + "abc.brasko_data";
    writeTwins (folder, latin1, "caf" + mark + ".brasko_data");
    writeTwins (folder, lone, mark + "abc.brasko_data");
    const auto refused = [&] (const juce::String& shown) {
        return ("\"" + folder.getChildFile (shown).getFullPathName() + "\" cannot be reached by its name").toStdString();
    };

    // 1. At start: the box, then the device select page, with no file open.
    ASSERT_TRUE (session.startEditor ({ folder.getFullPathName().toStdString() + "/" + latin1 }, error)) << error;
    ASSERT_EQ (hook.waitForModal(), "Error") << session.logs();
    EXPECT_TRUE (session.logged (refused ("caf" + mark + ".brasko_data"))) << session.logs();
    ASSERT_TRUE (session.answerBox (0)) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor")) << "the other file was opened\n"
                                                                << session.logs();

    // 2. A second start hands its file over and ends; the running editor
    // says why it cannot open it and keeps what it shows.
    {
        emulator::harness::ChildProcess secondStart;
        ASSERT_TRUE (secondStart.start (built_programs::editor, { folder.getFullPathName().toStdString() + "/" + lone }, error))
            << error;
        ASSERT_TRUE (secondStart.waitForExit (e2e::EditorHook::patience));
        EXPECT_EQ (secondStart.getExitStatus(), 0) << secondStart.readLog();
    }
    ASSERT_EQ (hook.waitForModal(), "Error") << session.logs();
    EXPECT_TRUE (session.logged (refused (mark + "abc.brasko_data"))) << session.logs();
    ASSERT_TRUE (session.answerBox (0)) << session.logs();
    ASSERT_TRUE (session.frontWindowIs ("Telm Plavion Editor")) << "the other file was opened\n"
                                                                << session.logs();

    EXPECT_TRUE (session.quit()) << session.logs();
}
