#pragma once

#include "models/shared/NoteCcSlider.h"

/** The note/CC number slider of the Q2090's pages, which the Q2100 runs on
    too: the trigger pads', F buttons', transport buttons' and switch
    pedal's numbers. */
class Q2090NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};
