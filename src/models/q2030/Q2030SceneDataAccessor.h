#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2030 scene through the model's parameter table.

    Its own rules: a knob's or slider's settings count only while it is
    enabled; a button's number, on value and behaviour only while it is
    assigned, its off value and times only while it sends control changes; a
    transport button's CC number and behaviour only while it sends control
    changes, its MMC command and device id only while it sends MMC. A button
    that plays notes takes velocities from 1: its on value's minimum is 1
    then (its other parameters keep their rows' ranges, so the wheel cannot
    turn a momentary button into a toggle, or note 0 into 1). The groups'
    controllers are numbered from 1, the transport buttons by their names.
    The scene name is cut to twelve bytes at a character boundary and
    refused when any of them is not plain ASCII.
*/
class Q2030SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2030SceneDataAccessor (const StringTable* strings);

    juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const override;
    int getMinValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;

private:
    const StringTable* strings;
};
