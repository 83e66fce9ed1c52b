#pragma once

#include "models/kit/TableAccessor.h"

class StringTable;

/**
    Reads and writes a Q2110 scene through the model's parameter table: whole
    bytes, stored as given (a chord note holds 255 for off, outside its row).

    Its own rules: the scene name is twelve bytes of which eleven hold
    characters; each controller type's assign value decides which of its
    other parameters count (a pad that sends nothing, a knob or touch group
    that is off, a sustain button that sends nothing; a pad's second number
    only while it sends control changes, the button's off value only while
    it does); blocks exist for the nine edit types that have pages.
*/
class Q2110SceneDataAccessor : public TableSceneDataAccessor
{
public:
    explicit Q2110SceneDataAccessor (const StringTable* strings);

    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;

protected:
    std::span<const int> getBlockOrder (int editType, int controllerType) const override;
};
