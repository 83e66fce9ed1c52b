#pragma once

#include "gui/panel/PanelBox.h"

#include <array>
#include <utility>

/*
    The keyboards with pads (Q2090, and the Q2100 on its classes) as
    numbers: their controller types and the parameter ids of each, the
    values their rules test, the edit pages, the parameter types the panel
    boxes show, the groups of the global data both share, and where each box
    sits on the panel picture (the same picture size and boxes for both).
    Plain constants, shared by the table, accessor, pages and operators and
    by the drawing of the panel pictures.
*/
namespace wexlo
{
    enum ControllerType {
        common = 0, ///< bytes 0-12: the scene name and the target DAW
        keyboard = 1, ///< bytes 16-17
        modWheel = 2, ///< bytes 20-23
        triggerPadA = 3, ///< sixteen pads of eight bytes from 24
        triggerPadB = 4, ///< the same pads' second assignment, from 152
        chordScale = 5, ///< byte 280
        touchPad = 6, ///< bytes 284-298
        touchScale = 7, ///< bytes 300-305
        knob = 8, ///< eight of five bytes from 308
        slider = 9, ///< eight of five bytes from 348
        soloButton = 10, ///< eight of six bytes from 388
        muteButton = 11, ///< from 436, laid out as the Solo buttons
        recButton = 12, ///< from 484, likewise
        transport = 13, ///< eleven of seven bytes from 532
        pedalSwitch = 14, ///< bytes 609-615, laid out as a transport button
        expressionPedal = 15, ///< bytes 616-620
        model = 16 ///< no bytes: the 25- or 49-key layout, kept for the whole program
    };

    inline constexpr int numControllerTypes = 17;
    inline constexpr int numPads = 16;
    inline constexpr int numKnobs = 8; ///< and as many sliders
    inline constexpr int numButtonsPerRow = 8; ///< Solo, Mute and Rec
    inline constexpr int numTransportButtons = 11;
    inline constexpr int nameLength = 12;

    /** The first pad, knob and button hidden by the 25-key layout (pads 9-16
        of both banks; every knob). */
    inline constexpr int firstPadOf49Keys = 8;

    /** A channel row's values 0-15 are channels 1-16; this one is the global channel. */
    inline constexpr int globalChannel = 16;

    /** The layouts the Model controller chooses. */
    inline constexpr int keys25 = 0;
    inline constexpr int keys49 = 1;

    /** Parameter ids, per controller type. */
    namespace commonId
    {
        inline constexpr int firstNameCharacter = 0; ///< characters 0-11 are ids 0-11
        inline constexpr int targetDaw = 12; ///< 0-7, "Cubase" to "CONTROL"
    }

    namespace keyboardId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int arpeggiator = 1; ///< the low four bits of its byte
    }

    namespace wheelId
    {
        inline constexpr int assign = 0;
        inline constexpr int ccNumber = 1;
        inline constexpr int lowerValue = 2;
        inline constexpr int upperValue = 3;
    }

    namespace padId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int assign = 1;
        inline constexpr int firstNumber = 2; ///< numbers 1-4 are ids 2-5
        inline constexpr int behaviour = 6;
        inline constexpr int arpeggiator = 7;
        inline constexpr int numNumbers = 4;
    }

    namespace chordScaleId
    {
        inline constexpr int midiChannel = 0;
    }

    namespace touchPadId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int touchAssign = 1;
        inline constexpr int touchCcNumber = 2;
        inline constexpr int touchOffValue = 3;
        inline constexpr int touchOnValue = 4;
        inline constexpr int xAssign = 5;
        inline constexpr int xCcNumber = 6;
        inline constexpr int xLeftValue = 7;
        inline constexpr int xRightValue = 8;
        inline constexpr int yAssign = 9;
        inline constexpr int yCcNumber = 10;
        inline constexpr int yLowerValue = 11;
        inline constexpr int yUpperValue = 12;
    }

    namespace touchScaleId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int gateArpeggiator = 1;
        inline constexpr int yAssign = 2;
        inline constexpr int yCcNumber = 3;
        inline constexpr int yLowerValue = 4;
        inline constexpr int yUpperValue = 5;
    }

    /** A knob or a slider. */
    namespace knobId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int assign = 1;
        inline constexpr int ccNumber = 2;
        inline constexpr int lowerValue = 3; ///< a knob's left value
        inline constexpr int upperValue = 4; ///< a knob's right value
    }

    /** A Solo, Mute or Rec button. */
    namespace buttonId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int assign = 1;
        inline constexpr int number = 2; ///< a CC or note number
        inline constexpr int offValue = 3;
        inline constexpr int onValue = 4;
        inline constexpr int behaviour = 5;
    }

    /** A transport button or the switch pedal. */
    namespace transportId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int assign = 1;
        inline constexpr int dawFunction = 2; ///< 0-15, "Play" to "Flip"
        inline constexpr int number = 3;
        inline constexpr int offValue = 4;
        inline constexpr int onValue = 5;
        inline constexpr int behaviour = 6;
    }

    namespace expressionId
    {
        inline constexpr int midiChannel = 0;
        inline constexpr int assign = 1;
        inline constexpr int ccNumber = 2;
        inline constexpr int lowerValue = 3;
        inline constexpr int upperValue = 4;
    }

    /** The assign values the rules test, per kind of controller. */
    namespace assign
    {
        inline constexpr int none = 0;

        inline constexpr int wheelControlChange = 1, wheelAfterTouch = 2;
        inline constexpr int padNote = 1, padControlChange = 2, padProgramChange = 3;
        inline constexpr int controlChange = 1; ///< knobs, sliders, touch controls, the expression pedal
        inline constexpr int axisPitchBend = 2; ///< a touch-pad axis
        inline constexpr int buttonControlChange = 1, buttonNote = 2;
        inline constexpr int transportControlChange = 1, transportNote = 2, transportDaw = 3;
        inline constexpr int pedalDamper = 1, pedalControlChange = 2, pedalNote = 3, pedalDaw = 4;
    }

    /** A pad's numbers 2-4 hold this for "no number"; every value from 128 means none. */
    inline constexpr int noNumber = 255;

    enum EditType {
        noPage = 0,
        commonPage = 1,
        keyboardPage = 2,
        modWheelPage = 3,
        triggerPadPage = 4,
        knobSliderPage = 5,
        buttonPage = 6,
        transportPage = 7,
        chordScalePage = 8,
        touchPadPage = 9,
        touchScalePage = 10,
        pedalSwitchPage = 11,
        expressionPedalPage = 12,
        // 13 is not used.
        globalMidiPage = 14, ///< the global window's tabs
        globalVelocityPage = 15,
        globalCommonPage = 16,
        modelPage = 17
    };

    /** The last edit type whose controllers copy their parameters. */
    inline constexpr int lastEditTypeWithBlocks = 13;

    /** What the boxes show, items of "ParameterTypes". */
    enum ParameterType {
        showMidiChannel = 0,
        showAssignType = 1,
        showBehaviour = 2,
        showNumber = 3,
        showLowerValue = 4, ///< a lower, left or off value
        showUpperValue = 5 ///< an upper, right or on value
    };

    inline constexpr int numParameterTypes = 6;
    inline constexpr int defaultParameterType = showNumber;

    //==============================================================================
    // The global data's groups (controller types of the global table, index 0)
    // that the Velocity and Common tabs edit, the same bytes on both models.
    enum GlobalGroup {
        globalMidi = 0,
        globalVelocity = 1, ///< bytes 8-12
        globalCommon = 2 ///< bytes 32-57
    };

    namespace velocityId
    {
        inline constexpr int keyCurve = 0; ///< curves 1-8 are 0-7
        inline constexpr int keyConstVelocity = 1;
        inline constexpr int padCurve = 2;
        inline constexpr int padConstVelocity = 3;
        inline constexpr int touchScaleVelocity = 4;

        inline constexpr int keyCurveConst = 8;
        inline constexpr int padCurveConst = 3;
    }

    namespace globalCommonId
    {
        inline constexpr int padRetrigger = 0;
        inline constexpr int tapClick = 1;
        inline constexpr int scrollDirection = 2;
        inline constexpr int noControl = 3; ///< a flag no page shows
        inline constexpr int brightness = 4; ///< shown from 1
        inline constexpr int autoDisplayOff = 5;
    }

    //==============================================================================
    // The panel picture and its 92 boxes, in the GUI controller's order.
    inline constexpr int panelWidth = 892;
    inline constexpr int panelHeight = 197;

    /** Pad i's box of bank A; bank B's sits 30 pixels below it. */
    constexpr PanelBox padBox (int bank, int pad) noexcept
    {
        return { triggerPadPage, bank, pad, 517 + 47 * (pad % 8), 70 * (pad / 8) + (bank == triggerPadB ? 30 : 0) };
    }

    /** The transport buttons' boxes, "Play" to "Track FF". */
    inline constexpr std::array<std::pair<int, int>, numTransportButtons> transportBoxes { {
        { 674, 140 }, // Play
        { 636, 140 }, // Stop
        { 712, 140 }, // Rec
        { 560, 140 }, // Rew
        { 598, 140 }, // FF
        { 750, 140 }, // Cycle
        { 636, 172 }, // Marker Set
        { 560, 172 }, // Marker Rew
        { 598, 172 }, // Marker FF
        { 360, 80 }, // Track Rew
        { 360, 40 }, // Track FF
    } };

    inline constexpr int numBoxes = 92;

    inline constexpr std::array<PanelBox, numBoxes> panelBoxes = [] {
        std::array<PanelBox, numBoxes> boxes {};
        size_t next = 0;
        const auto add = [&boxes, &next] (PanelBox box) { boxes[next++] = box; };

        add ({ modelPage, model, 0, 0, 0 });
        add ({ commonPage, common, 0, 365, 170 });
        add ({ keyboardPage, keyboard, 0, 405, 170 });
        add ({ modWheelPage, modWheel, 0, 2, 97 });
        for (int pad = 0; pad < numPads; ++pad)
            add (padBox (triggerPadA, pad));
        for (int pad = 0; pad < numPads; ++pad)
            add (padBox (triggerPadB, pad));
        add ({ chordScalePage, chordScale, 0, 470, 0 });
        add ({ touchPadPage, touchPad, 0, 405, 40 });
        add ({ touchScalePage, touchScale, 0, 445, 40 });
        for (int i = 0; i < numKnobs; ++i)
            add ({ knobSliderPage, knob, i, 45 + 36 * i, 0 });
        for (int i = 0; i < numKnobs; ++i)
            add ({ knobSliderPage, slider, i, 45 + 36 * i, 60 });
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < numButtonsPerRow; ++i)
                add ({ buttonPage, soloButton + row, i, 45 + 36 * i, 120 + 30 * row });
        for (int i = 0; i < numTransportButtons; ++i)
            add ({ transportPage, transport, i, transportBoxes[(size_t) i].first, transportBoxes[(size_t) i].second });
        add ({ pedalSwitchPage, pedalSwitch, 0, 445, 170 });
        add ({ expressionPedalPage, expressionPedal, 0, 485, 170 });
        return boxes;
    }();

    /** Whether the 25-key layout hides the controller: pads 9-16 of both
        banks and every knob. */
    constexpr bool isHiddenBy25Keys (int controllerType, int controllerIndex) noexcept
    {
        return ((controllerType == triggerPadA || controllerType == triggerPadB) && controllerIndex >= firstPadOf49Keys)
            || controllerType == knob;
    }
} // namespace wexlo
