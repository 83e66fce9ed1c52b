#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2050 scene through the model's parameter table.

    Its own rules: the Common and Keyboard parameters always report disabled,
    so the panel wheel leaves them alone (their pages edit them all the same);
    a button's CC number, behaviour, values and switch speed count only while
    the button sends control changes (assign type 1); the wheel steps the
    buttons' parameters by parameter type and, on the Pitch Button, its
    pitch-bend response for the switch speed; a button's block keeps its
    parameters as assign type, CC number, off, on value, behaviour, speed.
    The scene has no name.
*/
class Q2050SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2050SceneDataAccessor (const StringTable* strings);

    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
};
