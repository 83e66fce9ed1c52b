#include "models/families/wexlo/Q2090GlobalPages.h"

#include "models/families/wexlo/WexloLayout.h"

using namespace wexlo;

WexloGlobalPage::WexloGlobalPage (ParameterInformation* targetToEdit) : LabelledGlobalRowsPage (targetToEdit) {}

WheelSupportedComboBox& WexloGlobalPage::addChoice (const char* name, const juce::StringArray& items, int parameterId, const char* label,
                                                    juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds, bool separatorAfter)
{
    auto& box = addComboBox (name, items, parameterId, label, labelBounds, bounds);
    if (separatorAfter)
        box.addSeparator();
    return box;
}

void WexloGlobalPage::addCaption (const char* text, juce::Rectangle<int> bounds)
{
    LabelStyle style;
    style.justification = juce::Justification::centredLeft;
    addLabel (text, bounds, style);
}

void WexloGlobalPage::justifyLabelLeft (const juce::Component& control)
{
    LabelStyle style;
    style.justification = juce::Justification::centredLeft;
    setLabelStyle (control, style);
}

juce::StringArray WexloGlobalPage::numbersFromOne (int count)
{
    juce::StringArray items;
    for (int n = 1; n <= count; ++n)
        items.add (juce::String (n));
    return items;
}

void WexloGlobalPage::finish (int nominalWidth, int nominalHeight)
{
    setSize (nominalWidth, nominalHeight);
    load();
}

//==============================================================================
Q2090GlobalVelocityEditComponent::Q2090GlobalVelocityEditComponent (ParameterInformation* targetToEdit)
    : WexloGlobalPage (targetToEdit)
{
    addCaption ("Keyboard", { 14, 6, 85, 24 });
    addCaption ("Trigger Pad", { 14, 126, 85, 24 });
    addCaption ("Touch Scale", { 290, 6, 85, 24 });

    addChoice ("KeyVelocityCurve", { "Curve1", "Curve2", "Curve3", "Curve4", "Curve5", "Curve6", "Curve7", "Curve8", "Const" },
               velocityId::keyCurve, "Velocity Curve", { 14, 36, 150, 24 }, { 176, 33, 88, 24 });
    addChoice ("PadVelocityCurve", { "Light", "Normal", "Heavy", "Const" }, velocityId::padCurve, "Velocity Curve", { 14, 156, 150, 24 },
               { 176, 153, 88, 24 }, true);
    auto& keyConst = addSlider ("KeyConstVelocityValue", 1, 127, velocityId::keyConstVelocity, "Const Velocity Value", { 14, 76, 150, 24 },
                                { 176, 73, 88, 24 }, 45);
    auto& padConst = addSlider ("PadConstVelocityValue", 1, 127, velocityId::padConstVelocity, "Const Velocity Value", { 14, 196, 150, 24 },
                                { 176, 193, 88, 24 }, 45);
    addSlider ("NoteOnVelocity", 1, 127, velocityId::touchScaleVelocity, "Note On Velocity", { 310, 36, 120, 24 }, { 448, 33, 88, 24 }, 45);

    setEnableRule (keyConst, [this] { return getParameter (velocityId::keyCurve) == velocityId::keyCurveConst; });
    setEnableRule (padConst, [this] { return getParameter (velocityId::padCurve) == velocityId::padCurveConst; });
    finish();
}

//==============================================================================
Q2090GlobalScaledChord_EditComponent::Q2090GlobalScaledChord_EditComponent (ParameterInformation* targetToEdit)
    : WexloGlobalPage (targetToEdit)
{
    addCaption ("Chord Scale", { 14, 6, 85, 24 });
    addCaption ("Track Pad", { 14, 86, 85, 24 });
    addCaption ("Display", { 290, 6, 146, 24 });

    addChoice ("TouchPadRetrigger", { "Off", "Difference", "All" }, globalCommonId::padRetrigger, "Trigger Pad Retrigger",
               { 14, 36, 150, 24 }, { 176, 33, 88, 24 }, true);
    addChoice ("TapClick", { "Disable", "Enable" }, globalCommonId::tapClick, "Tap Click", { 14, 116, 150, 24 }, { 176, 116, 88, 24 });
    addChoice ("Brightness", numbersFromOne (10), globalCommonId::brightness, "Brightness", { 310, 36, 120, 24 }, { 448, 33, 88, 24 });
    addChoice ("AutoDisplayOff", { "Disable", "Enable" }, globalCommonId::autoDisplayOff, "Auto Display Off", { 310, 76, 120, 24 },
               { 448, 73, 88, 24 }, true);
    addChoice ("ScrollDirection", { "Normal", "Reverse" }, globalCommonId::scrollDirection, "Scroll Direction", { 14, 156, 150, 24 },
               { 176, 156, 88, 24 }, true);
    finish();
}
