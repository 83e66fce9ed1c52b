#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2060 scene through the model's parameter table.

    Its own rules: a pad that sends nothing has only its assign type to
    edit; a pad that sends program changes has no behaviour and no numbers 2
    to 4. Choosing program change through setValue (the pages, the panel
    wheel) turns the pad momentary and its numbers 2 to 4 off; raw writes,
    pastes and resets store what they are given.
*/
class Q2060SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2060SceneDataAccessor (const StringTable* strings);

    void setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const override;
    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
};
