/*
 * Builds the two global tabs that both pad keyboards share. Each constructor places captions and
 * labelled controls at fixed pixel rectangles, binds each control to one parameter id from the
 * wexlo layout, and calls finish() last. On the Velocity page, enable rules tie the two
 * constant-velocity sliders to the current value of their curve choices.
 */
#include "models/families/wexlo/Q2090GlobalPages.h"

#include "models/families/wexlo/WexloLayout.h"

using namespace wexlo;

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
    // The two constant sliders are kept as references so that the enable rules below can name
    // them. Both run from 1 to 127, like the touch scale's note-on slider.
    auto& keyConst = addSlider ("KeyConstVelocityValue", 1, 127, velocityId::keyConstVelocity, "Const Velocity Value", { 14, 76, 150, 24 },
                                { 176, 73, 88, 24 }, 45);
    auto& padConst = addSlider ("PadConstVelocityValue", 1, 127, velocityId::padConstVelocity, "Const Velocity Value", { 14, 196, 150, 24 },
                                { 176, 193, 88, 24 }, 45);
    addSlider ("NoteOnVelocity", 1, 127, velocityId::touchScaleVelocity, "Note On Velocity", { 310, 36, 120, 24 }, { 448, 33, 88, 24 }, 45);

    // Each rule compares the stored curve with its Const value. For example, a key curve at
    // keyCurveConst enables the key slider, and any of Curve1 to Curve8 disables it. The pad
    // slider follows padCurve in the same way.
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
    // Brightness is a choice rather than a slider, and its ten items come from numbersFromOne.
    addChoice ("Brightness", numbersFromOne (10), globalCommonId::brightness, "Brightness", { 310, 36, 120, 24 }, { 448, 33, 88, 24 });
    addChoice ("AutoDisplayOff", { "Disable", "Enable" }, globalCommonId::autoDisplayOff, "Auto Display Off", { 310, 76, 120, 24 },
               { 448, 73, 88, 24 }, true);
    addChoice ("ScrollDirection", { "Normal", "Reverse" }, globalCommonId::scrollDirection, "Scroll Direction", { 14, 156, 150, 24 },
               { 176, 156, 88, 24 }, true);
    finish();
}
