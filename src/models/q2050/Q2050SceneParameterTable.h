#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2050's parameter table: Common (type 0), Keyboard (type 1) and the
    Pitch Button (type 4) with absolute offsets, and one button layout shared
    by the Mod Button (type 2, block at 16) and the Sustain Button (type 3,
    block at 24). Every parameter is a whole byte.
*/
class Q2050SceneParameterTable : public StandardParameterTable
{
public:
    Q2050SceneParameterTable();
};
