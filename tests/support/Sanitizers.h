#pragma once

#include <gtest/gtest.h>

#include <string>

// Defined by the sanitizers' run-time libraries when one is linked in.
extern "C" __attribute__ ((weak)) void __asan_init();
extern "C" __attribute__ ((weak)) void __tsan_init();

namespace test_support
{
    /** Whether the program runs under AddressSanitizer or ThreadSanitizer.
        Asked of the program, not of the file that asks: the tests' own code
        may be compiled without the sanitizers while the program runs with
        them. */
    inline bool underSanitizers()
    {
        return &__asan_init != nullptr || &__tsan_init != nullptr;
    }

    /** The end of the name of every suite whose cases may skip themselves
        under the sanitizers. Their CTest entries get the label
        "without_sanitizers" (cmake/PlavionListTestGroups.cmake), which CI
        runs in the optimised build, so that no such case goes unrun in every
        build CI makes. */
    inline constexpr char withoutSanitizersSuffix[] = "WithoutSanitizers";

    /** Whether the running case's suite carries that ending. */
    inline bool inSuiteWithoutSanitizers()
    {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        const std::string suffix = withoutSanitizersSuffix;
        return suite.size() >= suffix.size() && suite.compare (suite.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
}

/** Skips the running case under the sanitizers, saying why. A case that
    does so outside a suite named "...WithoutSanitizers" fails instead: CI
    would run it nowhere. */
#define PLAVION_SKIP_UNDER_SANITIZERS(why)                                                                  \
    do                                                                                                      \
    {                                                                                                       \
        if (test_support::underSanitizers())                                                                \
        {                                                                                                   \
            EXPECT_TRUE (test_support::inSuiteWithoutSanitizers())                                          \
                << "a case that skips itself under the sanitizers belongs to a suite whose name ends in \"" \
                << test_support::withoutSanitizersSuffix << "\", which CI runs in the optimised build";     \
            GTEST_SKIP() << why;                                                                            \
        }                                                                                                   \
    } while (false)
