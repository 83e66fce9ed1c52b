#pragma once

namespace test_support
{
    /** Marks this program as one whose tests need an X display: run without
        one, it says so and fails before any test instead of crashing in the
        first window. Called before main by support/NeedsDisplay.cpp, which
        every program labelled "gui" links (tests/CMakeLists.txt). */
    bool markProgramNeedsDisplay();
}
