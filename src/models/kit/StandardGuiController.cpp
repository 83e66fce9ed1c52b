/*
 * Builds a model's GUI controller from a constant table of panel boxes. The constructor registers
 * one ParameterInformation for each box, and createParameterDisplays later creates one display for
 * each box in the same order, using the box's position in the table as the index that ties the two
 * together. Parameter and edit type counts and names come from two string-table lists. Subclasses
 * supply createDisplayOperator.
 */
#include "models/kit/StandardGuiController.h"

#include "core/resources/StringTable.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayOperator.h"

namespace
{
    constexpr const char* parameterTypesList = "ParameterTypes";
    constexpr const char* editTypesList = "EditTypes";
}

StandardGuiController::StandardGuiController (const ModelTraits& traitsToUse, const StringTable* stringsToUse,
                                              std::span<const PanelBox> boxesToUse, int defaultType)
    : traits (traitsToUse), strings (stringsToUse), boxes (boxesToUse), defaultParameterType (defaultType)
{
    // The controller for box i is added at index i, which is the same index its display gets
    // later.
    for (const auto& box : boxes)
        addController (std::make_unique<ParameterInformation> (box.editType, box.controllerType, box.controllerIndex));
}

juce::Image StandardGuiController::getPanelImage()
{
    auto* images = ImageResourceManager::peek();
    // No image manager, or no panel name in the traits, gives an empty image.
    if (images == nullptr || traits.images.panel == nullptr)
        return {};
    return images->getImage (traits.images.panel);
}

int StandardGuiController::createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>& displays,
                                                    ParameterDisplayComponentHolder* holder)
{
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto& box = boxes[i];
        // The display takes the operator created for this box along with the box's position and
        // its index in the table.
        displays.add (new ParameterDisplayComponent (box.x, box.y, holder, createDisplayOperator (box), (int) i));
    }
    // This counts every display in the array, including any that were already there before the
    // call.
    return displays.size();
}

int StandardGuiController::getNumParameterTypes()
{
    // Without a string table there are no parameter types; the same fallback applies to the names
    // and edit types below.
    return strings != nullptr ? strings->getNumItems (parameterTypesList) : 0;
}

juce::String StandardGuiController::getParameterTypeName (int index)
{
    return strings != nullptr ? strings->getText (parameterTypesList, index) : juce::String();
}

int StandardGuiController::getNumEditTypes()
{
    return strings != nullptr ? strings->getNumItems (editTypesList) : 0;
}

juce::String StandardGuiController::getEditTypeName (int index)
{
    return strings != nullptr ? strings->getText (editTypesList, index) : juce::String();
}
