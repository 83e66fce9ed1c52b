#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2130's parameter table: Common, Keyboard, Mod Wheel, Assignable
    Switch and Wireless (types 0-4), one controller each, every row a whole
    byte at an absolute offset. The controller index is not looked at. Row id
    5 ("CC Number") names both the wheel's CC number and the switch's.
*/
class Q2130SceneParameterTable : public StandardParameterTable
{
public:
    Q2130SceneParameterTable();
};
