#pragma once

#include "core/roles/GuiController.h"

namespace test_support
{
    /** The GUI side of a test model whose controllers are all that counts: no
        pages, boxes or parameter types, and the three edit types a model
        always has. */
    class PagelessGuiController : public GuiController
    {
    public:
        ParameterEditComponent* createEditComponent (int, const juce::Array<ParameterInformation*>&) override { return nullptr; }
        GlobalEditComponent* createGlobalEditComponent() override { return nullptr; }
        int createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>&, ParameterDisplayComponentHolder*) override { return 0; }
        int getNumParameterTypes() override { return 0; }
        juce::String getParameterTypeName (int) override { return {}; }
        int getNumEditTypes() override { return 3; }
        juce::String getEditTypeName (int) override { return {}; }
        int getDefaultParameterType() override { return 0; }
    };
}
