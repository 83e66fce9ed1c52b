/*
 * Checks the reference-counted CVWBSingleton template through a Counted subclass whose static
 * counters record constructions and destructions. acquire creates the instance once and returns it
 * to every caller, and release deletes it when the count reaches zero. An extra release is
 * ignored, and a throwing test factory leaves neither an instance nor a count.
 */
#include "core/CVWBSingleton.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
    struct Counted : CVWBSingleton<Counted>
    {
        Counted() { ++constructed; }
        ~Counted() { ++destroyed; }
        // These counters are shared by both tests, so the second test checks only the instance and
        // the count, not these totals.
        static inline int constructed = 0;
        static inline int destroyed = 0;
    };
}

TEST (CVWBSingleton, CountsAcquiresAndDeletesOnTheLastRelease)
{
    EXPECT_EQ (Counted::peek(), nullptr);

    auto* a = Counted::acquire();
    auto* b = Counted::acquire();
    ASSERT_NE (a, nullptr);
    EXPECT_EQ (a, b);
    EXPECT_EQ (Counted::constructed, 1);
    EXPECT_EQ (Counted::getReferenceCount(), 2);

    Counted::release();
    EXPECT_EQ (Counted::peek(), a);
    EXPECT_EQ (Counted::destroyed, 0);

    Counted::release();
    EXPECT_EQ (Counted::peek(), nullptr);
    EXPECT_EQ (Counted::destroyed, 1);

    Counted::release(); // one too many: nothing happens
    EXPECT_EQ (Counted::getReferenceCount(), 0);
    EXPECT_EQ (Counted::destroyed, 1);
}

TEST (CVWBSingleton, AFailingConstructorLeavesNoInstance)
{
    // The factory throws; acquire must absorb that, return nullptr and not count the failed
    // acquire.
    Counted::setFactoryForTesting ([]() -> Counted* { throw std::runtime_error ("no"); });
    EXPECT_EQ (Counted::acquire(), nullptr);
    EXPECT_EQ (Counted::getReferenceCount(), 0);

    // Passing nullptr restores normal construction.
    Counted::setFactoryForTesting (nullptr);
    EXPECT_NE (Counted::acquire(), nullptr);
    Counted::release();
}
