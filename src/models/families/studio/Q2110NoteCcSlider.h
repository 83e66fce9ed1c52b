#pragma once

#include "models/shared/NoteCcSlider.h"

/** The note/CC number slider of the Q2110's trigger-pad page. */
class Q2110NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};

/** The Q2120's, which behaves as the Q2110's. */
class Q2120NoteCcSlider : public NoteCcSlider
{
public:
    using NoteCcSlider::NoteCcSlider;
};
