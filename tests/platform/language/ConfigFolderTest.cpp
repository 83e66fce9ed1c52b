#include "platform/ConfigFolder.h"

#include "platform/language/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <cstring>

TEST (ConfigFolder, FollowsXdgConfigHomeWhenAbsolute)
{
    const juce::File home ("/home/someone");

    struct Case
    {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        { "/var/cfg", "/var/cfg/Telm/TelmPlavionEditor" },
        { "/var/cfg/", "/var/cfg/Telm/TelmPlavionEditor" },
        { nullptr, "/home/someone/.config/Telm/TelmPlavionEditor" },
        { "", "/home/someone/.config/Telm/TelmPlavionEditor" },
        { "relative/cfg", "/home/someone/.config/Telm/TelmPlavionEditor" },
        { "~/cfg", "/home/someone/.config/Telm/TelmPlavionEditor" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.xdg != nullptr ? c.xdg : "(unset)");
        EXPECT_EQ (platform::settingsFolderFor (c.xdg, home).getFullPathName(), juce::String (c.expected));
    }
}

TEST (ConfigFolder, ReadsTheProcessEnvironment)
{
    EnvironmentGuard env;

    env.set ("XDG_CONFIG_HOME", "/tmp/plavion-xdg");
    EXPECT_EQ (platform::getSettingsFolder().getFullPathName(), "/tmp/plavion-xdg/Telm/TelmPlavionEditor");

    env.set ("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ (platform::getSettingsFolder(),
               juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                   .getChildFile (".config/Telm/TelmPlavionEditor"));
}

class ReplaceFileContents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::createTempFile ("replace-test");
        ASSERT_TRUE (folder.createDirectory().wasOk());
    }

    void TearDown() override { folder.deleteRecursively(); }

    static bool replace (const juce::File& f, const char* text)
    {
        return platform::replaceFileContents (f, text, std::strlen (text));
    }

    juce::File folder;
};

TEST_F (ReplaceFileContents, WritesAndReplacesWithoutLeavingTemporaries)
{
    const auto target = folder.getChildFile ("settings.xml");

    ASSERT_TRUE (replace (target, "first"));
    EXPECT_EQ (target.loadFileAsString(), "first");

    ASSERT_TRUE (replace (target, "second, longer"));
    EXPECT_EQ (target.loadFileAsString(), "second, longer");

    ASSERT_TRUE (replace (target, ""));
    EXPECT_EQ (target.getSize(), 0);

    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (ReplaceFileContents, FailsWithoutTouchingAnythingWhenTheFolderIsMissing)
{
    const auto target = folder.getChildFile ("missing").getChildFile ("settings.xml");

    EXPECT_FALSE (replace (target, "text"));
    EXPECT_FALSE (target.exists());
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
}

TEST_F (ReplaceFileContents, KeepsTheOldFileWhenTheTargetCannotBeReplaced)
{
    // A folder in the target's place cannot be renamed over.
    const auto target = folder.getChildFile ("settings.xml");
    ASSERT_TRUE (target.createDirectory().wasOk());

    EXPECT_FALSE (replace (target, "text"));
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
