#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2080 scene through the model's parameter table.

    Its own rules: the constant velocity counts only while the velocity curve
    is "Const" (8); a joystick direction's or button's parameters after its
    assign count only while it sends control changes (assign 1). The wheel
    steps the joystick directions (no button behaviour there) and the
    buttons. A block keeps the parameters its EDIT type lists, applied to the
    target's own controller, so the sustain button (edit type 5) copies the
    joystick button's five. Values are the bytes (the transpose less its
    bias); the swing and the tempo are converted by the arpeggiator page. The
    scene has no name.
*/
class Q2080SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2080SceneDataAccessor (const StringTable* strings);
};
