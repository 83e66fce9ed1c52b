#pragma once

#include "core/data/ParameterTable.h"

/**
    The scene table of the keyboards with pads: sixteen controller types
    (0-15) over the 640-byte image and the Model type (16), which has one
    controller and no rows (its value lives outside the scene). Every row is
    a whole byte except the keyboard's arpeggiator, the low four bits of
    byte 17. Row ids only number the rows' names in "ParameterNames"; the
    three rows of function buttons share ids 68-73 at their own bytes.
*/
class Q2090SceneDataParameterTable : public StandardParameterTable
{
public:
    Q2090SceneDataParameterTable();
};
