/*
 * Reads program and category names from the current device environment's string table, looking
 * each one up anew on every call. With no environment, counts are 0 and texts are empty.
 */
#include "models/q2100/Q2100ProgramList.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/resources/StringTable.h"

namespace
{
    const StringTable* currentTable()
    {
        auto* environment = getCurrentDeviceEnvironment();
        // There may be no current environment, for instance before a device is chosen.
        return environment != nullptr ? environment->getStringTable() : nullptr;
    }

    int countOf (const juce::String& list)
    {
        auto* table = currentTable();
        return table != nullptr ? table->getNumItems (list) : 0;
    }

    juce::String itemOf (const juce::String& list, int n)
    {
        auto* table = currentTable();
        return table != nullptr ? table->getText (list, n) : juce::String();
    }

    juce::String listOfCategory (int category)
    {
        // A category's list is named by its name without "/"; "PIANO/EP" gives "PIANOEP".
        return q2100::categoryName (category).removeCharacters ("/");
    }
}

namespace q2100
{
    int programCount() { return countOf ("ProgramName"); }
    juce::String programName (int index) { return itemOf ("ProgramName", index); }
    int categoryCount() { return countOf ("Category"); }
    juce::String categoryName (int category) { return itemOf ("Category", category); }

    int categoryProgramCount (int category)
    {
        // A category without a name has no list of its own.
        const auto list = listOfCategory (category);
        // An out-of-range category has an empty name, hence no list to count.
        return list.isEmpty() ? 0 : countOf (list);
    }

    juce::String categoryProgramName (int category, int index)
    {
        const auto list = listOfCategory (category);
        return list.isEmpty() ? juce::String() : itemOf (list, index);
    }

    juce::String programText (int index, const juce::String& name)
    {
        // Index 260 gives "[261] "; numbers above 999 simply grow wider.
        return juce::String::formatted ("[%03d] ", index + 1) + name;
    }
}
