// The framework's cryptography module (SHA-256 of the step sequencer's file
// header), for the targets that need it; compiled like the core module.

#include <juce_cryptography/juce_cryptography.cpp>
