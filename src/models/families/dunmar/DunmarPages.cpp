/*
 * Builds the parts the Dunmar pages share. These are the Keyboard page's layout with the family's
 * parameter ids, and the arpeggiator's tempo and swing sliders, which convert between stored bytes
 * and shown values. The wireless page's constructor adds its rows, loads the targets' values and
 * then sizes itself.
 */
#include "models/families/dunmar/DunmarPages.h"

namespace dunmar
{
    namespace
    {
        // The tempo's two bytes hold tenths of a BPM.
        constexpr double tenthsPerBpm = 10.0;

        constexpr int labelX = 16, labelWidth = 160;

        // Places a label in the fixed column at x 16, 160 wide, at the control's y and height: a
        // control at (200, 40, 120, 24) gets a label at (16, 40, 160, 24).
        juce::Rectangle<int> labelBeside (juce::Rectangle<int> control) { return { labelX, control.getY(), labelWidth, control.getHeight() }; }
    }

    KeyboardEditPage::Layout keyboardPageLayout (juce::StringArray curveNames)
    {
        KeyboardEditPage::Layout layout;
        layout.transposeId = transpose;
        layout.velocityCurveId = velocityCurve;
        layout.constVelocityId = constVelocity;
        layout.curveNames = std::move (curveNames);
        layout.constCurve = velocityCurveConst;
        return layout;
    }
} // namespace dunmar

using namespace dunmar;

ParameterSlider& DunmarArpeggiatorRowsPage::addTempoSlider (const juce::String& label, juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds)
{
    // The range and step are in BPM while the stored value is in tenths: 120.5 BPM is 1205 tenths,
    // and the limits 200 and 3000 become 20.0 and 300.0.
    return addTwoByteSlider ("BPM", { tempoTenthsMinimum / tenthsPerBpm, tempoTenthsMaximum / tenthsPerBpm }, 1.0 / tenthsPerBpm,
                             { tempoLow, tempoHigh, tenthsPerBpm, true }, label, labelBounds, bounds);
}

ParameterSlider& DunmarArpeggiatorRowsPage::addSwingSlider (const juce::String& label, juce::Rectangle<int> labelBounds, juce::Rectangle<int> bounds)
{
    // When the targets differ on the swing byte, the slider gets no value. A stored 70 shows as 70
    // * 2 - 128 = 12, and 12 is written back as 12 / 2 + 64 = 70.
    const auto shown = [this]() -> std::optional<double> {
        if (! isParameterSame (swing))
            return std::nullopt;
        return swingShown (getParameter (swing));
    };
    return addConvertedSlider (
        "Swing", { swingMinimum, swingMaximum }, 2.0, swing, shown,
        [this] (double value) { setParameter (swing, swingStored ((int) value)); }, label, labelBounds, bounds);
}

DunmarWirelessEditPage::DunmarWirelessEditPage (const juce::Array<ParameterInformation*>& targetsToEdit, const Layout& layout)
    : LabelledRowsEditPage (targetsToEdit, layout.labelStyle)
{
    // The items read the same in every language, so only the labels and
    // the note are looked up.
    const auto text = [&layout] (const char* english) { return layout.translated ? TRANS (english) : juce::String (english); };

    addComboBox ("AutoPowerOff", { "Disable", "Enable" }, autoPowerOff, text ("Auto Power Off"), labelBeside (layout.autoPowerOff),
                 layout.autoPowerOff);
    addComboBox ("BatteryType", { "Alkaline", "Ni-MH" }, batteryType, text ("Battery Type"), labelBeside (layout.batteryType),
                 layout.batteryType);

    auto& name = addNameBytesEditor (layout.nameEditorName, firstNameCharacter, deviceNameLength, text ("Device Name"),
                                     labelBeside (layout.name), layout.name);
    name.setScrollbarsShown (false);

    if (layout.note != nullptr)
    {
        // A copy, so that only the note takes the note colour.
        auto noteStyle = layout.labelStyle;
        noteStyle.colour = layout.noteColour;
        addLabel (text (layout.note), layout.noteBounds, noteStyle);
    }

    // Loaded only after every control is added, so that each one shows the targets' values. The
    // caret then goes to the start of the loaded name.
    load();
    name.setCaretPosition (0);
    setSize (layout.width, layout.height);
}
