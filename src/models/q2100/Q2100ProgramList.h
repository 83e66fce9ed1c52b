#pragma once

#include <juce_core/juce_core.h>

/*
    The sound programs of the keyboard with a sound generator (the Q2100), as
    its text lists name them: "ProgramName" holds every program in the order
    the device numbers them, and "Category" the categories, each with a list
    of its own named by the category without its "/" ("PIANO/EP" ->
    "PIANOEP"). "ProgramName" is those lists joined in category order, so a
    category's programs are one run of the flat list and a program's index in
    it is what the global data store.

    Read from the string table of the current device environment: a missing
    environment or list counts 0 items, a missing item is an empty text.
    Message thread only.
*/
namespace q2100
{
    int programCount();
    juce::String programName (int index);

    int categoryCount();
    juce::String categoryName (int category);

    /** The programs of one category and their names, item by item. */
    int categoryProgramCount (int category);
    juce::String categoryProgramName (int category, int index);

    /** How a program appears in every list: its number from 1 in three
        digits, in brackets, then its name ("[261] Synth 01"). */
    juce::String programText (int index, const juce::String& name);
}
