#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes the Q2120's global block through the model's global
    table: the common settings (group 0) and the power management (group 3).
    Values are whole bytes stored as given; every parameter is enabled and
    none is shown on the panel; the groups have neither names nor numbers.
    The device name is bytes 8-33, read and written whole (the studio
    models' field, StudioGlobalData.h).
*/
class Q2120GlobalParameterDataAccessor : public TableGlobalParameterDataAccessor
{
public:
    explicit Q2120GlobalParameterDataAccessor (const StringTable* strings);

    juce::String getControllerName (const Data*, int) const override { return {}; }
};
