/*
 * Builds the shared Keyboard page from a model's Layout. It adds three rows in order, ties each
 * control's enabling to a rule, then loads the values and sizes the page. The constant-velocity
 * rule reads the curve each time the rule is evaluated, so changing the curve switches that slider
 * on or off.
 */
#include "models/shared/KeyboardEditPage.h"

KeyboardEditPage::KeyboardEditPage (const juce::Array<ParameterInformation*>& targetsToEdit, const Layout& layout)
    : LabelledRowsEditPage (targetsToEdit, layout.labelStyle)
{
    // Each label goes through translation only when the layout asks for it; otherwise the text is
    // shown as given.
    const auto label = [&layout] (const char* text) { return layout.translateLabels ? TRANS (text) : juce::String (text); };

    auto& transpose = addSlider ("Transpose", -12, 12, layout.transposeId, label ("Transpose"),
                                 layout.transpose.label, layout.transpose.control);
    auto& curve = addComboBox ("VelocityCurve", layout.curveNames, layout.velocityCurveId, label ("Velocity Curve"),
                               layout.velocityCurve.label, layout.velocityCurve.control);
    auto& constVelocity = addSlider ("ConstVelocity", 1, 127, layout.constVelocityId, label ("Const Velocity Value"),
                                     layout.constVelocity.label, layout.constVelocity.control);

    // A height of 0 leaves this row at the page's usual label height.
    if (layout.constVelocityLabelHeight > 0.0f)
        setLabelHeight (constVelocity, layout.constVelocityLabelHeight);

    setEnableRule (transpose, [] { return true; });
    setEnableRule (curve, [] { return true; });
    // The ids are copied into the rule because the layout is only a reference and may be gone by
    // the time the rule runs.
    setEnableRule (constVelocity, [this, curveId = layout.velocityCurveId, constCurve = layout.constCurve] {
        return getParameter (curveId) == constCurve;
    });

    // Loading comes last, once every row and its rule exist.
    load();
    setSize (layout.width, layout.height);
}
