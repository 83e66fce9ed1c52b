#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2120 as numbers: its controller types (eight channel strips of a
    knob, a slider and four track buttons, twelve transport buttons and a
    jog wheel; two groups of global settings), where each lies in the
    images, the parameter ids of each, the values its rules test, the
    parameter types the panel boxes show, and where each box sits on the
    panel picture. Plain constants, shared by the model's tables,
    accessors, pages and operators and by the drawing of its panel picture.
*/
namespace q2120
{
    enum ControllerType {
        common = 0, ///< the scene name and the LED mode, bytes 0-12
        knob = 1,
        slider = 2,
        soloButton = 3,
        muteButton = 4,
        recButton = 5,
        selectButton = 6,
        transport = 7,
        jogWheel = 8
    };

    inline constexpr int numControllerTypes = 9;
    inline constexpr int numStrips = 8;
    inline constexpr int numTransportButtons = 12;

    /** Every strip control and transport button is eight bytes. */
    inline constexpr int controllerStride = 8;
    inline constexpr int knobBase = 16, sliderBase = 80;
    inline constexpr int soloBase = 144, muteBase = 208, recBase = 272, selectBase = 336;
    inline constexpr int transportBase = 400;
    inline constexpr int jogWheelBase = 512, jogWheelStride = 16;

    /** The Common controller: the name's twelve characters, then the LED mode. */
    inline constexpr int nameLength = 12;
    inline constexpr int ledMode = 12;
    inline constexpr int numCommonParameters = 13;

    /** A knob's or slider's parameters. */
    enum KnobSliderParameter {
        knobSliderChannel = 0,
        enable = 1, ///< 0 sends control changes, 1 sends nothing
        ccNumber = 2,
        leftValue = 3,
        rightValue = 4
    };

    inline constexpr int numKnobSliderParameters = 5;
    inline constexpr int knobSliderDisabled = 1;

    /** A track or transport button's parameters. */
    enum ButtonParameter {
        buttonChannel = 0,
        assignType = 1,
        number = 2, ///< the note or control change number
        offValue = 3,
        onValue = 4,
        behaviour = 5 ///< 0 momentary, 1 toggle
    };

    inline constexpr int numButtonParameters = 6;
    inline constexpr int assignControlChange = 0;
    inline constexpr int assignNote = 1;
    inline constexpr int noAssign = 2;

    /** The jog wheel's parameters. */
    enum JogWheelParameter {
        jogWheelChannel = 0,
        valueType = 1,
        acceleration = 2, ///< stored 0-2 though its row says 0..1
        signMagnitudeCc = 3,
        clockwiseCc = 4,
        counterClockwiseCc = 5,
        continuousCc = 6,
        continuousMinimum = 7,
        continuousMaximum = 8
    };

    inline constexpr int numJogWheelParameters = 9;

    /** The channel value that stands for the global channel. */
    inline constexpr int globalChannel = 16;

    enum EditType {
        noPage = 0,
        commonPage = 1,
        knobPage = 2,
        sliderPage = 3,
        trackPage = 4,
        transportPage = 5,
        jogDialPage = 6
    };

    /** What the boxes show, items of "ParameterTypes". */
    enum ParameterType {
        showMidiChannel = 0,
        showAssignType = 1,
        showButtonBehaviour = 2,
        showNumber = 3,
        showOffValue = 4,
        showOnValue = 5
    };

    inline constexpr int numParameterTypes = 6;
    inline constexpr int defaultParameterType = showNumber;

    //==============================================================================
    // The global data: group 0 (common settings, absolute offsets) and group
    // 3 (power management, from byte 64); groups 1, 2 and 4 have no rows.
    enum GlobalGroup {
        globalCommon = 0,
        globalPowerManagement = 3
    };

    inline constexpr int numGlobalGroups = 5;

    enum GlobalCommonParameter {
        globalMidiChannel = 0, ///< 0-15
        controllerMode = 1, ///< 0-6: Assignable, then the six DAWs
        firstDeviceNameCharacter = 2, ///< the 26 name bytes are parameters 2-27
        byte80First = 28, ///< no control; shares byte 80 with byte80Second
        batteryType = 29,
        sceneButtonScrub = 30,
        byte79 = 31, ///< no control
        byte80Second = 32 ///< no control
    };

    inline constexpr int numGlobalCommonParameters = 33;
    inline constexpr int numControllerModes = 7;

    enum PowerManagementParameter {
        usbAutoPowerOff = 0, ///< no control
        usbAutoLedOff = 1,
        usbLedBrightness = 2,
        usbLedIllumination = 3,
        batteryAutoPowerSave = 4,
        batteryAutoLedOff = 5,
        batteryLedBrightness = 6,
        batteryLedIllumination = 7
    };

    inline constexpr int numPowerManagementParameters = 8;
    inline constexpr int powerManagementBase = 64, powerManagementStride = 16;

    /** The global window's pages: the edit types of their targets. */
    inline constexpr int globalCommonPage = 1;
    inline constexpr int globalPowerManagementPage = 4;

    //==============================================================================
    // The panel picture and its boxes, in the GUI controller's order: the
    // Common box, knobs 1-8, sliders 1-8, the Mute, Solo, Rec and Select
    // buttons 1-8 (in that order, top row first), transport buttons 1-12
    // and the jog wheel.
    inline constexpr int panelWidth = 550;
    inline constexpr int panelHeight = 329;
    inline constexpr int numBoxes = 62;

    constexpr int stripBoxX (int strip) noexcept { return 164 + 45 * strip; }
    inline constexpr int knobBoxY = 170, sliderBoxY = 265;
    inline constexpr int firstTrackRowY = 35, trackRowSpacing = 30;

    /** The four rows of track buttons, top first. */
    inline constexpr std::array<int, 4> trackRows { muteButton, soloButton, recButton, selectButton };

    inline constexpr std::array<std::array<int, 2>, numTransportButtons> transportBoxPositions { {
        { 85, 185 }, // Play
        { 50, 185 }, // Stop
        { 120, 185 }, // Rec
        { 15, 130 }, // Rewind
        { 50, 130 }, // Forward
        { 15, 85 }, // Cycle
        { 15, 185 }, // Return to Zero
        { 50, 85 }, // Marker Set
        { 85, 85 }, // Marker Rew
        { 120, 85 }, // Marker FF
        { 85, 130 }, // Track Rew
        { 120, 130 }, // Track FF
    } };

    inline constexpr int commonBoxX = 15, commonBoxY = 35;
    inline constexpr int jogWheelBoxX = 68, jogWheelBoxY = 237;

    constexpr std::array<PanelBox, numBoxes> makePanelBoxes() noexcept
    {
        std::array<PanelBox, numBoxes> boxes {};
        size_t n = 0;
        boxes[n++] = { commonPage, common, 0, commonBoxX, commonBoxY };

        for (int i = 0; i < numStrips; ++i)
            boxes[n++] = { knobPage, knob, i, stripBoxX (i), knobBoxY };
        for (int i = 0; i < numStrips; ++i)
            boxes[n++] = { sliderPage, slider, i, stripBoxX (i), sliderBoxY };

        for (size_t row = 0; row < trackRows.size(); ++row)
            for (int i = 0; i < numStrips; ++i)
                boxes[n++] = { trackPage, trackRows[row], i, stripBoxX (i), firstTrackRowY + trackRowSpacing * (int) row };

        for (int b = 0; b < numTransportButtons; ++b)
            boxes[n++] = { transportPage, transport, b, transportBoxPositions[(size_t) b][0], transportBoxPositions[(size_t) b][1] };

        boxes[n++] = { jogDialPage, jogWheel, 0, jogWheelBoxX, jogWheelBoxY };
        return boxes;
    }

    inline constexpr std::array<PanelBox, numBoxes> panelBoxes = makePanelBoxes();
} // namespace q2120
