/*
 * Gives the Q2090 the family's GUI controller under its own traits and strings, plus its own
 * global window.
 */
#include "models/q2090/gui/Q2090GuiController.h"

#include "models/q2090/gui/Q2090GlobalEditComponent.h"

Q2090GuiController::Q2090GuiController (const StringTable* stringTable) : WexloGuiController (model_traits::q2090, stringTable) {}

GlobalEditComponent* Q2090GuiController::createGlobalEditComponent()
{
    return new Q2090GlobalEditComponent();
}
