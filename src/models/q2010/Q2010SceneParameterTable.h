#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2010's parameter table: Common (type 0) and Keyboard (type 1) with
    absolute offsets, and one key layout shared by the Mod key (type 2, block
    at 16) and the 25 keys (type 3, key i at 24 + 8i). Every parameter is a
    whole byte.
*/
class Q2010SceneParameterTable : public StandardParameterTable
{
public:
    Q2010SceneParameterTable();
};
