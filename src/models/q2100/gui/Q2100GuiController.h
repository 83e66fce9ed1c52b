#pragma once

#include "models/families/wexlo/WexloGuiController.h"

/**
    The Q2100 as the editor shows it: the keyboards' panel on the picture
    "q2100Panel", its scene pages the Q2090's, and two further edit types
    (18 and 19, the global window's Favorite and Sound tabs, which
    "EditTypes" does not name and no controller opens).
*/
class Q2100GuiController : public WexloGuiController
{
public:
    explicit Q2100GuiController (const StringTable* stringTable);

    int getNumEditTypes() override;
    GlobalEditComponent* createGlobalEditComponent() override;
};
