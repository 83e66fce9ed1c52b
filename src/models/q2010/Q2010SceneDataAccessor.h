#pragma once

#include "core/data/ParameterTable.h"
#include "core/roles/SceneDataAccessor.h"
#include "models/q2010/Q2010SceneData.h"
#include "models/q2010/Q2010SceneParameterTable.h"

class StringTable;

/**
    Reads and writes a Q2010 scene through the model's parameter table.

    Enable rules: the constant velocity counts only while the velocity curve
    is "Const" (3); a key's CC number, behaviour and off/on values count only
    while the key sends control changes (assign type 1).

    Owns its table and a factory-default scene (the source for resetting a
    controller); the string table is the environment's and must outlive this
    object (without one every text is empty). Message thread only.
*/
class Q2010SceneDataAccessor : public SceneDataAccessor
{
public:
    explicit Q2010SceneDataAccessor (const StringTable* strings);

    juce::String getName (const Data& data) const override;
    void setName (Data& data, const juce::String& name) const override;
    juce::String getControllerName (const Data* data, int controllerType) const override;
    juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const override;
    ParameterBlockData getParameterBlock (const Data* data, const ParameterInformation& target) const override;
    void setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const override;
    void initialiseParameterBlock (Data* data, const ParameterInformation& target) const override;
    juce::String getParameterName (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    int getValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    void setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const override;
    int getRawValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    void setRawValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const override;
    int getMinValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    int getMaxValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    juce::String getValueText (const Data* data, int controllerType, int controllerIndex, int parameterId, int value) const override;
    juce::String getCurrentValueText (const Data* data, int controllerType, int controllerIndex, int parameterId) const override;
    bool findParameterOfType (int& parameterId, const Data* data, int controllerType, int controllerIndex, int parameterType) const override;

private:
    // Declared in this order so that the default scene goes before the table.
    Q2010SceneParameterTable table;
    Q2010SceneData defaults;
    ParameterTableAccess access;

    JUCE_DECLARE_NON_COPYABLE (Q2010SceneDataAccessor)
};
