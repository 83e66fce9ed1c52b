#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2110's scene table: nine controller types of whole bytes (the
    trigger pads and the knobs eight controllers of eight bytes each), and a
    tenth type that reports one controller of three parameters but has no
    rows, so every lookup of it fails.
*/
class Q2110SceneDataParameterTable : public StandardParameterTable
{
public:
    Q2110SceneDataParameterTable();

    int getNumParameters (int controllerType) const override;
};

/** The Q2110's global table: the common settings (group 0, absolute
    offsets), the controller settings (group 2, from byte 48) and the power
    management (group 4, from byte 72); groups 1, 3 and 5 are empty. Two rows
    keep an octave offset as 64 + offset. */
class Q2110GlobalDataParameterTable : public StandardParameterTable
{
public:
    Q2110GlobalDataParameterTable();
};
