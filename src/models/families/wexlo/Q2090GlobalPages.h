#pragma once

#include "models/families/wexlo/WexloGlobalPage.h"

/*
    The global-window pages the keyboards with pads share: the Velocity and
    Common tabs, the same bytes on both models.
*/

/** The keys' and the pads' velocity curves and constant velocities (each
    constant editable only while its curve is "Const", decided by the
    refresh after the curve is written) and the touch scale's velocity. */
class Q2090GlobalVelocityEditComponent : public WexloGlobalPage
{
public:
    explicit Q2090GlobalVelocityEditComponent (ParameterInformation* target);
};

/** The pads' retrigger, the tap click, the scroll direction, the display's
    brightness (shown from 1) and automatic switching off. The flag at
    parameter 3 has no control. */
class Q2090GlobalScaledChord_EditComponent : public WexloGlobalPage
{
public:
    explicit Q2090GlobalScaledChord_EditComponent (ParameterInformation* target);
};
