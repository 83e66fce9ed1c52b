/*
 * Keeps the owned panel controllers in index order and gives bounds-checked access to them.
 */
#include "core/roles/GuiController.h"

GuiController::~GuiController() = default;

ParameterInformation* GuiController::getController (int index) const noexcept
{
    // With 4 controllers, indices 0 to 3 are valid and -1 or 4 gives null.
    if (index < 0 || index >= getNumControllers())
        return nullptr;

    return controllers[(size_t) index].get();
}

void GuiController::addController (std::unique_ptr<ParameterInformation> controller)
{
    // Dropping null keeps every stored entry non-null, so getController returns null only for an
    // index out of range.
    if (controller != nullptr)
        controllers.push_back (std::move (controller));
}
