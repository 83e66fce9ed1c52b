/*
 * Tests three command-line helpers. split breaks a line at blanks outside double quotes and keeps
 * empty tokens. firstFileArgument takes the first token that does not start with a dash and
 * resolves it against a working directory. forHandOver turns a line into one absolute quoted path,
 * and firstFileArgument reads that line back to the same file even with a different working
 * directory.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

namespace
{
    // Fixed working directory; relative file tokens resolve against it.
    const juce::File cwd ("/home/user/work");
}

TEST (CommandLine, SplitsAtBlanksOutsideQuotesKeepingEmptyTokens)
{
    struct Case
    {
        const char* line;
        juce::StringArray tokens;
    };
    // Two blanks give an empty token between them, as does the blank between two quoted tokens
    // ("a", "", "b"). A trailing blank adds no token, and an empty quoted pair is one empty token.
    const Case cases[] {
        { "", {} },
        { "a", { "a" } },
        { "a b", { "a", "b" } },
        { "a  b", { "a", "", "b" } },
        { "-x \"/p/with blank.brasko_set\"", { "-x", "/p/with blank.brasko_set" } },
        { "\"a\" \"b\"", { "a", "", "b" } },
        { "\"\"", { "" } },
        { "a ", { "a" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (command_line::split (c.line), c.tokens) << c.line;
}

TEST (CommandLine, BootFileIsTheFirstTokenNotStartingWithADash)
{
    struct Case
    {
        const char* line;
        juce::String expected;
    };
    const Case cases[] {
        { "-x \"/p/with blank.brasko_set\"", "/p/with blank.brasko_set" },
        { "-a -b", "" }, // options only: no boot file
        { "\"/a/one.brasko_set\" \"/a/two.brasko_set\"", "/a/one.brasko_set" },
        { "\"\" /a/x.brasko_set", "" }, // an empty token is chosen and means no file
        { "rel/x.brasko_set", "/home/user/work/rel/x.brasko_set" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        const auto f = command_line::firstFileArgument (c.line, cwd);
        // An empty File is compared as an empty string.
        EXPECT_EQ (f == juce::File() ? juce::String() : f.getFullPathName(), c.expected) << c.line;
    }
}

TEST (CommandLine, HandOverSendsTheFileAsAnAbsoluteQuotedPath)
{
    // Unquoted, the blank splits the name, so only "my" is sent, resolved and quoted, and the
    // option is dropped. Quoted, the whole name survives.
    EXPECT_EQ (command_line::forHandOver ("-v my set.brasko_set", cwd), "\"/home/user/work/my\"");
    EXPECT_EQ (command_line::forHandOver ("\"my set.brasko_set\"", cwd), "\"/home/user/work/my set.brasko_set\"");
    // With no file token, "-v" comes back unchanged.
    EXPECT_EQ (command_line::forHandOver ("-v", cwd), "-v");

    // What the running editor reads back is the same file.
    const auto sent = command_line::forHandOver ("\"sub dir/a.brasko_set\"", cwd);
    // The sent path is absolute, so reading it back under "/elsewhere" still gives the original
    // file.
    EXPECT_EQ (command_line::firstFileArgument (sent, juce::File ("/elsewhere")).getFullPathName(),
               "/home/user/work/sub dir/a.brasko_set");
}
