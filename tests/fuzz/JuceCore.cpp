// The framework's core module, compiled into every fuzz target (they link no
// library of the project). Included through the system include path, so the
// framework's own code is not held to the targets' warning flags.

#include <juce_core/juce_core.cpp>
