#pragma once

#include "gui/panel/PanelBox.h"

#include <array>

/*
    The Q2010 as numbers: its controller types and where they lie in the
    scene, the parameter ids of each type, the edit pages, the
    parameter types the panel boxes show, and where each box sits on the
    panel picture. Plain constants, shared by the model's table, accessor,
    pages and operators and by the drawing of its panel picture.
*/
namespace q2010
{
    enum ControllerType {
        common = 0, ///< bytes 0-2: MIDI channels, pitch-bend speed
        keyboard = 1, ///< bytes 8-10: transpose, velocity curve, constant velocity
        modKey = 2, ///< bytes 16-20, laid out as a key
        key = 3 ///< 25 keys, key k at 24 + 8k, from the lowest C
    };

    inline constexpr int numKeys = 25;
    inline constexpr int modKeyBase = 16;
    inline constexpr int keyBase = 24;
    inline constexpr int keyStride = 8;

    /** Parameter ids of each controller type. */
    enum CommonParameter {
        globalChannel = 0,
        ccModeChannel = 1,
        pitchBendSpeed = 2
    };

    enum KeyboardParameter {
        transpose = 0,
        velocityCurve = 1,
        constVelocity = 2
    };

    /** The Mod key and the keys. */
    enum KeyParameter {
        assignType = 0,
        ccNumber = 1,
        keyBehaviour = 2,
        offValue = 3,
        onValue = 4
    };

    inline constexpr int velocityCurveConst = 3;
    inline constexpr int assignedToControlChange = 1;

    enum EditType {
        noPage = 0,
        commonPage = 1,
        keyboardPage = 2,
        keysPage = 3
    };

    /** What the boxes show: the key parameters, in their order. */
    inline constexpr int numParameterTypes = 5;
    inline constexpr int defaultParameterType = ccNumber;

    //==============================================================================
    // The panel picture and its boxes.
    inline constexpr int panelWidth = 680;
    inline constexpr int panelHeight = 185;

    inline constexpr int firstKeyBox = 3; ///< box of key 0; boxes 0-2 are Common, Keyboard, Mod key

    /** The keys run from C to C over two octaves. */
    constexpr bool isBlackKey (int k) noexcept
    {
        const int inOctave = k % 12;
        return inOctave == 1 || inOctave == 3 || inOctave == 6 || inOctave == 8 || inOctave == 10;
    }

    /** Left edge of key k's box: the first at 110; after a black key the
        next is 18 further, after a white key 37 further when the next key is
        white and 19 when it is black. */
    constexpr int keyBoxX (int k) noexcept
    {
        int x = 110;
        for (int i = 0; i < k; ++i)
            x += isBlackKey (i) ? 18 : (isBlackKey (i + 1) ? 19 : 37);
        return x;
    }

    inline constexpr int blackKeyBoxY = 31;
    inline constexpr int whiteKeyBoxY = 113;

    inline constexpr std::array<PanelBox, firstKeyBox + numKeys> panelBoxes = [] {
        std::array<PanelBox, firstKeyBox + numKeys> boxes {};
        boxes[0] = { commonPage, common, 0, 19, 40 };
        boxes[1] = { keyboardPage, keyboard, 0, 66, 40 };
        boxes[2] = { keysPage, modKey, 0, 76, 137 };
        for (int k = 0; k < numKeys; ++k)
            boxes[(size_t) (firstKeyBox + k)] = { keysPage, key, k, keyBoxX (k), isBlackKey (k) ? blackKeyBoxY : whiteKeyBoxY };
        return boxes;
    }();
} // namespace q2010
