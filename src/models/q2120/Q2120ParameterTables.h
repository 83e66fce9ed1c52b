#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2120's scene table: the Common controller (the name and the LED
    mode, absolute offsets), then knobs and sliders sharing one row table
    and the four kinds of track button and the transport buttons sharing
    another, each controller eight bytes apart from its type's base, and
    the jog wheel at 512. Every row is a whole byte.
*/
class Q2120SceneDataParameterTable : public StandardParameterTable
{
public:
    Q2120SceneDataParameterTable();
};

/**
    The Q2120's global table: group 0, the common settings at absolute
    offsets (its one controller whatever the index), and group 3, the power
    management from byte 64 (index 0 only). Groups 1, 2 and 4 have one
    controller and no rows. Parameters 28 and 32 of group 0 both hold
    byte 80.
*/
class Q2120GlobalDataParameterTable : public StandardParameterTable
{
public:
    Q2120GlobalDataParameterTable();
};
