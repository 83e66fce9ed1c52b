#pragma once

#include <juce_core/juce_core.h>

/**
    The command line as the editor reads it: split at blanks outside double
    quotes, empty tokens kept. The boot file is the first token whose first
    character is not '-'.
*/
namespace command_line
{
    juce::StringArray split (const juce::String& commandLine);

    /** The first token not starting with '-'; an empty token qualifies and
        means "no file". Relative paths are taken from the working folder. */
    juce::File firstFileArgument (const juce::String& commandLine,
                                  const juce::File& workingFolder = juce::File::getCurrentWorkingDirectory());

    /** What a second start sends to the running editor: its file argument made
        absolute here, because the running editor has another working folder. */
    juce::String forHandOver (const juce::String& commandLine,
                              const juce::File& workingFolder = juce::File::getCurrentWorkingDirectory());
}
