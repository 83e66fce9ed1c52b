#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2130 scene through the model's parameter table.

    Its own rules, all data: the constant velocity counts only while the
    velocity curve is "Const" (8); the wheel's CC number, bottom and top
    values only while the wheel is enabled. The panel wheel steps the Mod
    Wheel's parameters and the assignable switch's CC number. A block keeps
    the parameters of its controller in id order (the wireless block its 28:
    auto power off, battery type and the 26 name bytes). Values are the
    bytes, the transpose less its bias. The scene has no name: the wireless
    device name is 26 parameters of the Wireless controller.
*/
class Q2130SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2130SceneDataAccessor (const StringTable* strings);
};
