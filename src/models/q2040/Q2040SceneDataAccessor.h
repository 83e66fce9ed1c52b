#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2040 scene through the model's parameter table.

    Its own rules: the constant velocity counts only while the velocity curve
    is "Const" (8); the wheel's CC number, bottom and top values count only
    while the wheel is enabled; the panel wheel steps the Mod Wheel's
    parameters and nothing on the Common and Keyboard controllers; blocks
    keep every parameter of their controller in id order. The scene has no
    name.
*/
class Q2040SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2040SceneDataAccessor (const StringTable* strings);
};
