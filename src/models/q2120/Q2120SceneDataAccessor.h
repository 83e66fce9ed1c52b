#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2120 scene through the model's parameter table.

    Its own rules: a disabled knob or slider has only its enable to edit, a
    button that sends nothing only its assign type; the transport buttons
    are numbered by their names ("Play" ... "Track FF"), the strip controls
    from 1, the Common controller and the jog wheel not at all. The scene
    name is bytes 0-11: at most eleven characters, padded with blanks.
*/
class Q2120SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2120SceneDataAccessor (const StringTable* strings);

    juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const override;
    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;

private:
    const StringTable* strings;
};
