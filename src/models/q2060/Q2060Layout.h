#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2060 as numbers: its controller types (the sixteen trigger pads in
    the scene; four groups of global settings), the parameter ids of each,
    the values its rules test, the parameter types the panel boxes show, and
    where each pad's box sits on the panel picture. Plain constants, shared
    by the model's tables, accessors, pages and operators and by the drawing
    of its panel picture.
*/
namespace q2060
{
    enum ControllerType {
        none = 0,
        triggerPad = 1, ///< sixteen pads of six bytes from 0
        globalCommon = 2, ///< global bytes 0-5
        globalXyPad = 3, ///< global bytes 7-18
        globalTouchScale = 4, ///< global bytes 21-27
        globalUserScale = 5 ///< global bytes 30-42
    };

    inline constexpr int numControllerTypes = 6;
    inline constexpr int numPads = 16;
    inline constexpr int padStride = 6;

    /** Parameter ids of a pad; ids 0-3 share the pad's first byte. */
    enum PadParameter {
        assignType = 0, ///< bits 7-5
        gateArpEnable = 1, ///< bits 4-3
        padBehaviour = 2, ///< bits 2-1
        touchScaleGateArpEnable = 3, ///< bit 0
        firstNumber = 4, ///< numbers 1-4 are ids 4-7
        padMidiChannel = 8
    };

    inline constexpr int numPadParameters = 9;
    inline constexpr int numNumbers = 4;
    inline constexpr int numberOff = 128; ///< numbers 2-4 only
    inline constexpr int globalChannel = 16; ///< a pad's channel "Global"

    /** Pad assign types. */
    inline constexpr int noAssign = 0;
    inline constexpr int assignControlChange = 1;
    inline constexpr int assignNote = 2;
    inline constexpr int assignProgramChange = 3;

    /** Global parameter ids of each global controller type. */
    enum CommonParameter {
        globalMidiChannel = 0,
        velocityCurve = 1,
        constVelocity = 2,
        tempoHigh = 3, ///< BPM x 10, high byte first
        tempoLow = 4,
        midiClock = 5
    };

    inline constexpr int numCommonParameters = 6;
    inline constexpr int velocityCurveConst = 3;

    enum XyPadParameter {
        xAssignType = 0,
        xCcNumber = 1,
        xPolarity = 2,
        yAssignType = 3,
        yCcNumber = 4,
        yPolarity = 5,
        xyMidiChannel = 6,
        touchEnable = 7,
        touchCcNumber = 8,
        touchOffValue = 9,
        touchOnValue = 10
    };

    inline constexpr int numXyPadParameters = 11;
    inline constexpr int axisPitchBend = 2;

    enum TouchScaleParameter {
        noteOnVelocity = 0,
        yCcEnable = 1,
        touchYCcNumber = 2,
        touchYPolarity = 3,
        touchScaleMidiChannel = 4,
        gateSpeed = 5
    };

    inline constexpr int numTouchScaleParameters = 6;

    enum UserScaleParameter {
        scaleLength = 0,
        firstScaleNote = 1 ///< notes 1-12 are ids 1-12
    };

    inline constexpr int numScaleNotes = 12;
    inline constexpr int numUserScaleParameters = 1 + numScaleNotes;

    enum EditType {
        noPage = 0,
        triggerPadPage = 1,
        commonPage = 2,
        xyPadPage = 3,
        touchScalePage = 4,
        userScalePage = 5
    };

    /** What the boxes show, items of "ParameterTypes". */
    enum ParameterType {
        showMidiChannel = 0,
        showAssignType = 1,
        showPadBehaviour = 2,
        showFirstNumber = 3, ///< numbers 1-4 are types 3-6
        showGateArp = 7,
        showTouchScaleGateArp = 8
    };

    inline constexpr int numParameterTypes = 9;
    inline constexpr int defaultParameterType = showFirstNumber;

    //==============================================================================
    // The panel picture and its boxes: two rows of eight pads, a gap between
    // the fourth and the fifth column.
    inline constexpr int panelWidth = 705;
    inline constexpr int panelHeight = 190;
    inline constexpr int padsPerRow = 8;

    constexpr int padBoxX (int pad) noexcept { return 203 + 61 * (pad % padsPerRow) + (pad % padsPerRow >= 4 ? 4 : 0); }
    constexpr int padBoxY (int pad) noexcept { return 58 + 61 * (pad / padsPerRow); }

    inline constexpr std::array<PanelBox, numPads> panelBoxes = [] {
        std::array<PanelBox, numPads> boxes {};
        for (int p = 0; p < numPads; ++p)
            boxes[(size_t) p] = { triggerPadPage, triggerPad, p, padBoxX (p), padBoxY (p) };
        return boxes;
    }();
} // namespace q2060
