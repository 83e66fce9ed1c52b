#pragma once

#include "models/families/wexlo/WexloGlobalPage.h"

/*
    The Q2100's own tabs of its global window (beside the Velocity and
    Common tabs both keyboards share). Nominal size 580 x 400; fixed English
    texts shown as they stand in every language. A change is written at once
    (no undo), marks the global data modified and posts message 1, on which
    every page shows the data again. A value without an item shows an empty
    box and is written only when the user chooses.
*/

/** The global channel (1-16), the routing, the clock source (three
    sources, "Ext. USB" is 2) and the local control, which is reached by its
    id although the group counts three parameters. */
class Q2100GlobalGlobalMIDIEditComponent : public WexloGlobalPage
{
public:
    explicit Q2100GlobalGlobalMIDIEditComponent (ParameterInformation* target);
};

/** The sixteen favourite programs, F1-F8 of "SET A" and of "SET B", each a
    program chooser over the program kept in two bytes: a choice writes the
    low byte, then the high byte, and the refresh follows both. */
class Q2100GlobalFavoriteEditComponent : public WexloGlobalPage
{
public:
    explicit Q2100GlobalFavoriteEditComponent (ParameterInformation* target);
};

/** The sound parameters the touch scale's Y axis and the touch pad's X and
    Y axes drive ("Off" to "Porta Time"). */
class Q2100GlobalSoundEditComponent : public WexloGlobalPage
{
public:
    explicit Q2100GlobalSoundEditComponent (ParameterInformation* target);
};
