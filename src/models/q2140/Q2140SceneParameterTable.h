#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2140's parameter table: Common, Keyboard, the joystick's two
    directions and button, the sustain button, the arpeggiator and Wireless
    (types 0-7), one controller each, every row a whole byte at an absolute
    offset. The controller index is not looked at.
*/
class Q2140SceneParameterTable : public StandardParameterTable
{
public:
    Q2140SceneParameterTable();
};
