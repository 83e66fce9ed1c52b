#include "models/q2060/gui/Q2060GlobalEditComponent.h"

#include "core/MessageEngine.h"
#include "gui/edit/GlobalEditServices.h"
#include "models/q2060/Q2060Layout.h"
#include "models/shared/SwitchedRowsEditPage.h"

namespace
{
    using namespace Q2060;

    juce::Font labelFont() { return juce::Font (15.0f); }
    juce::Font arialLabelFont() { return juce::Font ("Arial", 15.0f, juce::Font::plain); }

    juce::StringArray channelsWithGlobal()
    {
        auto items = midiChannelItems();
        items.add (TRANS ("Global"));
        return items;
    }

    void runService (bool (GlobalEditServices::*operation)())
    {
        if (auto* services = GlobalEditServices::get())
            (services->*operation)();
    }

    constexpr int widgetWidth = 90, widgetHeight = 24;

    juce::Rectangle<int> widgetAt (int x, int y) { return { x, y, widgetWidth, widgetHeight }; }
}

//==============================================================================
Q2060GlobalPage::Q2060GlobalPage (ParameterInformation* targetToEdit, const juce::String& titleToShow, int widthOfTitle)
    : GlobalParameterEditComponent (targetToEdit), title (TRANS (titleToShow)), titleWidth (widthOfTitle)
{
    setSize (480, 250);
}

WheelSupportedComboBox& Q2060GlobalPage::addComboBox (const char* name, const juce::StringArray& items, int parameterId,
                                                      juce::Rectangle<int> bounds)
{
    auto* box = new WheelSupportedComboBox (name);
    controls.add (box);
    box->setEditableText (false);
    box->setJustificationType (juce::Justification::centredLeft);
    box->setTextWhenNothingSelected ({});
    box->setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
    box->addItemList (items, 1);
    box->setBounds (bounds);
    box->onChange = [this, box, parameterId] {
        if (const auto index = box->getSelectedItemIndex(); index >= 0)
            setParameter (parameterId, index);
    };
    addAndMakeVisible (box);
    return *box;
}

ParameterSlider& Q2060GlobalPage::addSlider (const char* name, int minimum, int maximum, int parameterId,
                                             juce::Rectangle<int> bounds, int textBoxWidth,
                                             std::unique_ptr<ParameterSlider> sliderToUse)
{
    auto* slider = sliderToUse != nullptr ? sliderToUse.release() : new ParameterSlider (name);
    controls.add (slider);
    slider->setSliderStyle (juce::Slider::IncDecButtons);
    slider->setRange (minimum, maximum, 1.0);
    slider->setTextBoxStyle (juce::Slider::TextBoxLeft, false, textBoxWidth, 20);
    slider->setBounds (bounds);
    if (parameterId >= 0)
        slider->onValueChange = [this, slider, parameterId] { setParameter (parameterId, (int) slider->getValue()); };
    addAndMakeVisible (slider);
    return *slider;
}

void Q2060GlobalPage::addLabel (const juce::String& text, juce::Rectangle<int> bounds, juce::Font font)
{
    labels.push_back ({ text, bounds, font });
}

void Q2060GlobalPage::showItem (juce::ComboBox& box, int parameterId)
{
    const int value = getParameter (parameterId);
    if (value >= 0 && value < box.getNumItems())
        box.setSelectedItemIndex (value, juce::dontSendNotification);
    else
        box.setSelectedId (0, juce::dontSendNotification);
}

void Q2060GlobalPage::showValue (juce::Slider& slider, int parameterId)
{
    slider.setValue (getParameter (parameterId), juce::dontSendNotification);
}

void Q2060GlobalPage::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font ("Arial", 18.0f, juce::Font::bold));
    g.drawText (title, juce::Rectangle<int> (10, 10, titleWidth, 24), juce::Justification::centredLeft, true);

    for (const auto& label : labels)
    {
        g.setFont (label.font);
        g.drawText (label.text, label.bounds, juce::Justification::centredRight, true);
    }
}

//==============================================================================
Q2060GlobalCommonEditComponent::Q2060GlobalCommonEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "Common", 136)
{
    const auto label = [this] (const char* text, int y) { addLabel (TRANS (text), { 10, y, 136, 24 }, labelFont()); };

    label ("Global MIDI Channel", 50);
    channel = &addComboBox ("MidiChannel", midiChannelItems(), globalMidiChannel, widgetAt (170, 50));

    label ("Velocity Curve", 90);
    curve = &addComboBox ("VelocityCurve", translatedItems ({ "Light", "Normal", "Heavy", "Const" }), velocityCurve, widgetAt (170, 90));

    label ("Const Velocity Value", 130);
    constVelocity = &addSlider ("ConstVelocityValue", 1, 127, Q2060::constVelocity, widgetAt (170, 130), 45);

    // The tempo is BPM x 10 in two bytes, high byte first. Rounded rather
    // than cut: a step of 0.1 is no exact binary number.
    label ("BPM", 170);
    tempo = &addSlider ("BPM", 20, 300, -1, widgetAt (170, 170), 45);
    tempo->setRange (20.0, 300.0, 0.1);
    tempo->onValueChange = [this] {
        const int tenths = juce::roundToInt (tempo->getValue() * 10.0);
        setParameter (tempoHigh, tenths >> 8);
        setParameter (tempoLow, tenths & 0xff);
    };

    label ("MIDI Clock", 210);
    clock = &addComboBox ("MidiClock", translatedItems ({ "Auto", "Internal", "External" }), midiClock, widgetAt (170, 210));

    refresh();
}

void Q2060GlobalCommonEditComponent::refresh()
{
    showItem (*channel, globalMidiChannel);
    showItem (*curve, velocityCurve);
    constVelocity->setEnabled (getParameter (velocityCurve) == velocityCurveConst);
    showValue (*constVelocity, Q2060::constVelocity);
    tempo->setValue ((getParameter (tempoHigh) * 256 + getParameter (tempoLow)) / 10.0, juce::dontSendNotification);
    showItem (*clock, midiClock);
}

//==============================================================================
Q2060GlobalXYPadEditComponent::Q2060GlobalXYPadEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "X-Y Pad", 106)
{
    const auto label = [this] (const char* text, int x, int y) { addLabel (TRANS (text), { x, y, 126, 24 }, labelFont()); };
    const auto assignTypes = translatedItems ({ "No Assign", "CC", "Pitch Bend" });
    const auto polarities = translatedItems ({ "Normal", "Reverse" });

    addLabel (TRANS ("MIDI Channel"), { 10, 50, 126, 24 }, arialLabelFont());
    channel = &addComboBox ("MidiChannel", channelsWithGlobal(), xyMidiChannel, widgetAt (170, 50));

    label ("X Assign Type", 10, 90);
    xAssign = &addComboBox ("X AssignType", assignTypes, xAssignType, widgetAt (170, 90));
    label ("X CC Number", 10, 120);
    xCc = &addSlider ("X CcNumber", 0, 127, xCcNumber, widgetAt (170, 120), 50);
    label ("X Polarity ", 10, 150);
    xPolarity = &addComboBox ("AssignType", polarities, Q2060::xPolarity, widgetAt (170, 150));

    label ("Y Assign Type", 265, 90);
    yAssign = &addComboBox ("AssignType", assignTypes, yAssignType, widgetAt (410, 90));
    label ("Y CC Number", 265, 120);
    yCc = &addSlider ("Y CcNumber", 0, 127, yCcNumber, widgetAt (410, 120), 50);
    label ("Y Polarity ", 265, 150);
    yPolarity = &addComboBox ("AssignType", polarities, Q2060::yPolarity, widgetAt (410, 150));

    label ("Touch Enable", 10, 200);
    touch = &addComboBox ("AssignType", translatedItems ({ "Disable", "Enable" }), touchEnable, widgetAt (170, 200));
    label ("CC Number", 10, 230);
    touchCc = &addSlider ("CcNumber", 0, 127, touchCcNumber, widgetAt (170, 230), 50);
    label ("On Value", 265, 200);
    onValue = &addSlider ("OnValue", 0, 127, touchOnValue, widgetAt (410, 200), 50);
    label ("Off Value", 265, 230);
    offValue = &addSlider ("OffValue", 0, 127, touchOffValue, widgetAt (410, 230), 50);

    refresh();
}

void Q2060GlobalXYPadEditComponent::refresh()
{
    showItem (*channel, xyMidiChannel);

    const auto showAxis = [this] (juce::ComboBox& assignBox, int assignId, juce::Slider& cc, juce::ComboBox& polarity) {
        showItem (assignBox, assignId);
        const int assign = getParameter (assignId);
        cc.setEnabled (assign != noAssign && assign != axisPitchBend);
        polarity.setEnabled (assign != noAssign);
    };
    showAxis (*xAssign, xAssignType, *xCc, *xPolarity);
    showAxis (*yAssign, yAssignType, *yCc, *yPolarity);

    showValue (*xCc, xCcNumber);
    showItem (*xPolarity, Q2060::xPolarity);
    showValue (*yCc, yCcNumber);
    showItem (*yPolarity, Q2060::yPolarity);

    showItem (*touch, touchEnable);
    const bool touchOn = getParameter (touchEnable) != 0;
    for (auto* slider : { touchCc, onValue, offValue })
        slider->setEnabled (touchOn);
    showValue (*touchCc, touchCcNumber);
    showValue (*offValue, touchOffValue);
    showValue (*onValue, touchOnValue);
}

//==============================================================================
Q2060GlobalTouchScaleEditComponent::Q2060GlobalTouchScaleEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "Touch Scale", 208)
{
    const auto label = [this] (const char* text, int y) { addLabel (TRANS (text), { 10, y, 126, 24 }, labelFont()); };

    label ("MIDI Channel", 50);
    channel = &addComboBox ("MidiChannel", channelsWithGlobal(), touchScaleMidiChannel, widgetAt (170, 50));
    label ("Note On Velocity", 80);
    velocity = &addSlider ("NoteOnVelocity", 1, 127, noteOnVelocity, widgetAt (170, 80), 60);
    label ("Y-axis CC Enable", 120);
    ccEnable = &addComboBox ("AssignType", translatedItems ({ "Disable", "Enable" }), yCcEnable, widgetAt (170, 120));
    label ("Y-axis CC Number", 150);
    ccNumber = &addSlider ("Y CcNumber", 0, 127, touchYCcNumber, widgetAt (170, 150), 60);
    label ("Y-axis Polarity", 180);
    polarity = &addComboBox ("Y Polarity", translatedItems ({ "Normal", "Reverse" }), touchYPolarity, widgetAt (170, 180));
    label ("Gate Speed", 220);
    speed = &addComboBox ("Speed", { "1/48", "1/32", "1/16", "1/12", "1/8", "1/6", "3/16", "1/4", "1/3", "3/8", "1/2" },
                          gateSpeed, widgetAt (170, 220));

    refresh();
}

void Q2060GlobalTouchScaleEditComponent::refresh()
{
    showItem (*ccEnable, yCcEnable);
    const int enable = getParameter (yCcEnable);
    ccNumber->setEnabled (enable == 1);
    polarity->setEnabled (enable != 0);
    showItem (*channel, touchScaleMidiChannel);
    showValue (*velocity, noteOnVelocity);
    showValue (*ccNumber, touchYCcNumber);
    showItem (*polarity, touchYPolarity);
    showItem (*speed, gateSpeed);
}

//==============================================================================
Q2060UserScaleEditComponent::Q2060UserScaleEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "User Scale", 208)
{
    addLabel (TRANS ("Length"), { 20, 40, 96, 24 }, labelFont());
    length = &addSlider ("Length", 1, 12, scaleLength, widgetAt (140, 40), 60);

    for (int k = 0; k < numScaleNotes; ++k)
    {
        const int column = k / 6, row = k % 6;
        const auto name = "Note Offset" + juce::String (k + 1);
        addLabel (TRANS ("Note Offset") + juce::String (k + 1), { 20 + 270 * column, 75 + 25 * row, 96, 24 }, labelFont());

        auto slider = std::make_unique<Q2060NoteCcSlider> (name);
        slider->setOffsetMode (true);
        offsets[(size_t) k] = slider.get();
        addSlider (name.toRawUTF8(), 0, 12, firstScaleNote + k, widgetAt (140 + 270 * column, 75 + 25 * row), 60, std::move (slider));
    }

    addLabel (TRANS ("Scale  in C"), { 20, 240, 96, 20 }, labelFont());
    scaleText.setMultiLine (false);
    scaleText.setReadOnly (true);
    scaleText.setCaretVisible (false);
    scaleText.setScrollbarsShown (false);
    scaleText.setColour (juce::TextEditor::highlightColourId, juce::Colours::white);
    scaleText.setBounds (140, 240, 300, 20);
    addAndMakeVisible (scaleText);

    refresh();
}

void Q2060UserScaleEditComponent::refresh()
{
    const int stored = getParameter (scaleLength);
    showValue (*length, scaleLength);

    for (int k = 1; k <= numScaleNotes; ++k)
    {
        auto* offset = offsets[(size_t) (k - 1)];
        offset->setEnabled (k <= stored);
        showValue (*offset, firstScaleNote + k - 1);
    }

    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    juce::String text;
    for (int i = 0; i < (int) length->getValue(); ++i)
        text << names[juce::jlimit (0, 12, (int) offsets[(size_t) i]->getValue())] << "  ";
    scaleText.setText (text, juce::dontSendNotification);
}

//==============================================================================
Q2060GlobalEditComponent::Q2060GlobalEditComponent()
    : targets { ParameterInformation { commonPage, globalCommon, 0 }, ParameterInformation { xyPadPage, globalXyPad, 0 },
                ParameterInformation { touchScalePage, globalTouchScale, 0 },
                ParameterInformation { userScalePage, globalUserScale, 0 } }
{
    const juce::Colour tabColour (0xff2d2d2d);
    tabs.setOutline (0);
    tabs.setColour (juce::TabbedComponent::outlineColourId, juce::Colours::white);
    tabs.addTab (TRANS ("Common"), tabColour, new Q2060GlobalCommonEditComponent (&targets[0]), true);
    tabs.addTab (TRANS ("X-Y Pad"), tabColour, new Q2060GlobalXYPadEditComponent (&targets[1]), true);
    tabs.addTab (TRANS ("Touch Scale"), tabColour, new Q2060GlobalTouchScaleEditComponent (&targets[2]), true);
    tabs.addTab (TRANS ("User Scale"), tabColour, new Q2060UserScaleEditComponent (&targets[3]), true);
    tabs.setCurrentTabIndex (0, false);
    tabs.setBounds (20, 20, 550, 300);
    addAndMakeVisible (tabs);

    receiveButton.onClick = [] { runService (&GlobalEditServices::receiveGlobalData); };
    writeButton.onClick = [] { runService (&GlobalEditServices::writeGlobalData); };
    openButton.onClick = [] { runService (&GlobalEditServices::openGlobalData); };
    saveButton.onClick = [] { runService (&GlobalEditServices::saveGlobalData); };
    closeButton.onClick = [this] { ::postMessage (new Message4Param (MessageType::closeGlobalEditor), this); };

    int x[] { 74, 162, 266, 354, 441 };
    int i = 0;
    for (auto* button : { &receiveButton, &writeButton, &openButton, &saveButton, &closeButton })
    {
        button->setButtonText (button->getName());
        button->setLookAndFeel (&buttonLookAndFeel);
        button->setBounds (x[i++], 350, 80, 24);
        addAndMakeVisible (button);
    }

    setSize (600, 400);
}

Q2060GlobalEditComponent::~Q2060GlobalEditComponent()
{
    for (auto* button : { &receiveButton, &writeButton, &openButton, &saveButton, &closeButton })
        button->setLookAndFeel (nullptr);
    tabs.clearTabs(); // the pages point at the targets
}

void Q2060GlobalEditComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff646464));
    g.setColour (juce::Colour (0xff2d2d2d));
    g.drawRect (getLocalBounds(), 1);
}
