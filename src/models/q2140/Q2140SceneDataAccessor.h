#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2140 scene through the model's parameter table.

    Its rules are the joystick keyboards' (all data): the constant velocity
    counts only while the velocity curve is "Const" (8); what follows a
    direction's or a button's assign only while it sends control changes.
    The panel wheel steps the joystick's and the buttons' parameters. A
    block keeps the parameters of its edit type's page, the sustain button's
    being the joystick button's; the wireless block its 28: auto power off,
    battery type and the 26 name bytes. The scene has no name: the wireless
    device name is 26 parameters of the Wireless controller.
*/
class Q2140SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2140SceneDataAccessor (const StringTable* strings);
};
