/*
 * Default name handling for global data that holds no name.
 */
#include "core/roles/GlobalParameterDataAccessor.h"

juce::String GlobalParameterDataAccessor::getName (const Data&) const
{
    return {};
}

void GlobalParameterDataAccessor::setName (Data&, const juce::String&) const
{
}
