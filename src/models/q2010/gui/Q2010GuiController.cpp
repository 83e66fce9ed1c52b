#include "models/q2010/gui/Q2010GuiController.h"

#include "core/resources/StringTable.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "models/q2010/gui/Q2010EditComponents.h"
#include "models/q2010/gui/Q2010ParameterDisplayOperators.h"

namespace
{
    enum EditType { commonEdit = 1,
                    keyboardEdit = 2,
                    keysEdit = 3 };
    enum ControllerType { commonController = 0,
                          keyboardController = 1,
                          modKeyController = 2,
                          keyController = 3 };

    constexpr int blackKeyBoxY = 31;
    constexpr int whiteKeyBoxY = 113;
    constexpr int firstKeyBoxX = 110;
}

Q2010GuiController::Q2010GuiController (const StringTable* stringsToUse) : strings (stringsToUse)
{
    addController (std::make_unique<ParameterInformation> (commonEdit, commonController, 0));
    addController (std::make_unique<ParameterInformation> (keyboardEdit, keyboardController, 0));
    addController (std::make_unique<ParameterInformation> (keysEdit, modKeyController, 0));
    for (int k = 0; k < numKeys; ++k)
        addController (std::make_unique<ParameterInformation> (keysEdit, keyController, k));
}

bool Q2010GuiController::isBlackKey (int key) noexcept
{
    const int inOctave = key % 12;
    return inOctave == 1 || inOctave == 3 || inOctave == 6 || inOctave == 8 || inOctave == 10;
}

juce::Point<int> Q2010GuiController::getBoxPosition (int index)
{
    switch (index)
    {
        case 0: return { 19, 40 };
        case 1: return { 66, 40 };
        case 2: return { 76, 137 };
        default: break;
    }

    const int key = index - firstKeyIndex;
    if (key < 0 || key >= numKeys)
        return {};

    // After a black key the next box is 18 further; after a white key 37
    // further when the next key is white, 19 when it is black.
    int x = firstKeyBoxX;
    for (int k = 0; k < key; ++k)
        x += isBlackKey (k) ? 18 : (isBlackKey (k + 1) ? 19 : 37);

    return { x, isBlackKey (key) ? blackKeyBoxY : whiteKeyBoxY };
}

ParameterEditComponent* Q2010GuiController::createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets)
{
    switch (editType)
    {
        case commonEdit: return new Q2010CommonEditComponent (targets);
        case keyboardEdit: return new Q2010KeyboardEditComponent (targets);
        case keysEdit: return new Q2010CcKeyEditComponent (targets);
        default: return nullptr;
    }
}

juce::Image Q2010GuiController::getPanelImage()
{
    auto* images = ImageResourceManager::peek();
    return images != nullptr ? images->getImage ("q2010Panel") : juce::Image();
}

int Q2010GuiController::createParameterDisplays (juce::OwnedArray<ParameterDisplayComponent>& displays,
                                                 ParameterDisplayComponentHolder* holder)
{
    for (int i = 0; i < getNumControllers(); ++i)
    {
        ParameterDisplayOperator* displayOperator = nullptr;
        if (i == 0)
            displayOperator = new Q2010CommonParameterDisplayOperator();
        else if (i == 1)
            displayOperator = new Q2010KeyboardParameterDisplayOperator();
        else
            displayOperator = new Q2010CcKeysParameterDisplayOperator();

        const auto position = getBoxPosition (i);
        displays.add (new ParameterDisplayComponent (position.x, position.y, holder, displayOperator, i));
    }
    return displays.size();
}

juce::String Q2010GuiController::getParameterTypeName (int index)
{
    return strings != nullptr ? strings->getText ("ParameterTypes", index) : juce::String();
}

juce::String Q2010GuiController::getEditTypeName (int index)
{
    return strings != nullptr ? strings->getText ("EditTypes", index) : juce::String();
}
