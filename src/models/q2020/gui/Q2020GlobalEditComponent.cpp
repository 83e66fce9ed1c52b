/*
 * The Q2020's global data window. The channel box, the curve box and the constant-velocity slider
 * each write their value through setGlobalValue as soon as the user changes them. refresh reads
 * the same three values back with notifications off, so filling the controls never triggers those
 * writes. paint draws the fixed labels and the separator line, and resized places the controls
 * level with the labels.
 */
#include "models/q2020/gui/Q2020GlobalEditComponent.h"

#include "models/q2020/Q2020Layout.h"
#include "models/shared/SwitchedRowsEditPage.h"

namespace
{
    using namespace q2020;

    // Items get ids from 1, so item index 0 has id 1; the handlers below work with indices, which
    // match the stored values.
    void setUpComboBox (juce::ComboBox& box, const juce::StringArray& items)
    {
        box.setEditableText (false);
        box.setJustificationType (juce::Justification::centredLeft);
        box.setTextWhenNothingSelected ({});
        box.setTextWhenNoChoicesAvailable ("(no choices)");
        box.addItemList (items, 1);
    }
}

Q2020GlobalEditComponent::Q2020GlobalEditComponent()
{
    setUpComboBox (channelBox, midiChannelItems());
    setUpComboBox (curveBox, { "Curve 1", "Curve 2", "Curve 3", "Const" });

    constVelocitySlider.setSliderStyle (juce::Slider::IncDecButtons);
    // The constant velocity runs from 1 to 127 in whole steps.
    constVelocitySlider.setRange (1.0, 127.0, 1.0);
    constVelocitySlider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 45, 20);

    channelBox.onChange = [this] {
        // The index is -1 while nothing is selected, and then nothing is written.
        if (const auto index = channelBox.getSelectedItemIndex(); index >= 0)
            setGlobalValue (globalMidiChannel, index);
    };
    curveBox.onChange = [this] {
        if (const auto index = curveBox.getSelectedItemIndex(); index >= 0)
            setGlobalValue (velocityCurve, index);
    };
    constVelocitySlider.onValueChange = [this] { setGlobalValue (constVelocity, (int) constVelocitySlider.getValue()); };

    for (auto* control : std::initializer_list<juce::Component*> { &channelBox, &curveBox, &constVelocitySlider })
        addAndMakeVisible (control);

    // The controls are filled before setSize, which places them through resized.
    refresh();
    setSize (520, 250);
}

void Q2020GlobalEditComponent::refresh()
{
    // dontSendNotification keeps onChange from firing here, so loading never writes back to the
    // global data.
    channelBox.setSelectedItemIndex (getGlobalValue (globalMidiChannel), juce::dontSendNotification);
    curveBox.setSelectedItemIndex (getGlobalValue (velocityCurve), juce::dontSendNotification);
    constVelocitySlider.setValue (getGlobalValue (constVelocity), juce::dontSendNotification);
    // The slider is enabled only while the stored curve is velocityCurveConst.
    constVelocitySlider.setEnabled (getGlobalValue (velocityCurve) == velocityCurveConst);
}

void Q2020GlobalEditComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2d2d2d));
    g.setColour (juce::Colour (0xff646464));
    g.drawRect (getLocalBounds(), 1);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
    // Each label is drawn at x 26 and 150 wide, on the same y as its control in resized.
    const auto label = [&g] (const char* text, int y) {
        g.drawText (text, juce::Rectangle<int> (26, y, 150, 24), juce::Justification::centredLeft, true);
    };
    label ("Global MIDI Channel", 40);
    label ("Velocity Curve", 88);
    label ("Const Velocity Value", 120);

    // The separator line between the settings and the buttons.
    g.fillRect (18, 177, 486, 1);
}

void Q2020GlobalEditComponent::resized()
{
    channelBox.setBounds (176, 40, 88, 24);
    curveBox.setBounds (176, 88, 88, 24);
    constVelocitySlider.setBounds (176, 120, 88, 24);
    buttons.place ({ 24, 112, 216, 304, 408 }, 200);
}
