#pragma once

#include "gui/edit/TabbedGlobalEditComponent.h"

/**
    The Q2100's global window on the shared frame, with the buttons that
    receive and write the global data, open and save a ".qn_wexlo_glob"
    file and close the window. Tab and button texts are shown as they stand
    in every language. Message thread only.
*/
class Q2100GlobalEditComponent : public TabbedGlobalEditComponent
{
public:
    Q2100GlobalEditComponent();
};
