#include "support/OutsideBytes.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The framework's steps through a string that holds bytes which are not
// UTF-8 (cmake/PlavionJuce.cmake changes them): the program decodes such
// bytes where they come in, and these steps are what a string that came in
// another way still meets. This file is compiled without the sanitizers'
// checks, so the places are compared here, not left to AddressSanitizer.
namespace
{
    std::string upToZero (const std::string& bytes)
    {
        return bytes.substr (0, bytes.find ('\0'));
    }
}

TEST (TextSteps, AStringOfBytesThatAreNotUtf8IsWalkedCountedAndCopiedToItsEndAndNoFurther)
{
    for (const auto& c : test_support::outsideBytesCases())
        for (const auto& bytes : { upToZero (c.bytes), "Ab " + upToZero (c.bytes) + " yZ" })
        {
            SCOPED_TRACE (c.what + std::string (" in \"") + bytes + "\"");
            const auto held = juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
            const char* const begin = held.toRawUTF8();
            ASSERT_EQ (std::string (begin), bytes) << "kept as it stands";

            // Each step ends inside the text, the last on its terminating zero.
            size_t steps = 0;
            for (auto at = held.getCharPointer(); ! at.isEmpty(); ++steps)
            {
                ++at;
                ASSERT_LE (at.getAddress(), begin + bytes.size()) << "step " << steps + 1 << " went past the end";
            }
            EXPECT_EQ ((size_t) held.length(), steps) << "the length counts the steps";

            // Made from the zero-terminated bytes, a string holds all of
            // them: its room was the decoded letters', fewer than the bytes
            // it copied when a lone continuation byte read as zero.
            const juce::String copied (juce::CharPointer_UTF8 (bytes.c_str()));
            EXPECT_EQ (std::string (copied.toRawUTF8()), bytes);

            // A piece from any step on is the bytes from there on.
            auto at = held.getCharPointer();
            for (int i = 0; i <= (int) steps; ++i, ++at)
            {
                EXPECT_EQ (std::string (held.substring (i).toRawUTF8()), std::string (at.getAddress())) << "from step " << i;
                if (at.isEmpty())
                    break;
            }
        }
}
