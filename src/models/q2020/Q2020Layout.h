#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2020 as numbers: its controller types and where they lie in the
    scene, the parameter ids of each type, the global parameters, the edit
    pages, the parameter types the panel boxes show, and where each box sits
    on the panel picture. Plain constants, shared by the model's tables,
    accessors, pages and operators and by the drawing of its panel picture.
*/
namespace q2020
{
    enum ControllerType {
        common = 0, ///< bytes 0-11: the scene name
        xyPadCommon = 1, ///< byte 16 and bytes 23-28
        xyPad = 2, ///< the X axis (index 0) and the Y axis (index 1), three bytes each from 17
        triggerPad = 3 ///< twelve pads of sixteen bytes from 32
    };

    inline constexpr int sceneNameLength = 12;
    inline constexpr int numAxes = 2;
    inline constexpr int axisBase = 17;
    inline constexpr int axisStride = 3;
    inline constexpr int numPads = 12;
    inline constexpr int padBase = 32;
    inline constexpr int padStride = 16;

    /** Parameter ids of each controller type. */
    enum XyPadCommonParameter {
        xyMidiChannel = 0,
        touchEnable = 1,
        touchCcNumber = 2,
        touchOffValue = 3,
        touchOnValue = 4,
        attackTime = 5,
        releaseTime = 6
    };

    enum XyPadParameter {
        axisAssignType = 0,
        axisCcNumber = 1,
        polarity = 2
    };

    enum TriggerPadParameter {
        padMidiChannel = 0,
        padAssignType = 1,
        firstNumber = 2, ///< CC/note numbers 1-8 are ids 2-9
        padBehaviour = 10,
        padOffValue = 11,
        padOnValue = 12,
        rollFlamEnable = 13
    };

    inline constexpr int numNumbers = 8;
    inline constexpr int numberNotUsed = 128;

    /** Assign types of the axes and the pads. */
    inline constexpr int noAssign = 0;
    inline constexpr int assignControlChange = 1;
    inline constexpr int axisAssignPitchBend = 2;
    inline constexpr int padAssignNote = 2;

    enum GlobalParameter {
        globalMidiChannel = 0,
        velocityCurve = 1,
        constVelocity = 2
    };

    inline constexpr int numGlobalParameters = 3;
    inline constexpr int velocityCurveConst = 3;

    enum EditType {
        noPage = 0,
        commonPage = 1,
        xyPadPage = 2,
        xyPadCommonPage = 3,
        triggerPadPage = 4
    };

    /** What the boxes show: the pad parameters 0-13 in their order, then the
        touch times and the polarity. */
    enum ParameterType {
        showMidiChannel = 0,
        showAssignType = 1,
        showFirstNumber = 2, ///< numbers 1-8 are types 2-9
        showPadBehaviour = 10,
        showOffValue = 11,
        showOnValue = 12,
        showRollFlam = 13,
        showAttackTime = 14,
        showReleaseTime = 15,
        showPolarity = 16
    };

    inline constexpr int numParameterTypes = 17;
    inline constexpr int defaultParameterType = showFirstNumber;

    //==============================================================================
    // The panel picture and its boxes.
    inline constexpr int panelWidth = 680;
    inline constexpr int panelHeight = 185;

    inline constexpr int firstPadBox = 4; ///< box of pad 0; boxes 0-3 are Common, X-Y common, X, Y
    inline constexpr int padsPerRow = 6;

    constexpr int padBoxX (int pad) noexcept { return 279 + 65 * (pad % padsPerRow); }
    constexpr int padBoxY (int pad) noexcept { return 38 + 71 * (pad / padsPerRow); }

    inline constexpr std::array<PanelBox, firstPadBox + numPads> panelBoxes = [] {
        std::array<PanelBox, firstPadBox + numPads> boxes {};
        boxes[0] = { commonPage, common, 0, 24, 50 };
        boxes[1] = { xyPadCommonPage, xyPadCommon, 0, 114, 52 };
        boxes[2] = { xyPadPage, xyPad, 0, 149, 107 };
        boxes[3] = { xyPadPage, xyPad, 1, 197, 68 };
        for (int p = 0; p < numPads; ++p)
            boxes[(size_t) (firstPadBox + p)] = { triggerPadPage, triggerPad, p, padBoxX (p), padBoxY (p) };
        return boxes;
    }();
} // namespace q2020
