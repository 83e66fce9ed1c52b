#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2030's parameter table, every row a whole byte. The Common and
    Transport Common types (one controller each, at absolute offsets) do not
    look at the controller index; the group types lie 23 bytes apart from
    byte 16, the transport buttons 5 bytes apart from byte 225. A row's id is
    its name's item in "ParameterNames".
*/
class Q2030SceneParameterTable : public StandardParameterTable
{
public:
    Q2030SceneParameterTable();
};
