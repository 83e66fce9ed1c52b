/*
 * Drives the editor's copy and paste through the real X11 clipboard, with xclip as the other
 * program. The fixture swaps the application clipboard for the system one before opening the
 * services. The tests then check that a copied scene is readable and listed under its device-named
 * target and pastes back into another scene. They also check that text placed by xclip hides our
 * formats, leaves pastes with nothing to do, and is displaced by the next copy.
 */
#include "../../core/environment/TestEnvironment.h"
#include "platform/clipboard/DisplayKeeper.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// The editor's copy and paste over the X11 clipboard, with xclip as the other
// program. Needs an X display (GUI label).

using namespace test_model;

namespace
{
    // Returns xclip's output for one target, or an empty block if xclip cannot start; stdout is
    // read until it gives no more bytes.
    juce::MemoryBlock xclipOutput (const juce::String& target)
    {
        juce::ChildProcess process;
        if (! process.start (juce::StringArray ("xclip", "-selection", "clipboard", "-o", "-t", target), juce::ChildProcess::wantStdOut))
            return {};
        juce::MemoryOutputStream out;
        char buffer[1024];
        for (int n; (n = process.readProcessOutput (buffer, (int) sizeof (buffer))) > 0;)
            out.write (buffer, (size_t) n);
        process.waitForProcessToFinish (test_support::hangMilliseconds);
        return out.getMemoryBlock();
    }

    class SystemClipboardTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const char* display = std::getenv ("DISPLAY");
            if (display == nullptr || *display == 0)
                GTEST_SKIP() << "no X display";

            // The clipboard Host would acquire: the system's.
            CVWBClipboard::release();
            CVWBClipboard::setFactoryForTesting (nullptr);
            CVWBClipboard::acquire();
            // The check runs before the services open, so the environment is built over the system
            // clipboard.
            ASSERT_TRUE (services.clipboard().IsSystemClipboard());
            services.open (buildEnvironment());
        }

        Services services;
    };
}

TEST_F (SystemClipboardTest, AnotherProgramReadsACopiedSceneUnderItsDeviceNamedTarget)
{
    // Changing a byte means the expected block is the scene's current data, which xclip must then
    // return.
    services.scene (0).getData()[1] = 'Z';
    services.environment->copySceneData();

    const auto expected = juce::MemoryBlock (services.scene (0).getData(), sceneSize);
    // The target name keeps its two blanks exactly as written.
    EXPECT_EQ (xclipOutput ("Brasko2  - SceneData"), expected);
    EXPECT_EQ (xclipOutput ("TARGETS").toString().contains ("Brasko2  - SceneData"), true);

    // Pasted back into another scene through the system clipboard.
    services.environment->setCurrentScene (1);
    services.environment->pasteSceneData();
    EXPECT_EQ (juce::MemoryBlock (services.scene (1).getData(), sceneSize), expected);
}

TEST_F (SystemClipboardTest, TextCopiedElsewhereMakesOurFormatsUnavailable)
{
    services.select ({ 0 });
    services.environment->copyParameters();
    const auto format = services.environment->getParameterFormatName();
    ASSERT_TRUE (services.clipboard().IsFormatAvailable (format));
    EXPECT_TRUE (xclipOutput (format).toString().contains ("<ParameterBlockSet>"));

    juce::TemporaryFile text;
    ASSERT_TRUE (text.getFile().replaceWithText ("<ParameterBlockSet/>"));
    juce::ChildProcess xclip;
    // With -quiet xclip stays in the foreground owning the clipboard until another program takes
    // it.
    ASSERT_TRUE (xclip.start (juce::StringArray ("xclip", "-selection", "clipboard", "-quiet", "-i", text.getFile().getFullPathName()), 0));

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) test_support::hangMilliseconds;
    // Polls every 20 ms, for up to hangMilliseconds, until the loss of ownership is seen.
    while (services.clipboard().IsFormatAvailable (format) && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (20);
    EXPECT_FALSE (services.clipboard().IsFormatAvailable (format));

    juce::MemoryBlock data;
    EXPECT_FALSE (services.clipboard().GetData (format, data));
    // The text xclip holds is still readable under the TEXT target.
    ASSERT_TRUE (services.clipboard().GetData ("TEXT", data));
    EXPECT_EQ (data.toString(), "<ParameterBlockSet/>");

    services.environment->pasteParameters();
    services.environment->pasteSceneData();
    // Neither paste found our format, so nothing was added to the undo history.
    EXPECT_FALSE (services.undoManager.canUndo());

    // Copying again takes the clipboard back from xclip, which then ends.
    services.environment->copySceneData();
    EXPECT_TRUE (xclip.waitForProcessToFinish (test_support::hangMilliseconds));
    // The kill only matters if xclip has not already ended.
    xclip.kill();
}
