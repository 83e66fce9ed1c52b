/*
 * Tests platform::settingsFolderFor, which derives the settings folder from an XDG_CONFIG_HOME
 * value and a home folder, and platform::getSettingsFolder, which does the same from the process
 * environment. The variable counts only when it is an absolute path whose bytes read as text.
 * Otherwise the folder falls under .config in home, and a home that cannot be named as text gives
 * an empty File.
 */
#include "platform/ConfigFolder.h"

#include "platform/language/EnvironmentGuard.h"
#include "support/OutsideBytes.h"

#include <gtest/gtest.h>

TEST (ConfigFolder, FollowsXdgConfigHomeWhenAbsolute)
{
    const juce::File home ("/home/someone");

    struct Case
    {
        const char* xdg;
        const char* expected;
    };
    // A trailing slash is dropped. Unset, empty, relative and tilde values all fall back to the
    // home folder, and an absolute UTF-8 path with accents is kept as given.
    const Case cases[] = {
        { "/var/cfg", "/var/cfg/Telm/TelmPlavionEditor" },
        { "/var/cfg/", "/var/cfg/Telm/TelmPlavionEditor" },
        { nullptr, "/home/someone/.config/Telm/TelmPlavionEditor" },
        { "", "/home/someone/.config/Telm/TelmPlavionEditor" },
        { "relative/cfg", "/home/someone/.config/Telm/TelmPlavionEditor" },
        { "~/cfg", "/home/someone/.config/Telm/TelmPlavionEditor" },
        { "/var/\xc3\xa9t\xc3\xa9", "/var/\xc3\xa9t\xc3\xa9/Telm/TelmPlavionEditor" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.xdg != nullptr ? c.xdg : "(unset)");
        // fromUTF8 because the expected strings hold UTF-8 bytes.
        EXPECT_EQ (platform::settingsFolderFor (c.xdg, home).getFullPathName(), juce::String::fromUTF8 (c.expected));
    }
}

TEST (ConfigFolder, AFolderWhoseNameIsNotTextIsAsOneNotSet)
{
    // No path of the program could name it; the default is a folder it can.
    const juce::File home ("/home/someone");
    for (const auto& c : test_support::outsideBytesCases())
    {
        if (c.bytes.find ('\0') != std::string::npos)
            continue; // a variable's value ends at its first zero byte
        SCOPED_TRACE (c.what);
        // The "/var/" prefix makes the value absolute, so only its bytes can rule it out.
        const auto variable = "/var/" + c.bytes;
        EXPECT_EQ (platform::settingsFolderFor (variable.c_str(), home).getFullPathName(),
                   "/home/someone/.config/Telm/TelmPlavionEditor");
    }
}

TEST (ConfigFolder, ReadsTheProcessEnvironment)
{
    // The guard puts XDG_CONFIG_HOME back when the test ends.
    EnvironmentGuard env;

    env.set ("XDG_CONFIG_HOME", "/tmp/plavion-xdg");
    EXPECT_EQ (platform::getSettingsFolder().getFullPathName(), "/tmp/plavion-xdg/Telm/TelmPlavionEditor");

    // A null value unsets the variable, so the default under the real home folder applies.
    env.set ("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ (platform::getSettingsFolder(),
               juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                   .getChildFile (".config/Telm/TelmPlavionEditor"));
}

TEST (ConfigFolder, AHomeFolderNamedInBytesThatAreNotTextGivesNone)
{
    // HOME's bytes read as text: a path with a mark that names no folder,
    // where settings made there would make a folder named with the mark.
    for (const auto& c : test_support::outsideBytesCases())
    {
        if (c.bytes.find ('\0') != std::string::npos)
            continue;
        SCOPED_TRACE (c.what);
        // The home path as it reads once decoded, with the replacement mark in it.
        const juce::File home ("/home/" + test_support::textOf (c.shown));
        EXPECT_EQ (platform::settingsFolderFor (nullptr, home), juce::File());
        // A valid absolute variable is used even when home cannot be named.
        EXPECT_EQ (platform::settingsFolderFor ("/var/cfg", home).getFullPathName(), "/var/cfg/Telm/TelmPlavionEditor")
            << "XDG_CONFIG_HOME still names one";
    }
}
