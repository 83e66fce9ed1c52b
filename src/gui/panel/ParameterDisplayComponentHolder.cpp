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
    // One area for all the boxes. Repainted one by one, a row of many boxes
    // leaves a dirty region of many small areas on one line, and the
    // framework's clipping of the panel picture to such a region copies
    // overlapping memory (seen with the 18 boxes of a row, which ASan
    // stops at).
    juce::Component* parent = nullptr;
    juce::Rectangle<int> area;
    for (auto* box : displays)
    {
        if (parent == nullptr)
            parent = box->getParentComponent();
        area = area.isEmpty() ? box->getBounds() : area.getUnion (box->getBounds());
    }

    if (parent != nullptr)
        parent->repaint (area);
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
