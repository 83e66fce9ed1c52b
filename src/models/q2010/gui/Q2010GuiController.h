#pragma once

#include "core/roles/GuiController.h"

class StringTable;

/**
    The Q2010 as the editor shows it: the Common box, the Keyboard box, the
    Mod key and the 25 keys (lowest first), each with its box on the panel
    picture, the parameter types the boxes can show and the three edit pages.

    The string table is the environment's and must outlive this object;
    without one every type name is empty. Message thread only.
*/
class Q2010GuiController : public GuiController
{
public:
    static constexpr int numKeys = 25;
    static constexpr int firstKeyIndex = 3; // list index of key 0

    explicit Q2010GuiController (const StringTable* strings);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    GlobalEditComponent* createGlobalEditComponent() override { return nullptr; }
    juce::Image getPanelImage() override;
    int createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>& displays, ParameterDisplayComponentHolder* holder) override;

    int getNumParameterTypes() override { return 5; }
    juce::String getParameterTypeName (int index) override;
    int getNumEditTypes() override { return 4; }
    juce::String getEditTypeName (int index) override;
    int getDefaultParameterType() override { return 1; }

    /** Where box `index` of the list sits on the panel picture (top-left). */
    static juce::Point<int> getBoxPosition (int index);

    /** Key k of the keyboard (0 = lowest C) is a black key. */
    static bool isBlackKey (int key) noexcept;

private:
    const StringTable* strings;

    JUCE_DECLARE_NON_COPYABLE (Q2010GuiController)
};
