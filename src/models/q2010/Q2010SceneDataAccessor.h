#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2010 scene through the model's parameter table.

    Its own rules: the constant velocity counts only while the velocity curve
    is "Const" (3); a key's CC number, behaviour and off/on values count only
    while the key sends control changes (assign type 1); the wheel steps the
    key parameters of the Mod key and the keys; blocks keep the Common and
    Keyboard parameters in id order and a key's as assign type, CC number,
    off, on value, behaviour. The scene has no name.
*/
class Q2010SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2010SceneDataAccessor (const StringTable* strings);

    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
};
