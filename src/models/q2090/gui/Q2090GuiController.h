#pragma once

#include "models/families/wexlo/WexloGuiController.h"

/** The Q2090 as the editor shows it: the keyboards' panel on the picture
    "q2090Panel" and the Q2090's global window. */
class Q2090GuiController : public WexloGuiController
{
public:
    explicit Q2090GuiController (const StringTable* stringTable);

    GlobalEditComponent* createGlobalEditComponent() override;
};
