#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2020's scene table: Common (type 0, the twelve name characters) and
    the X-Y pad common settings (type 1) with absolute offsets, the two axes
    (type 2, three bytes each from 17) and the twelve trigger pads (type 3,
    sixteen bytes each from 32). Every parameter is a whole byte.
*/
class Q2020SceneDataParameterTable : public StandardParameterTable
{
public:
    Q2020SceneDataParameterTable();
};

/** The Q2020's global table: one controller type with the three global
    parameters at bytes 0-2. */
class Q2020GlobalDataParameterTable : public StandardParameterTable
{
public:
    Q2020GlobalDataParameterTable();
};
