#pragma once

#include "ControllerDrawing.h"

#include "gui/panel/PanelBox.h"

#include <optional>
#include <span>

/*
    The Dunmar keyboards with a joystick (Q2080, Q2140) seen from above: the
    joystick on the left with its upper and lower directions above and below
    the stick and its push button to the left of it, the arpeggiator and
    sustain buttons under it, the Common settings at the top, and two
    octaves of keys with the Keyboard settings on their lower half; the
    wireless one has its wireless settings in the top-left corner. Each
    control is drawn under the box the model's layout gives it.
*/
namespace pictures::joystick_keyboard
{
    struct Panel
    {
        const char* name;
        juce::Point<float> namePosition;
        int width, height;
        std::span<const PanelBox> boxes; ///< by controller type, as the joystick keyboards number them
        std::optional<PanelBox> wireless; ///< the wireless settings' box, where there are any
    };

    void drawPanel (juce::Graphics& g, const DrawContext& context, const Panel& panel);
} // namespace pictures::joystick_keyboard
