#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2080's parameter table: seven controller types of one controller
    each, every row a whole byte at an absolute offset. The controller index
    is not looked at. A row's id is its name's item in "ParameterNames"; the
    arpeggiator type's id (29) lies past that list, so it has no name.
*/
class Q2080SceneParameterTable : public StandardParameterTable
{
public:
    Q2080SceneParameterTable();
};
