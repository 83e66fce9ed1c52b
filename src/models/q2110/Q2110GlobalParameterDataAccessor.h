#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes the Q2110's global block through the model's global
    table: the common settings (group 0), the controller settings (group 2)
    and the power management (group 4), each one controller of index 0.
    Values are whole bytes (the tempo's two bytes separately, the octave
    offsets less their bias of 64); every parameter is enabled and none is
    shown on the panel. The wireless device name, bytes 8-33, is read and
    written as one text of at most 25 characters; the groups carry no names.
*/
class Q2110GlobalParameterDataAccessor : public TableGlobalParameterDataAccessor
{
public:
    explicit Q2110GlobalParameterDataAccessor (const StringTable* strings);

    juce::String getControllerName (const Data* data, int controllerType) const override;

protected:
    std::span<const int> getBlockOrder (int editType, int controllerType) const override;
};
