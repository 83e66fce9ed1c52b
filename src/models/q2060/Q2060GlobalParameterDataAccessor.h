#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes the Q2060's global block through the model's global
    table: the common settings (type 2), the X-Y pad (3), the touch scale (4)
    and the user scale (5), one controller each. Values are whole bytes,
    stored as given (the tempo's two bytes separately); every parameter is
    enabled and none is shown on the panel. Blocks are made of the common,
    X-Y pad and touch-scale settings only.
*/
class Q2060GlobalParameterDataAccessor : public TableGlobalParameterDataAccessor
{
public:
    explicit Q2060GlobalParameterDataAccessor (const StringTable* strings);
};
