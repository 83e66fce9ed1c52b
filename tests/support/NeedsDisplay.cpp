#include "support/NeedsDisplay.h"

// Linked as an object into every program labelled "gui", so that its main
// (TestMain.cpp, shared by all test programs) knows.
[[maybe_unused]] static const bool plavionProgramNeedsDisplay = test_support::markProgramNeedsDisplay();
