/*
 * Passes the Q2100's model traits to the Wexlo family's controller, reports the Q2100's edit-type
 * count, and creates the Q2100's own global window.
 */
#include "models/q2100/gui/Q2100GuiController.h"

#include "models/q2100/Q2100GlobalData.h"
#include "models/q2100/gui/Q2100GlobalEditComponent.h"

Q2100GuiController::Q2100GuiController (const StringTable* stringTable) : WexloGuiController (model_traits::q2100, stringTable) {}

int Q2100GuiController::getNumEditTypes()
{
    // "EditTypes" names 0-17; the Favorite and Sound tabs are 18 and 19.
    return q2100::numEditTypes;
}

GlobalEditComponent* Q2100GuiController::createGlobalEditComponent()
{
    return new Q2100GlobalEditComponent();
}
