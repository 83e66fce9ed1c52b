#pragma once

#include "gui/edit/TabbedGlobalEditComponent.h"
#include "models/families/studio/StudioGlobalPages.h"

/** The global window's Common page (540 x 300): the global MIDI channel
    ("1" to "16"), the controller mode, the battery type, the scene button
    as scrub, and the wireless device name (each keystroke one undo step).
    Texts as they stand in every language. */
class Q2120GlobalCommonEditComponent : public StudioGlobalPage
{
public:
    explicit Q2120GlobalCommonEditComponent (ParameterInformation* target);
};

/** The global window's Power Management page: the studio models' page with
    the Q2120's settings, texts as they stand. */
class Q2120GlobalPowerManagementEditComponent : public StudioPowerManagementPage
{
public:
    explicit Q2120GlobalPowerManagementEditComponent (ParameterInformation* target);
};

/**
    The Q2120's global window on the shared frame: the "Common" and "Power
    Management" tabs, and the buttons that receive and write the global
    data, open and save a global-data file and close the window. Bytes 64,
    79 and 80 have no control here: the window never writes them. Message
    thread only.
*/
class Q2120GlobalEditComponent : public TabbedGlobalEditComponent
{
public:
    Q2120GlobalEditComponent();
};
