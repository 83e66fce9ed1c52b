#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2020 scene through the model's parameter table.

    Its own rules: the touch/release settings count only while touch/release
    is enabled; an axis counts only while it is assigned, its CC number only
    while it sends control changes; a pad counts only while it is assigned,
    its off and on values only while it sends control changes and its
    roll/flam only while it plays notes. The axes are numbered "X" and "Y".
    The scene name is the first twelve bytes of the name's UTF-8 form, cut at
    the byte; a name with a byte of 0x80 or above among them is refused.
*/
class Q2020SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2020SceneDataAccessor (const StringTable* strings);

    juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const override;
    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
};
