/*
 * Finds the edit type shared by the selected controllers, stores it in the current environment,
 * which then shows that type's page, and posts a selection-changed message so the other views can
 * re-sync.
 */
#include "core/environment/ControllerSelection.h"

#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GuiController.h"

int commonEditTypeOfSelection (GuiController& controller)
{
    auto* selection = controller.getSelection();
    // Without a selection object the result is 0, the same as with nothing selected.
    if (selection == nullptr)
        return 0;

    int editType = 0;
    bool first = true;
    for (int i = 0; i < controller.getNumControllers(); ++i)
    {
        auto* information = controller.getController (i);
        // Null controller slots are skipped and never fix the type.
        if (information == nullptr || ! selection->isSelected (i))
            continue;

        if (first)
        {
            editType = information->editType;
            first = false;
        }
        else if (information->editType != editType)
        {
            // The first differing type ends the walk: types 3, 3, 5 give 0 without looking
            // further.
            return 0;
        }
    }
    return editType;
}

void updateSelection (GuiController& controller, const void* sender)
{
    auto* environment = getCurrentDeviceEnvironment();
    if (environment == nullptr)
        return;

    environment->setEditType (commonEditTypeOfSelection (controller));

    // Message 15 carries the sender so that a view can skip its own change;
    // it is never written through.
    postMessage (new Message4Param (MessageType::selectionChanged, 0, 0, const_cast<void*> (sender)), sender);
}
