#include "models/q2010/gui/Q2010EditComponents.h"

namespace
{
    constexpr float labelFontHeight = 15.0f;

    juce::StringArray numbers (int first, int last, bool translated)
    {
        juce::StringArray items;
        for (int n = first; n <= last; ++n)
            items.add (translated ? TRANS (juce::String (n)) : juce::String (n));
        return items;
    }

    // Parameter ids of the three controller kinds.
    enum CommonParameter { globalChannel = 0,
                           ccModeChannel = 1,
                           pitchBendSpeed = 2 };
    enum KeyboardParameter { transpose = 0,
                             velocityCurve = 1,
                             constVelocityValue = 2 };
    enum KeyParameter { assignType = 0,
                        ccNumber = 1,
                        keyBehaviour = 2,
                        offValue = 3,
                        onValue = 4 };

    constexpr int constCurve = 3;
}

Q2010EditPage::Q2010EditPage (const juce::Array<ParameterInformation*>& targetsToEdit, bool regularLabelStyle)
    : ParameterEditComponent (targetsToEdit), regularLabels (regularLabelStyle)
{
}

WheelSupportedComboBox& Q2010EditPage::addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                                    const juce::String& label, juce::Rectangle<int> labelBounds,
                                                    juce::Rectangle<int> bounds)
{
    auto* combo = controls.add (std::make_unique<WheelSupportedComboBox> (name).release());
    auto& box = *static_cast<WheelSupportedComboBox*> (combo);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setTextWhenNothingSelected ({});
    box.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
    box.addItemList (items, 1);
    box.onChange = [this, &box, parameterId] {
        if (const auto position = box.getSelectedItemIndex(); position >= 0)
            setParameter (parameterId, position);
    };
    addAndMakeVisible (box);
    rows.push_back ({ label, labelBounds, &box, bounds, parameterId });
    return box;
}

ParameterSlider& Q2010EditPage::addSlider (const char* name, int minimum, int maximum, int parameterId,
                                           const juce::String& label, juce::Rectangle<int> labelBounds,
                                           juce::Rectangle<int> bounds)
{
    auto* component = controls.add (std::make_unique<ParameterSlider> (name).release());
    auto& slider = *static_cast<ParameterSlider*> (component);
    slider.setRange (minimum, maximum, 1.0);
    slider.setSliderStyle (juce::Slider::IncDecButtons);
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 20);
    slider.onValueChange = [this, &slider, parameterId] {
        setParameter (parameterId, (int) slider.getValue());
    };
    addAndMakeVisible (slider);
    rows.push_back ({ label, labelBounds, &slider, bounds, parameterId });
    return slider;
}

void Q2010EditPage::load()
{
    for (auto& row : rows)
    {
        if (! isParameterSame (row.parameterId))
            continue;

        const auto value = getParameter (row.parameterId);
        if (auto* combo = dynamic_cast<juce::ComboBox*> (row.control))
            combo->setSelectedItemIndex (value, juce::dontSendNotification);
        else if (auto* slider = dynamic_cast<juce::Slider*> (row.control))
            slider->setValue (value, juce::dontSendNotification);
    }
    updateEnablement();
}

void Q2010EditPage::resized()
{
    for (auto& row : rows)
        row.control->setBounds (row.controlBounds);
}

void Q2010EditPage::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (regularLabels ? juce::Font (labelFontHeight, juce::Font::plain).withTypefaceStyle ("Regular")
                             : juce::Font (labelFontHeight));
    for (auto& row : rows)
        g.drawText (row.label, row.labelBounds, juce::Justification::centredRight, true);
}

Q2010CommonEditComponent::Q2010CommonEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2010EditPage (targetsToEdit, true)
{
    addComboBox ("GlobalMidiChannel", numbers (1, 16, true), globalChannel,
                 TRANS ("Global MIDI Channel"), { 16, 24, 152, 24 }, { 184, 24, 72, 24 });
    addComboBox ("CcModeMidiCh", numbers (1, 16, true), ccModeChannel,
                 TRANS ("CC Mode MIDI Channel"), { 16, 56, 152, 24 }, { 184, 56, 72, 24 });
    auto& speed = addComboBox ("PitchBendSpeed", numbers (1, 4, true), pitchBendSpeed,
                               TRANS ("Pitch Bend Speed"), { 16, 104, 152, 24 }, { 184, 104, 72, 24 });
    speed.addSeparator();

    load();
    setSize (400, 200);
}

Q2010KeyboardEditComponent::Q2010KeyboardEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2010EditPage (targetsToEdit, false)
{
    addSlider ("Transpose", -12, 12, transpose, "Transpose", { 16, 24, 136, 24 }, { 176, 24, 104, 24 });
    addComboBox ("VelocityCurve", { "Light", "Normal", "Heavy", "Const" }, velocityCurve,
                 "Velocity Curve", { 16, 64, 136, 24 }, { 176, 64, 104, 24 });
    constVelocity = &addSlider ("ConstVelocity", 1, 127, constVelocityValue,
                                "Const Velocity Value", { 16, 104, 136, 24 }, { 176, 104, 104, 24 });

    load();
    setSize (400, 200);
}

void Q2010KeyboardEditComponent::updateEnablement()
{
    if (constVelocity != nullptr)
        constVelocity->setEnabled (getParameter (velocityCurve) == constCurve);
}

Q2010CcKeyEditComponent::Q2010CcKeyEditComponent (const juce::Array<ParameterInformation*>& targetsToEdit)
    : Q2010EditPage (targetsToEdit, true)
{
    addComboBox ("AssignType", { TRANS ("Disable"), TRANS ("Enable") }, assignType,
                 TRANS ("Key Enable"), { 16, 24, 96, 24 }, { 129, 24, 150, 24 });
    assignedOnly.add (&addComboBox ("KeyBehavior", { TRANS ("Momentary"), TRANS ("Toggle") }, keyBehaviour,
                                    TRANS ("Key Behavior"), { 16, 56, 96, 24 }, { 128, 56, 150, 24 }));
    assignedOnly.add (&addSlider ("CcNumber", 0, 127, ccNumber, TRANS ("CC Number"), { 16, 96, 96, 24 }, { 128, 96, 104, 24 }));
    assignedOnly.add (&addSlider ("OffValue", 0, 127, offValue, TRANS ("Off Value"), { 16, 128, 96, 24 }, { 128, 128, 104, 24 }));
    assignedOnly.add (&addSlider ("OnValue", 0, 127, onValue, TRANS ("On Value"), { 16, 160, 96, 24 }, { 128, 160, 104, 24 }));

    load();
    setSize (480, 250);
}

void Q2010CcKeyEditComponent::updateEnablement()
{
    // Keys that disagree on their assign type count as not assigned.
    const bool assigned = isParameterSame (assignType) && getParameter (assignType) != 0;
    for (auto* control : assignedOnly)
        control->setEnabled (assigned);
}
