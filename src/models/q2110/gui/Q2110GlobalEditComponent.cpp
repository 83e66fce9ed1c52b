/*
 * Builds the Q2110's global window: three settings pages that declare their rows in their
 * constructors and then load them from the target, a power page laid out from the Q2110's
 * parameter ids, and a calibration page that mirrors the Q2110CalibStateController singleton. The
 * calibration page reads the controller's state, failure and awaiting-answer flag in updateTexts.
 * updateTexts runs at construction, after each Next click, on calibrationChanged messages and when
 * the settling timer fires. Next and Cancel call into the controller, and the destructor tells it
 * the page is gone. The window itself lists the four tabs and ties its buttons to whether a
 * calibration runs.
 */
#include "models/q2110/gui/Q2110GlobalEditComponent.h"

#include "core/resources/CVWBResource.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "models/q2110/Q2110CalibStateController.h"
#include "models/q2110/Q2110Layout.h"
#include "models/shared/SwitchedRowsEditPage.h"

namespace
{
    using namespace q2110;
    using Bounds = juce::Rectangle<int>;
    using Calibration = Q2110CalibStateController;

    // The label style shared by every page. styled copies it and changes only the height and
    // justification, so globalLabels itself is never altered.
    const RowLabelStyle globalLabels { .regularTypefaceStyle = true };

    RowLabelStyle styled (float height, juce::Justification justification)
    {
        auto style = globalLabels;
        style.height = height;
        style.justification = justification;
        return style;
    }

    // Used for the section headings of the Controller page.
    const auto globalHeading = styled (15.0f, juce::Justification::centredLeft);

    // The curves appear in the combo in this order. The enable rules further down compare the
    // stored curve with velocityCurveConst.
    const juce::StringArray velocityCurves { "Light", "Mid-Light", "Normal", "Mid-Heavy", "Heavy", "Const" };

    // The tab table below stores one such factory for each tab, and each factory builds its page
    // type for the target it is given.
    template <typename Page>
    std::unique_ptr<juce::Component> makePage (ParameterInformation* target)
    {
        return std::make_unique<Page> (target);
    }

    // Gives an empty image when there is no image manager. paint skips invalid images, so a
    // missing resource just leaves that area black.
    juce::Image imageNamed (const char* name)
    {
        auto* images = ImageResourceManager::peek();
        return images != nullptr ? images->getImage (name) : juce::Image();
    }

    // Gives an empty string when no resources are loaded, so the calibration texts stay blank
    // rather than being looked up.
    juce::String localised (const char* key)
    {
        return CVWBResource::peek() != nullptr ? getLocalizedString (key) : juce::String();
    }

    // The framework's double-click timeout as a chrono duration. updateTexts waits this long after
    // a new prompt appears.
    std::chrono::milliseconds doubleClickTime() { return std::chrono::milliseconds (juce::MouseEvent::getDoubleClickTimeout()); }
}

//==============================================================================
Q2110GlobalCommonEditComponent::Q2110GlobalCommonEditComponent (ParameterInformation* targetToEdit)
    : StudioGlobalPage (targetToEdit, globalLabels, true)
{
    // Rows need not be added in on-screen order: the clock source at y 155 is added before the
    // channel at y 35.
    addComboBox ("ClockSource", { "Auto", "Internal", "External-USB" }, clockSource, "MIDI Clock Source", { 15, 155, 150, 24 },
                 { 184, 155, 128, 24 });
    addDeviceNameRow ({ 15, 95, 150, 24 }, { 184, 95, 150, 24 });
    addComboBox ("MIDIChannel", midiChannelItems(), globalMidiChannel, "Global MIDI Channel", { 15, 35, 150, 24 }, { 184, 35, 128, 24 });
    addComboBox ("BatteryType", { "Alkaline", "Ni-MH" }, batteryType, "Battery Type", { 15, 215, 150, 24 }, { 184, 215, 128, 24 });

    // Tenths of a BPM, low byte first.
    tempo = &addTwoByteSlider ("PadConstVelocityValue", { tempoMinimum, tempoMaximum }, 0.1, { tempoLow, tempoHigh, tenthsPerBpm }, "BPM",
                               { 333, 155, 72, 24 }, { 420, 155, 100, 24 });

    // Called once every row exists, to load all of them from the target's data.
    showFirstData();
}

//==============================================================================
Q2110GlobalControllerEditComponent::Q2110GlobalControllerEditComponent (ParameterInformation* targetToEdit)
    : StudioGlobalPage (targetToEdit, globalLabels, true)
{
    // The text-box width passed to each slider on this page.
    constexpr int textBox = 45;
    const auto right = juce::Justification::centredRight;

    // The keyboard and pad rows share their label texts; only the headings Keyboard and Trigger
    // Pad tell the two groups apart.
    auto& keyCurve = addComboBox ("KeyVelocityCurve", velocityCurves, keyVelocityCurve, "Velocity Curve", { 0, 36, 150, 24 }, { 164, 36, 88, 24 });
    auto& padCurve = addComboBox ("PadVelocityCurve", velocityCurves, padVelocityCurve, "Velocity Curve", { 0, 156, 150, 24 }, { 164, 156, 88, 24 });
    auto& keyConst = addSlider ("KeyConstVelocityValue", 1, 127, keyConstVelocity, "Velocity Const Value", { 0, 76, 150, 24 },
                                { 164, 76, 88, 24 }, textBox);
    auto& padConst = addSlider ("PadConstVelocityValue", 1, 127, padConstVelocity, "Velocity Const Value", { 0, 196, 150, 24 },
                                { 164, 196, 88, 24 }, textBox);
    auto& noteOn = addSlider ("NoteOnVelocity", 1, 127, noteOnVelocity, "Note On Velocity", { 270, 36, 150, 24 }, { 434, 36, 88, 24 }, textBox);
    auto& sensitivity = addOffsetSlider ("padSensitivity", 1, 3, 1, padSensitivity, "Sensitivity", { 0, 236, 150, 24 }, { 164, 236, 88, 24 },
                                         textBox);
    auto& speed = addComboBox ("TouchPad Return Speed", { "Immediate", "Fast", "Normal", "Slow" }, returnSpeed, "Return Speed",
                               { 270, 122, 150, 24 }, { 434, 122, 88, 24 });

    // The octave offsets are kept in the common group.
    const auto octave = [this, textBox] (const char* name, int id, const char* label, Bounds labelBounds, Bounds bounds) -> ParameterSlider& {
        // These sliders read and write the common group, item id, instead of this page's own
        // group, so they edit different data from the rest of the page. The range is -2 to 2 in
        // steps of 1, and the shown value is cast to int before writing, so 1.0 is written as 1.
        return addConvertedSlider (
            name, { -2.0, 2.0 }, 1.0, -1, [this, id]() -> std::optional<double> { return getParameterOf (globalCommon, 0, id); },
            [this, id] (double shown) { setParameterOf (globalCommon, 0, id, (int) shown); }, label, labelBounds, bounds, textBox);
    };
    auto& chordOctave = octave ("Chord Pad Octave Offset", chordPadOctave, "Chord Pad", { 270, 197, 150, 24 }, { 434, 195, 88, 24 });
    auto& easyOctave = octave ("Easy Scale Octave Offset", easyScaleOctave, "Easy Scale", { 270, 233, 150, 24 }, { 434, 232, 88, 24 });

    // All eight controls get 14-point labels aligned to the right, next to their controls.
    for (auto* control : std::initializer_list<juce::Component*> { &keyCurve, &padCurve, &keyConst, &noteOn, &sensitivity, &speed, &chordOctave,
                                                                   &easyOctave })
        setLabelStyle (*control, styled (14.0f, right));

    // Each rule reads the curve's current value, so the constant slider follows its curve combo.
    setEnableRule (keyConst, [this] { return getParameter (keyVelocityCurve) == velocityCurveConst; });
    setEnableRule (padConst, [this] { return getParameter (padVelocityCurve) == velocityCurveConst; });

    addLabel ("Keyboard", { 9, 6, 90, 24 }, globalHeading);
    addLabel ("Trigger Pad", { 9, 126, 90, 24 }, globalHeading);
    addLabel ("Touch Scale", { 279, 6, 90, 24 }, globalHeading);
    addLabel ("Touch Pad Pitch/Mod", { 279, 92, 250, 24 }, globalHeading);
    addLabel ("Chord Octave Offset", { 279, 170, 250, 24 }, globalHeading);

    showFirstData();
}

//==============================================================================
namespace
{
    // Maps the Q2110's parameter ids into the shared power page's layout. The battery auto power
    // off row gets its own label, and labels are translated.
    studio::PowerManagementLayout powerLayout()
    {
        studio::PowerManagementLayout layout;
        layout.usbAutoLedOff = usbAutoLedOff;
        layout.usbLedBrightness = usbLedBrightness;
        layout.usbLedIllumination = usbLedIllumination;
        layout.usbLedEcoMode = usbLedEcoMode;
        layout.batteryAutoPowerOff = batteryAutoPowerOff;
        layout.batteryAutoLedOff = batteryAutoLedOff;
        layout.batteryLedBrightness = batteryLedBrightness;
        layout.batteryLedIllumination = batteryLedIllumination;
        layout.batteryLedEcoMode = batteryLedEcoMode;
        layout.batteryAutoPowerOffLabel = "Auto Power Off";
        layout.labelStyle = globalLabels;
        layout.translated = true;
        return layout;
    }
}

// The shared page builds every row from the layout, so this constructor has nothing more to do.
Q2110GlobalPowerManagementEditComponent::Q2110GlobalPowerManagementEditComponent (ParameterInformation* targetToEdit)
    : StudioPowerManagementPage (targetToEdit, powerLayout())
{
}

//==============================================================================
Q2110GlobalCalibrationEditComponent::Q2110GlobalCalibrationEditComponent (ParameterInformation* targetToEdit)
    : GlobalParameterEditComponent (targetToEdit)
{
    // The destructor removes the overlay look and feel from both buttons again. buttonLookAndFeel
    // is declared before the buttons, so it is still alive when they are destroyed.
    for (auto* button : { &startNext, &cancel })
    {
        button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        button->setLookAndFeel (&buttonLookAndFeel);
        addAndMakeVisible (*button);
    }
    startNext.setButtonText (TRANS ("Next"));
    cancel.setButtonText (TRANS ("Cancel"));

    for (auto* label : { &title, &line1, &line2 })
    {
        // Only the title is bold; the two lines use the regular style.
        label->setFont (juce::Font (15.0f).withTypefaceStyle (label == &title ? "Bold" : "Regular"));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        // Placeholder text only: the title is replaced just below, and the two lines are replaced
        // by updateTexts at the end of the constructor.
        label->setText (TRANS ("Touch Pad Calibration"), juce::dontSendNotification);
        addAndMakeVisible (*label);
    }
    title.setText (localised ("Q2110_Calib_Title"), juce::dontSendNotification);

    // The images are loaded once here; one that fails to load is simply not drawn.
    panel = imageNamed ("q2110CalibrationPanel");
    topLeft = imageNamed ("q2110CalibrationPointTopLeft");
    bottomRight = imageNamed ("q2110CalibrationPointBottomRight");

    // A device answers a step within milliseconds: the second click of a
    // double click may come after the next prompt has shown, and must not
    // answer it. The count goes by the clicks' own times, so a program
    // that handles them late still knows them for one double click.
    // Shown at once: a second click that comes before the page hears of the
    // change finds Next disabled while its step waits for the device (and
    // then while the next prompt settles, updateTexts).
    startNext.addMouseListener (&nextClicks, false);
    // The count is 1 for a single click, 0 for a key press and 2 or more for the second click of a
    // double click. Only the second case is ignored, and updateTexts runs even for an ignored
    // click.
    startNext.onClick = [this] {
        if (nextClicks.clicks < 2)
            Calibration::getInstance().startOrNextCalibration();
        updateTexts();
    };
    // Cancel refreshes nothing itself; the texts change when handleOtherMessage sees
    // calibrationChanged.
    cancel.onClick = [] { Calibration::getInstance().cancelCalibration(); };

    // For the tests that work the page by hand: both buttons share a name.
    startNext.setComponentID ("CalibrationNext");
    cancel.setComponentID ("CalibrationCancel");
    line1.setComponentID ("CalibrationLine1");
    line2.setComponentID ("CalibrationLine2");

    setSize (540, 300);
    // Runs while promptShown is still empty, so the first prompt is stored without a settling
    // wait.
    updateTexts();
}

Q2110GlobalCalibrationEditComponent::~Q2110GlobalCalibrationEditComponent()
{
    // A calibration left running would keep the device calibrating with no
    // page to go on with: losing the page cancels it.
    Calibration::getInstance().pageClosed();

    for (auto* button : { &startNext, &cancel })
        button->setLookAndFeel (nullptr);
}

void Q2110GlobalCalibrationEditComponent::resized()
{
    startNext.setBounds (432, 144, 80, 24);
    cancel.setBounds (432, 200, 80, 24);
    title.setBounds (8, 8, 528, 24);
    line1.setBounds (8, 40, 528, 24);
    line2.setBounds (8, 64, 528, 24);
}

bool Q2110GlobalCalibrationEditComponent::handleOtherMessage (const Message4Param& message)
{
    if (message.type == MessageType::calibrationChanged)
        updateTexts();
    // Returning false on every message, calibration messages included.
    return false;
}

void Q2110GlobalCalibrationEditComponent::updateTexts()
{
    // repaint only schedules a paint, so the marker drawn is the markerShown set at the end of
    // this method.
    repaint();

    struct Shown
    {
        const char* line1;
        const char* line2;
        const char* button;
        bool startNextEnabled, cancelEnabled;
        int marker;
    };

    // Maps each state to two text keys, the button text, whether each button is enabled and the
    // marker (0 top-left, 1 bottom-right, -1 none). Any state not listed gets the Desc5 texts with
    // both buttons enabled.
    const auto shownFor = [] (int state) -> Shown {
        switch (state)
        {
            case Calibration::idle: return { "Q2110_Calib_Desc1_1", "Q2110_Calib_Desc1_2", "Start", true, false, -1 };
            case Calibration::waitingForTopLeft: return { "Q2110_Calib_Desc2_1", "Q2110_Calib_Desc2_2", "Next", true, true, 0 };
            case Calibration::waitingForBottomRight: return { "Q2110_Calib_Desc3_1", "Q2110_Calib_Desc3_2", "Next", true, true, 1 };
            case Calibration::done: return { "Q2110_Calib_Desc4_1", "Q2110_Calib_Desc4_2", "Next", false, false, -1 };
            default: return { "Q2110_Calib_Desc5_1", "Q2110_Calib_Desc5_2", "Next", true, true, -1 };
        }
    };

    // Failure::none gives nullptr, so the state's own texts stay.
    const auto failureKey = [] (Calibration::Failure failure) -> const char* {
        switch (failure)
        {
            case Calibration::Failure::refused: return "Connection_Error_ReceiveNak";
            case Calibration::Failure::noAnswer: return "Connection_Error_Timeout";
            case Calibration::Failure::deviceGone: return "Q2110_Calib_DeviceGone";
            case Calibration::Failure::none: break;
        }
        return nullptr;
    };

    const auto& calibration = Calibration::getInstance();
    auto shown = shownFor (calibration.getState());
    // A failure overrides the state: its message plus the cancel hint, Next disabled, Cancel
    // enabled and no marker. With no failure, waiting for the device's answer disables Next but
    // keeps the state's texts.
    if (const auto* failed = failureKey (calibration.getFailure()))
        shown = { failed, "Q2110_Calib_CancelToEnd", "Next", false, true, -1 };
    else if (calibration.isAwaitingAnswer())
        shown.startNextEnabled = false;

    // A new prompt waits a double click's time before Next takes a click:
    // a click so soon after it was meant for the prompt before. (The page's
    // first prompt has been there all along.)
    const auto now = Clock::now();
    // Example: going from idle to waitingForTopLeft changes the key from Q2110_Calib_Desc1_1 to
    // Q2110_Calib_Desc2_1, so promptShownAt becomes now. The key that replaces the empty startup
    // value leaves promptShownAt unset.
    if (promptShown != shown.line1)
    {
        if (promptShown.isNotEmpty())
            promptShownAt = now;
        promptShown = shown.line1;
    }
    if (promptShownAt.has_value())
    {
        // With a 400 ms timeout and 150 ms gone, 250 ms remain: Next stays disabled and the timer
        // is set. ceil keeps the timer from firing early, so 249.4 ms left gives 250 ms.
        if (const auto settling = *promptShownAt + doubleClickTime() - now; settling > Clock::duration::zero())
        {
            shown.startNextEnabled = false;
            startTimer ((int) std::chrono::ceil<std::chrono::milliseconds> (settling).count());
        }
    }

    // The lines are localised by key; the button text is set as it stands.
    line1.setText (localised (shown.line1), juce::dontSendNotification);
    line2.setText (localised (shown.line2), juce::dontSendNotification);
    startNext.setButtonText (shown.button);
    startNext.setEnabled (shown.startNextEnabled);
    cancel.setEnabled (shown.cancelEnabled);
    // paint reads markerShown to decide which corner marker to draw.
    markerShown = shown.marker;
}

void Q2110GlobalCalibrationEditComponent::timerCallback()
{
    // A one-shot timer: it is stopped here, and updateTexts starts it again if the prompt is still
    // settling.
    stopTimer();
    updateTexts();
}

void Q2110GlobalCalibrationEditComponent::paint (juce::Graphics& g)
{
    // The background comes first, then the panel, then at most one marker on top of the panel.
    g.fillAll (juce::Colours::black);

    const auto drawInto = [&g] (const juce::Image& image, Bounds area) {
        if (image.isValid())
            g.drawImage (image, area.toFloat(), juce::RectanglePlacement::stretchToFit);
    };

    drawInto (panel, { 152, 100, 236, 155 });
    if (markerShown == 0)
        drawInto (topLeft, { 216, 145, 108, 25 });
    else if (markerShown == 1)
        drawInto (bottomRight, { 210, 195, 108, 25 });
}

//==============================================================================
Q2110GlobalEditComponent::Q2110GlobalEditComponent()
    : TabbedGlobalEditComponent ({
        { "Common", { globalCommonPage, globalCommon, 0 }, &makePage<Q2110GlobalCommonEditComponent> },
        { "Controller", { globalControllerPage, globalController, 0 }, &makePage<Q2110GlobalControllerEditComponent> },
        { "Power Management", { globalPowerPage, globalPower, 0 }, &makePage<Q2110GlobalPowerManagementEditComponent> },
        { "Calibration", { globalCommonPage, globalCommon, 0 }, &makePage<Q2110GlobalCalibrationEditComponent>, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier },
    })
{
    // The window cannot be left, nor the data moved, in the middle of a calibration.
    const auto notCalibrating = [] { return ! Calibration::getInstance().isCalibrationRunning(); };
    // The rule is checked again on each calibrationChanged message. The next line sets the
    // starting state, because no such message may have arrived yet.
    enableButtonsOn (MessageType::calibrationChanged, notCalibrating);
    getButtons().setEnabled (notCalibrating());
}
