#pragma once

#include "gui/edit/TabbedGlobalEditComponent.h"
#include "models/families/wexlo/Q2090GlobalPages.h"

/** The Q2090's MIDI tab: the global channel (1-16), the routing and the
    clock source ("Ext. MIDI" is 3). */
class Q2090GlobalGlobalMIDIEditComponent : public WexloGlobalPage
{
public:
    explicit Q2090GlobalGlobalMIDIEditComponent (ParameterInformation* target);
};

/**
    The Q2090's global window on the shared frame: the MIDI, Velocity and
    Common tabs and the buttons that receive and write the global data,
    open and save a ".wexlo_glob" file and close the window (which leaves
    the data and their modified flag as they are). Tab and button texts are
    shown as they stand in every language. Message thread only.
*/
class Q2090GlobalEditComponent : public TabbedGlobalEditComponent
{
public:
    Q2090GlobalEditComponent();
};
