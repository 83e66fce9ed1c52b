#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2060's scene table: the sixteen trigger pads (type 1, six bytes
    each from 0). Their assign type, gate arpeggiator, behaviour and
    touch-scale gate arpeggiator are bit fields of the pad's first byte.
    Types 0 and 2-5 have one controller and no scene parameters (2-5 are the
    global groups).
*/
class Q2060SceneDataParameterTable : public StandardParameterTable
{
public:
    Q2060SceneDataParameterTable();
};

/** The Q2060's global table: the common settings (type 2), the X-Y pad (3),
    the touch scale (4) and the user scale (5), each one controller whose
    index plays no part, whole bytes at absolute offsets. */
class Q2060GlobalDataParameterTable : public StandardParameterTable
{
public:
    Q2060GlobalDataParameterTable();
};
