#pragma once

#include "gui/panel/PanelBox.h"

#include <array>
#include <optional>

/*
    The Q2070 as numbers: its controller types and the parameter ids of each,
    where each controller's bytes start, the control modes, the DAW functions
    of the transport buttons with their device codes, the edit pages, the
    parameter types the panel boxes show, and where each box sits on the
    panel picture. Plain constants, shared by the model's table, accessor,
    binding, pages and operators and by the drawing of its panel picture.
*/
namespace q2070
{
    enum ControllerType {
        common = 0, ///< bytes 0-2
        groupCommon = 1, ///< a channel group's MIDI channel
        knob = 2,
        slider = 3,
        soloButton = 4,
        muteButton = 5,
        recButton = 6,
        transportCommon = 7, ///< byte 251
        transport = 8, ///< six bytes per button from 252
        unused = 9 ///< one controller without parameters
    };

    inline constexpr int numControllerTypes = 10;
    inline constexpr int numGroups = 8;
    inline constexpr int numTransportButtons = 11;

    enum CommonParameter {
        midiChannel = 0,
        controlMode = 1,
        ledMode = 2
    };

    /** The group common's and the transport common's one parameter. */
    inline constexpr int channel = 0;

    /** Knobs and sliders. */
    enum KnobSliderParameter {
        enable = 0,
        ccNumber = 1,
        lowerValue = 2, ///< the knob's left value
        upperValue = 3 ///< the knob's right value
    };

    /** Solo, mute and rec buttons and the transport buttons. */
    enum ButtonParameter {
        assignType = 0,
        behaviour = 1,
        number = 2,
        offValue = 3,
        onValue = 4,
        dawFunction = 5 ///< transport buttons only
    };

    enum AssignType {
        noAssign = 0,
        controlChange = 1,
        note = 2
    };

    enum ControlMode {
        ccMode = 0,
        cubase = 1,
        digitalPerformer = 2,
        live = 3,
        proTools = 4,
        sonar = 5
    };

    inline constexpr int numControlModes = 6;

    //==============================================================================
    // Where a controller's bytes start.
    inline constexpr int groupBase = 3;
    inline constexpr int groupStride = 31;
    inline constexpr int transportChannelByte = 251;
    inline constexpr int transportBase = 252;
    inline constexpr int transportStride = 6;

    /** The knob's, slider's and buttons' fields inside a group. */
    inline constexpr int sliderField = 1;
    inline constexpr int knobField = 7;
    inline constexpr int soloField = 13;
    inline constexpr int muteField = 19;
    inline constexpr int recField = 25;

    //==============================================================================
    // The DAW functions. Transport buttons 0, 1, 3, 4 and 5 carry one, each
    // with a code byte at the end of the scene that tells the device the
    // function's code; the button's item byte holds the function's number.
    inline constexpr int numDawFunctions = 9;
    inline constexpr std::array<int, numDawFunctions> dawFunctionCodes { 0x7f, 0xff, 0x29, 0x2a, 0x2e, 0x2f, 0x30, 0x31, 0x32 };
    inline constexpr std::array<int, 5> dawButtons { 0, 1, 3, 4, 5 };
    inline constexpr int firstDawCodeByte = 318;

    /** The code byte of a transport button; nothing for a button without a DAW function. */
    constexpr std::optional<int> dawCodeByteOf (int button) noexcept
    {
        for (size_t i = 0; i < dawButtons.size(); ++i)
            if (dawButtons[i] == button)
                return firstDawCodeByte + (int) i;
        return std::nullopt;
    }

    /** The device code of a function; nothing for an item past the table. */
    constexpr std::optional<int> dawCodeOf (int item) noexcept
    {
        if (item < 0 || item >= numDawFunctions)
            return std::nullopt;
        return dawFunctionCodes[(size_t) item];
    }

    constexpr bool isDawMode (int mode) noexcept { return mode >= cubase && mode <= sonar; }

    //==============================================================================
    enum EditType {
        noPage = 0,
        commonPage = 1,
        groupCommonPage = 2,
        knobSliderPage = 3,
        buttonPage = 4,
        transportCommonPage = 5,
        transportPage = 6
    };

    /** What the boxes show. */
    enum ParameterType {
        showMidiChannel = 0,
        showAssignType = 1,
        showBehaviour = 2,
        showNumber = 3,
        showLowerValue = 4,
        showUpperValue = 5,
        showOffValue = 6,
        showOnValue = 7
    };

    inline constexpr int numParameterTypes = 8;
    inline constexpr int defaultParameterType = showNumber;

    //==============================================================================
    // The panel picture and its boxes, in the GUI controller's order.
    inline constexpr int panelWidth = 780;
    inline constexpr int panelHeight = 210;
    inline constexpr int numBoxes = 61;
    inline constexpr int groupSpacing = 65;

    /** The transport buttons' boxes, button 0 first. */
    inline constexpr std::array<std::array<int, 2>, numTransportButtons> transportBoxPositions { {
        { 30, 48 },
        { 67, 48 },
        { 0, 106 },
        { 102, 82 },
        { 140, 82 },
        { 178, 82 },
        { 30, 177 },
        { 67, 177 },
        { 104, 177 },
        { 141, 177 },
        { 178, 177 },
    } };

    constexpr std::array<PanelBox, numBoxes> makePanelBoxes() noexcept
    {
        std::array<PanelBox, numBoxes> boxes {};
        size_t n = 0;
        boxes[n++] = { commonPage, common, 0, 30, 0 };

        const auto addGroups = [&] (int editType, int type, int x, int y) {
            for (int g = 0; g < numGroups; ++g)
                boxes[n++] = { editType, type, g, x + groupSpacing * g, y };
        };
        addGroups (groupCommonPage, groupCommon, 254, 0);
        addGroups (knobSliderPage, knob, 254, 47);
        addGroups (knobSliderPage, slider, 254, 179);
        addGroups (buttonPage, soloButton, 230, 78);
        addGroups (buttonPage, muteButton, 230, 113);
        addGroups (buttonPage, recButton, 230, 148);

        boxes[n++] = { transportCommonPage, transportCommon, 0, 67, 0 };
        for (int b = 0; b < numTransportButtons; ++b)
            boxes[n++] = { transportPage, transport, b, transportBoxPositions[(size_t) b][0], transportBoxPositions[(size_t) b][1] };
        return boxes;
    }

    inline constexpr std::array<PanelBox, numBoxes> panelBoxes = makePanelBoxes();
} // namespace q2070
