/*
 * Tests DebugLogger as a bounded line buffer. Once more than maxLines messages arrive, the oldest
 * ones drop out. Out-of-range indices read as empty strings, and clear empties the buffer. A
 * second test writes from four threads while the main thread reads, and checks that the count
 * never exceeds maxLines.
 */
#include "core/debug/DebugLogger.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST (DebugLogger, KeepsOnlyTheNewestLines)
{
    DebugLogger logger;
    EXPECT_EQ (logger.getNumLines(), 0);
    EXPECT_EQ (logger.getLine (0), juce::String());

    const int extra = 7;
    for (int i = 0; i < DebugLogger::maxLines + extra; ++i)
        logger.logMessage ("line " + juce::String (i));

    ASSERT_EQ (logger.getNumLines(), DebugLogger::maxLines);
    EXPECT_EQ (logger.getLine (0), "line " + juce::String (extra)) << "the oldest lines went first";
    EXPECT_EQ (logger.getLine (DebugLogger::maxLines - 1), "line " + juce::String (DebugLogger::maxLines + extra - 1));
    EXPECT_EQ (logger.getLine (DebugLogger::maxLines), juce::String()) << "past the end";
    EXPECT_EQ (logger.getLine (-1), juce::String());

    logger.clear();
    EXPECT_EQ (logger.getNumLines(), 0);
    logger.logMessage ("after");
    EXPECT_EQ (logger.getLine (0), "after");
}

TEST (DebugLogger, LinesFromSeveralThreadsStayWithinTheBound)
{
    DebugLogger logger;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back ([&logger, t] {
            for (int i = 0; i < DebugLogger::maxLines; ++i)
                logger.logMessage (juce::String (t) + ":" + juce::String (i));
        });

    // The page reads while others write.
    for (int i = 0; i < 1000; ++i)
    {
        const int n = logger.getNumLines();
        EXPECT_LE (n, DebugLogger::maxLines);
        // Early on n can be 0, which makes this getLine(-1); the first test shows that call
        // returns an empty string.
        logger.getLine (n - 1);
    }

    for (auto& w : writers)
        w.join();

    EXPECT_EQ (logger.getNumLines(), DebugLogger::maxLines);
}
