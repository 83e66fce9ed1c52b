/*
 * Splits a command line into tokens and finds the boot file among them; forHandOver passes that
 * file on as one quoted absolute path.
 */
#include "core/CommandLine.h"

namespace command_line
{
    juce::StringArray split (const juce::String& commandLine)
    {
        juce::StringArray tokens;
        juce::String current;
        bool inQuotes = false;

        for (auto p = commandLine.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;
            // An opening quote does not end the token: ab"c d" gives one token, abc d.
            if (! inQuotes && c == '"')
                inQuotes = true;
            else if (! inQuotes && c == ' ')
            {
                // Each blank outside quotes ends a token, so a leading or doubled blank adds an
                // empty one.
                tokens.add (current);
                current.clear();
            }
            else if (inQuotes && c == '"')
            {
                // A closing quote always adds its token, so "" gives an empty one.
                tokens.add (current);
                current.clear();
                inQuotes = false;
            }
            else
                current += juce::String::charToString (c);
        }

        // An unclosed quote's text lands here.
        if (current.isNotEmpty())
            tokens.add (current);
        return tokens;
    }

    namespace
    {
        int indexOfFileToken (const juce::StringArray& tokens)
        {
            for (int i = 0; i < tokens.size(); ++i)
                if (! tokens[i].startsWithChar ('-'))
                    return i;
            return -1;
        }
    }

    juce::File firstFileArgument (const juce::String& commandLine, const juce::File& workingFolder)
    {
        const auto tokens = split (commandLine);
        const int index = indexOfFileToken (tokens);
        // An empty first token, as from a leading blank, means no file.
        if (index < 0 || tokens[index].isEmpty())
            return {};
        return workingFolder.getChildFile (tokens[index]);
    }

    juce::String forHandOver (const juce::String& commandLine, const juce::File& workingFolder)
    {
        const auto file = firstFileArgument (commandLine, workingFolder);
        if (file == juce::File())
            return commandLine;
        return file.getFullPathName().quoted ('"');
    }
}
