#pragma once

#include "models/kit/TraitsFileAccessor.h"

/** The files of the keyboards with pads: the Q2090's chunk ids, which the
    Q2100's files carry too (only the extension tells them apart); the
    global chunk holds whatever global block it is given. */
class Q2090FileAccessor : public TraitsFileAccessor
{
public:
    Q2090FileAccessor() : TraitsFileAccessor (model_traits::q2090) {}
};
