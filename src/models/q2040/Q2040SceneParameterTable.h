#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2040's parameter table: Common (type 0), Keyboard (type 1) and Mod
    Wheel (type 2), one controller each, with absolute offsets. Every
    parameter is a whole byte.
*/
class Q2040SceneParameterTable : public StandardParameterTable
{
public:
    Q2040SceneParameterTable();
};
