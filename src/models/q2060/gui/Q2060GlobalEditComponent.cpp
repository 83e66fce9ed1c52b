/*
 * Builds the Q2060's global window: four tab pages derived from Q2060GlobalPage, which adds a
 * translated title and fixes the page size. Each page's constructor adds combo boxes and sliders
 * bound to global parameter ids and attaches enable rules that read other parameters of the same
 * page. Each constructor ends with refresh, so values and enable states are current from the
 * start. The user-scale page overrides refresh to rebuild a read-only line of note names from its
 * sliders. The window hands each tab a name, a page/controller triple and a makePage factory.
 */
#include "models/q2060/gui/Q2060GlobalEditComponent.h"

#include "models/q2060/Q2060Layout.h"

namespace
{
    using namespace q2060;

    // Arial is used only for the X-Y pad's channel label. Titles are 18 px, bold and left-aligned.
    const RowLabelStyle arialLabel { .typefaceName = "Arial" };
    const RowLabelStyle titleStyle { .height = 18.0f, .justification = juce::Justification::centredLeft, .bold = true, .typefaceName = "Arial" };

    juce::StringArray channelsWithGlobal()
    {
        auto items = midiChannelItems();
        items.add (TRANS ("Global"));
        return items;
    }

    // Every widget is a 90 x 24 box at the given position.
    constexpr int widgetWidth = 90, widgetHeight = 24;

    juce::Rectangle<int> widgetAt (int x, int y) { return { x, y, widgetWidth, widgetHeight }; }

    // Gives each tab a plain function pointer that creates its own page type.
    template <typename Page>
    std::unique_ptr<juce::Component> makePage (ParameterInformation* target)
    {
        return std::make_unique<Page> (target);
    }
}

//==============================================================================
Q2060GlobalPage::Q2060GlobalPage (ParameterInformation* targetToEdit, const juce::String& title, int titleWidth)
    : LabelledGlobalRowsPage (targetToEdit)
{
    // The title is translated from the string passed in, so each subclass only supplies the
    // English text.
    addLabel (TRANS (title), { 10, 10, titleWidth, 24 }, titleStyle);
    setSize (480, 250);
}

//==============================================================================
Q2060GlobalCommonEditComponent::Q2060GlobalCommonEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "Common", 136)
{
    // All label boxes on this page are 136 wide at x 10, with the widgets at x 170.
    const auto label = [] (int y) { return juce::Rectangle<int> (10, y, 136, 24); };

    addComboBox ("MidiChannel", midiChannelItems(), globalMidiChannel, TRANS ("Global MIDI Channel"), label (50), widgetAt (170, 50));
    addComboBox ("VelocityCurve", translatedItems ({ "Light", "Normal", "Heavy", "Const" }), velocityCurve, TRANS ("Velocity Curve"), label (90),
                 widgetAt (170, 90));
    auto& constant = addSlider ("ConstVelocityValue", 1, 127, constVelocity, TRANS ("Const Velocity Value"), label (130),
                                widgetAt (170, 130), 45);
    // The constant velocity is editable only while the curve parameter holds the Const value.
    setEnableRule (constant, [this] { return getParameter (velocityCurve) == velocityCurveConst; });

    // The tempo is BPM x 10 in two bytes, the high byte written first.
    tempo = &addTwoByteSlider ("BPM", { 20.0, 300.0 }, 0.1, { tempoLow, tempoHigh, 10.0, true }, TRANS ("BPM"), label (170),
                               widgetAt (170, 170), 45);
    addComboBox ("MidiClock", translatedItems ({ "Auto", "Internal", "External" }), midiClock, TRANS ("MIDI Clock"), label (210),
                 widgetAt (170, 210));

    refresh();
}

//==============================================================================
Q2060GlobalXYPadEditComponent::Q2060GlobalXYPadEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "X-Y Pad", 106)
{
    // Two columns: labels at x 10 and x 265, with widgets at x 170 and x 410.
    const auto label = [] (int x, int y) { return juce::Rectangle<int> (x, y, 126, 24); };
    const auto assignTypes = translatedItems ({ "No Assign", "CC", "Pitch Bend" });
    const auto polarities = translatedItems ({ "Normal", "Reverse" });

    auto& channel = addComboBox ("MidiChannel", channelsWithGlobal(), xyMidiChannel, TRANS ("MIDI Channel"), label (10, 50), widgetAt (170, 50));
    setLabelStyle (channel, arialLabel);

    addComboBox ("X AssignType", assignTypes, xAssignType, TRANS ("X Assign Type"), label (10, 90), widgetAt (170, 90));
    auto& xCc = addSlider ("X CcNumber", 0, 127, xCcNumber, TRANS ("X CC Number"), label (10, 120), widgetAt (170, 120));
    auto& xPolarityBox = addComboBox ("AssignType", polarities, xPolarity, TRANS ("X Polarity "), label (10, 150), widgetAt (170, 150));

    addComboBox ("AssignType", assignTypes, yAssignType, TRANS ("Y Assign Type"), label (265, 90), widgetAt (410, 90));
    auto& yCc = addSlider ("Y CcNumber", 0, 127, yCcNumber, TRANS ("Y CC Number"), label (265, 120), widgetAt (410, 120));
    auto& yPolarityBox = addComboBox ("AssignType", polarities, yPolarity, TRANS ("Y Polarity "), label (265, 150), widgetAt (410, 150));

    addComboBox ("AssignType", translatedItems ({ "Disable", "Enable" }), touchEnable, TRANS ("Touch Enable"), label (10, 200), widgetAt (170, 200));
    auto& touchCc = addSlider ("CcNumber", 0, 127, touchCcNumber, TRANS ("CC Number"), label (10, 230), widgetAt (170, 230));
    auto& onValue = addSlider ("OnValue", 0, 127, touchOnValue, TRANS ("On Value"), label (265, 200), widgetAt (410, 200));
    auto& offValue = addSlider ("OffValue", 0, 127, touchOffValue, TRANS ("Off Value"), label (265, 230), widgetAt (410, 230));

    // An axis's CC number counts while it sends control changes, its
    // polarity while it is assigned at all.
    const auto axis = [this] (juce::Component& cc, juce::Component& polarity, int assignId) {
        // assignId is captured by value, so each rule keeps reading its own axis after the
        // constructor has returned.
        setEnableRule (cc, [this, assignId] {
            const int assign = getParameter (assignId);
            return assign != noAssign && assign != axisPitchBend;
        });
        setEnableRule (polarity, [this, assignId] { return getParameter (assignId) != noAssign; });
    };
    // The same pair of rules is applied to X and then to Y.
    axis (xCc, xPolarityBox, xAssignType);
    axis (yCc, yPolarityBox, yAssignType);

    // The touch CC number, on value and off value are editable whenever touch is enabled with any
    // nonzero value.
    for (auto* touchControl : { &touchCc, &onValue, &offValue })
        setEnableRule (*touchControl, [this] { return getParameter (touchEnable) != 0; });

    refresh();
}

//==============================================================================
Q2060GlobalTouchScaleEditComponent::Q2060GlobalTouchScaleEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "Touch Scale", 208)
{
    const auto label = [] (int y) { return juce::Rectangle<int> (10, y, 126, 24); };

    addComboBox ("MidiChannel", channelsWithGlobal(), touchScaleMidiChannel, TRANS ("MIDI Channel"), label (50), widgetAt (170, 50));
    addSlider ("NoteOnVelocity", 1, 127, noteOnVelocity, TRANS ("Note On Velocity"), label (80), widgetAt (170, 80), 60);
    addComboBox ("AssignType", translatedItems ({ "Disable", "Enable" }), yCcEnable, TRANS ("Y-axis CC Enable"), label (120), widgetAt (170, 120));
    auto& ccNumber = addSlider ("Y CcNumber", 0, 127, touchYCcNumber, TRANS ("Y-axis CC Number"), label (150), widgetAt (170, 150), 60);
    auto& polarity = addComboBox ("Y Polarity", translatedItems ({ "Normal", "Reverse" }), touchYPolarity, TRANS ("Y-axis Polarity"), label (180),
                                  widgetAt (170, 180));
    // These items are not translated. Item 0 is 1/48 and item 10 is 1/2, in the order listed.
    addComboBox ("Speed", { "1/48", "1/32", "1/16", "1/12", "1/8", "1/6", "3/16", "1/4", "1/3", "3/8", "1/2" }, gateSpeed,
                 TRANS ("Gate Speed"), label (220), widgetAt (170, 220));

    // The CC number needs the value to be exactly 1, while the polarity accepts any nonzero value.
    setEnableRule (ccNumber, [this] { return getParameter (yCcEnable) == 1; });
    setEnableRule (polarity, [this] { return getParameter (yCcEnable) != 0; });

    refresh();
}

//==============================================================================
Q2060UserScaleEditComponent::Q2060UserScaleEditComponent (ParameterInformation* targetToEdit)
    : Q2060GlobalPage (targetToEdit, "User Scale", 208)
{
    // The length slider goes from 1 to 12. Its pointer is kept so that refresh can read how many
    // steps to name.
    length = &addSlider ("Length", 1, 12, scaleLength, TRANS ("Length"), { 20, 40, 96, 24 }, widgetAt (140, 40), 60);

    // The steps are laid out in two columns of six. For example, k = 7 is column 1, row 1: label
    // at (290, 100) and widget at x 410.
    for (int k = 0; k < numScaleNotes; ++k)
    {
        const int column = k / 6, row = k % 6;
        const auto name = "Note Offset" + juce::String (k + 1);

        auto slider = std::make_unique<Q2060NoteCcSlider> (name);
        slider->setOffsetMode (true);
        // The pointer is kept before the move so that refresh can read the slider's value.
        offsets[(size_t) k] = slider.get();
        auto& added = addSlider (std::move (slider), 0, 12, firstScaleNote + k, TRANS ("Note Offset") + juce::String (k + 1), { 20 + 270 * column, 75 + 25 * row, 96, 24 },
                                 widgetAt (140 + 270 * column, 75 + 25 * row), 60);

        // The steps past the stored length mean nothing (all count when it
        // is above 12, none when it is 0 or less).
        setEnableRule (added, [this, k] { return k + 1 <= getParameter (scaleLength); });
    }

    addLabel (TRANS ("Scale  in C"), { 20, 240, 96, 20 }, {});
    // A single-line, read-only box with no caret or scrollbars, showing the note names that
    // refresh writes.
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
    // load runs first, so the slider values read below are the stored ones.
    load();

    // There are thirteen names, with C repeated at index 12, so an offset of a full octave names C
    // again. jlimit clamps any offset into 0-12. For example, length 3 with offsets 0, 4 and 7
    // gives "C  E  G  ".
    static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    juce::String text;
    for (int i = 0; i < (int) length->getValue(); ++i)
        text << names[juce::jlimit (0, 12, (int) offsets[(size_t) i]->getValue())] << "  ";
    scaleText.setText (text, juce::dontSendNotification);
}

//==============================================================================
Q2060GlobalEditComponent::Q2060GlobalEditComponent()
    : TabbedGlobalEditComponent ({
        { TRANS ("Common"), { commonPage, globalCommon, 0 }, &makePage<Q2060GlobalCommonEditComponent> },
        { TRANS ("X-Y Pad"), { xyPadPage, globalXyPad, 0 }, &makePage<Q2060GlobalXYPadEditComponent> },
        { TRANS ("Touch Scale"), { touchScalePage, globalTouchScale, 0 }, &makePage<Q2060GlobalTouchScaleEditComponent> },
        { TRANS ("User Scale"), { userScalePage, globalUserScale, 0 }, &makePage<Q2060UserScaleEditComponent> },
    })
{
}
