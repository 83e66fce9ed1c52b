#pragma once

#include "gui/edit/LabelledRowsEditPage.h"

/**
    The Keyboard page of the first family's keyboards: the transpose slider
    (-12 to 12), the velocity-curve box and the constant-velocity slider (1 to
    127), which is editable only while the first target's curve is the
    model's "Const" curve. The transpose and the curve are always editable,
    whatever the accessor reports for them. Labels as they are, or through
    the framework's translation where the model's pages translate theirs
    (the curve names are given as they are shown).
*/
class KeyboardEditPage : public LabelledRowsEditPage
{
public:
    /** Where one row's label and control go. */
    struct RowBounds
    {
        juce::Rectangle<int> label, control;
    };

    struct Layout
    {
        /** The model's parameter ids of its Keyboard controller. */
        int transposeId = 0, velocityCurveId = 1, constVelocityId = 2;

        juce::StringArray curveNames; ///< item n names curve n
        int constCurve = 0; ///< the curve that plays the constant velocity

        /** The rows' places; most keyboards have them here. */
        RowBounds transpose { { 16, 24, 136, 24 }, { 176, 24, 104, 24 } };
        RowBounds velocityCurve { { 16, 64, 136, 24 }, { 176, 64, 104, 24 } };
        RowBounds constVelocity { { 16, 104, 136, 24 }, { 176, 104, 104, 24 } };
        float constVelocityLabelHeight = 0.0f; ///< 0: the page's label height
        bool translateLabels = false;
        int width = 400, height = 200;
    };

    KeyboardEditPage (const juce::Array<ParameterInformation*>& targets, const Layout& layout);
};
