#pragma once

/*
    The shape of a model's panel, as constants a layout header can spell out
    (no framework types, so the pictures tool can draw from the same numbers).
*/

/** One controller box over the panel picture: the controller it shows (as
    the GUI controller lists it) and its top-left corner in picture pixels. */
struct PanelBox
{
    int editType = 0;
    int controllerType = 0;
    int controllerIndex = 0;
    int x = 0;
    int y = 0;
};

/** Every box has this size. */
inline constexpr int panelBoxWidth = 31;
inline constexpr int panelBoxHeight = 29;
