#pragma once

#include "models/kit/TableAccessor.h"

namespace studio
{
    /** The wireless device name both members keep in their global data: 26
        bytes from byte 8, at most 25 characters (cut at the 25th byte, a
        name that is not plain ASCII there refused whole), padded with
        blanks when written. */
    inline constexpr NameField wirelessDeviceName { .offset = 8, .length = 26, .cutAtCharacterBoundary = false, .reservesLastByte = true };
}
