#include "models/q2100/gui/Q2100GuiController.h"

Q2100GuiController::Q2100GuiController (const StringTable* stringTable) : WexloGuiController (model_traits::q2100, stringTable) {}
