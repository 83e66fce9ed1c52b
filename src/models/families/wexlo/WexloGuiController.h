#pragma once

#include "models/kit/StandardGuiController.h"

class StringTable;

/**
    The keyboards with pads as the editor shows them, the same for each
    member but for its panel picture (named by its traits) and its global
    window: the 92 boxes of WexloLayout.h in their order (the Model box
    first), a page per edit type 1-12 and 17 (none for 13-16: 14-16 are the
    global window's tabs), the "Note/CC/Prog Number" boxes when the model
    opens, and the 25-key layout's rule: while the program's layout is 25
    keys, pads 9-16 of both banks and every knob are hidden. The layout is
    read through the scene accessor at every asking.
*/
class WexloGuiController : public StandardGuiController
{
public:
    WexloGuiController (const ModelTraits& memberTraits, const StringTable* stringTable);

    ParameterEditComponent* createEditComponent (int editType, const juce::Array<ParameterInformation*>& targets) override;
    bool isControllerVisible (const ParameterInformation& controller) override;

protected:
    ParameterDisplayOperator* createDisplayOperator (const PanelBox& box) override;
};
