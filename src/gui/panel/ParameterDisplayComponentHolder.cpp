#include "gui/panel/ParameterDisplayComponentHolder.h"

#include "core/environment/ControllerSelection.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GuiController.h"
#include "gui/panel/ParameterDisplayComponent.h"

ParameterDisplayComponentHolder::ParameterDisplayComponentHolder (GuiController* guiController)
{
    if (guiController == nullptr)
        return;

    juce::OwnedArray<ParameterDisplayComponent> created;
    guiController->createParameterDisplays (created, this);

    while (! created.isEmpty())
        displays.add (created.removeAndReturn (0));
}

ParameterDisplayComponentHolder::~ParameterDisplayComponentHolder() = default;

void ParameterDisplayComponentHolder::repaintAll()
{
    for (auto* box : displays)
        box->repaint();
}

void ParameterDisplayComponentHolder::addToSelection (ParameterDisplayComponent* box)
{
    if (selection.isSelected (box))
        return;

    selection.changed();
    selection.addToSelection (box);
}

void ParameterDisplayComponentHolder::selectOnly (ParameterDisplayComponent* box)
{
    if (selection.isSelected (box))
    {
        for (int i = selection.getNumSelected(); --i >= 0;)
            if (auto* other = selection.getSelectedItem (i); other != box)
                selection.deselect (other);

        return;
    }

    selection.changed();
    selection.deselectAll();
    selection.addToSelection (box);
}

bool ParameterDisplayComponentHolder::isSelected (ParameterDisplayComponent* box) const
{
    return selection.isSelected (box);
}

void ParameterDisplayComponentHolder::deselect (ParameterDisplayComponent* box)
{
    selection.deselect (box);
}

void ParameterDisplayComponentHolder::deselectAll()
{
    selection.deselectAll();
}

void ParameterDisplayComponentHolder::commitSelection()
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* guiController = environment != nullptr ? environment->getGuiController() : nullptr;
    auto* modelSelection = guiController != nullptr ? guiController->getSelection() : nullptr;

    if (modelSelection == nullptr)
        return;

    modelSelection->clear();

    for (auto* box : selection)
        modelSelection->select (box->getIndex());

    updateSelection (*guiController, this);
}
