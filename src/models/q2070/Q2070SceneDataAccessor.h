#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2070 scene through the model's parameter table.

    Its own rules: setting a DAW-function item of a transport button that
    carries one (0, 1, 3, 4, 5) also writes the function's device code into
    the button's code byte (an item past the function table leaves the code
    byte alone); raw writes, and so pasting and resetting blocks, never touch
    the code bytes. A knob's or slider's parameters after its enable count
    only while it is enabled; a button's behaviour, number and on value only
    while it is assigned, its off value only while it sends control changes.
    The groups' controllers are numbered from 1, the transport buttons by
    name. The scene has no name.
*/
class Q2070SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2070SceneDataAccessor (const StringTable* strings);

    juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const override;
    void setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const override;
    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;

private:
    const StringTable* strings;
};
