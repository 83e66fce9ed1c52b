#pragma once

#include "gui/edit/GlobalEditComponent.h"
#include "gui/edit/GlobalWindowButtons.h"
#include "gui/widgets/ParameterSlider.h"
#include "gui/widgets/WheelSupportedComboBox.h"

/**
    The Q2020's global data window, 520 x 250: the global MIDI channel, the
    velocity curve and the constant velocity (editable only with the curve
    "Const"), and the buttons that receive and write the global data, open
    and save a global-data file and close the window. Edits are applied at
    once, without undo, and mark the global data modified. Labels as they
    are. Message thread only.
*/
class Q2020GlobalEditComponent : public GlobalEditComponent
{
public:
    Q2020GlobalEditComponent();

    void refreshFromData (const Message4Param&) override { refresh(); }
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void refresh();

    WheelSupportedComboBox channelBox { "MidiChannel" };
    WheelSupportedComboBox curveBox { "VelocityCurve" };
    ParameterSlider constVelocitySlider { "ConstVelocityValue" };
    GlobalWindowButtons buttons { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2020GlobalEditComponent)
};
