#pragma once

#include "core/registry/ModelTraits.h"
#include "core/roles/GuiController.h"
#include "gui/panel/PanelBox.h"

#include <span>

class ParameterDisplayOperator;
class StringTable;

/**
    A model's GUI controller made from its layout: one controller per panel
    box, in the order of the position table (the box's place in it is the
    controller's index); the panel picture named by the traits; the parameter
    types and edit types counted and named by the string table's
    "ParameterTypes" and "EditTypes" lists.

    A model adds only its factories: the display operator of each box and
    the edit page of each edit type (createEditComponent), and a global editor
    where it has one. The position table must outlive the controller (models
    keep it constant); the string table is the environment's (without one the
    counts are 0 and the names empty). Message thread only.
*/
class StandardGuiController : public GuiController
{
public:
    StandardGuiController (const ModelTraits& traits, const StringTable* strings, std::span<const PanelBox> boxes,
                           int defaultParameterType);

    GlobalEditComponent* createGlobalEditComponent() override { return nullptr; }
    juce::Image getPanelImage() override;
    int createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>& displays, ParameterDisplayComponentHolder* holder) override;

    int getNumParameterTypes() override;
    juce::String getParameterTypeName (int index) override;
    int getNumEditTypes() override;
    juce::String getEditTypeName (int index) override;
    int getDefaultParameterType() override { return defaultParameterType; }

    std::span<const PanelBox> getBoxes() const noexcept { return boxes; }
    const ModelTraits& getTraits() const noexcept { return traits; }

protected:
    /** A new operator for the box (the box owns it). */
    virtual ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) = 0;

    const StringTable* getStrings() const noexcept { return strings; }

private:
    const ModelTraits& traits;
    const StringTable* strings;
    std::span<const PanelBox> boxes;
    int defaultParameterType;

    JUCE_DECLARE_NON_COPYABLE (StandardGuiController)
};
