#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2030 as numbers: its controller types and where they lie in the
    scene, the parameter ids of each type, the values its rules test, the
    edit pages, the parameter types the panel boxes show, and where each box
    sits on the panel picture. Plain constants, shared by the model's table,
    accessor, pages and operators and by the drawing of its panel picture.
*/
namespace q2030
{
    enum ControllerType {
        common = 0, ///< bytes 0-12: the scene name and MIDI channel
        groupCommon = 1, ///< the first byte of each group: its MIDI channel
        knob = 2, ///< group bytes 5-8
        slider = 3, ///< group bytes 1-4, before the knob's
        button1 = 4, ///< group bytes 9-15
        button2 = 5, ///< group bytes 16-22
        transportCommon = 6, ///< byte 224: the transport buttons' MIDI channel
        transport = 7 ///< six buttons of five bytes from 225
    };

    inline constexpr int numControllerTypes = 8;

    inline constexpr int sceneNameLength = 12;
    inline constexpr int numGroups = 9;
    inline constexpr int groupBase = 16;
    inline constexpr int groupStride = 23;
    inline constexpr int numTransportButtons = 6;
    inline constexpr int transportChannelByte = 224;
    inline constexpr int transportBase = 225;
    inline constexpr int transportStride = 5;

    /** Parameter ids of each controller type. */
    inline constexpr int sceneMidiChannel = 12; ///< Common: ids 0-11 are the name's characters
    inline constexpr int channel = 0; ///< Group Common and Transport Common

    /** The knob and the slider share their ids and meanings. */
    enum KnobSliderParameter {
        enable = 0,
        ccNumber = 1,
        lowerValue = 2, ///< the knob's left value
        upperValue = 3 ///< the knob's right value
    };

    enum ButtonParameter {
        buttonAssign = 0,
        buttonNumber = 1, ///< CC or note number
        offValue = 2,
        onValue = 3, ///< the velocity while the button plays a note
        attackTime = 4,
        releaseTime = 5,
        buttonBehaviour = 6
    };

    enum TransportParameter {
        transportAssign = 0,
        transportCcNumber = 1,
        mmcCommand = 2,
        mmcDeviceId = 3,
        transportBehaviour = 4
    };

    inline constexpr int numKnobSliderParameters = 4;
    inline constexpr int numButtonParameters = 7;
    inline constexpr int numTransportParameters = 5;

    /** Assign types of the buttons and the transport buttons. */
    inline constexpr int noAssign = 0;
    inline constexpr int assignControlChange = 1;
    inline constexpr int buttonAssignNote = 2;
    inline constexpr int transportAssignMmc = 2;

    /** The channel value that follows the scene's MIDI channel. */
    inline constexpr int followScene = 16;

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
        showNumber = 2,
        showLowerValue = 3,
        showUpperValue = 4,
        showBehaviour = 5,
        showOffValue = 6,
        showOnValue = 7,
        showAttackTime = 8,
        showReleaseTime = 9,
        showMmcCommand = 10
    };

    inline constexpr int numParameterTypes = 11;
    inline constexpr int defaultParameterType = showNumber;

    //==============================================================================
    // The panel picture and its boxes, in the GUI controller's order.
    inline constexpr int panelWidth = 714;
    inline constexpr int panelHeight = 230;

    inline constexpr int groupSpacing = 60;
    inline constexpr int numBoxes = 1 + 5 * numGroups + 1 + numTransportButtons;

    inline constexpr std::array<PanelBox, numBoxes> panelBoxes = [] {
        std::array<PanelBox, numBoxes> boxes {};
        size_t n = 0;
        boxes[n++] = { commonPage, common, 0, 21, 3 };

        struct GroupRow
        {
            int editType, controllerType, x, y;
        };
        constexpr GroupRow groupRows[] {
            { groupCommonPage, groupCommon, 149, 3 },
            { knobSliderPage, knob, 161, 72 },
            { knobSliderPage, slider, 161, 208 },
            { buttonPage, button1, 137, 128 },
            { buttonPage, button2, 137, 176 },
        };
        for (const auto& row : groupRows)
            for (int g = 0; g < numGroups; ++g)
                boxes[n++] = { row.editType, row.controllerType, g, row.x + groupSpacing * g, row.y };

        boxes[n++] = { transportCommonPage, transportCommon, 0, 60, 3 };

        // REW, PLAY and FF on the upper row, LOOP, STOP and REC below them.
        for (int t = 0; t < numTransportButtons; ++t)
            boxes[n++] = { transportPage, transport, t, 21 + 39 * (t % 3), t < 3 ? 104 : 176 };
        return boxes;
    }();
} // namespace q2030
