#pragma once

#include "models/families/wexlo/WexloGuiController.h"

/** The Q2100 as the editor shows it: the keyboards' panel on the picture
    "q2100Panel" and the Q2090's scene pages. */
class Q2100GuiController : public WexloGuiController
{
public:
    explicit Q2100GuiController (const StringTable* stringTable);
};
