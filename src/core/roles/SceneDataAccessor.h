#pragma once

#include "core/data/ParameterBlock.h"
#include "core/roles/ParameterInformation.h"

#include <juce_core/juce_core.h>

class Data;

/**
    Interprets a model's scene bytes through its parameter table. Controllers
    are addressed by (controller type, controller index, parameter id).
    Queries take the scene as a const block, changes as a writable one; models
    whose answer does not depend on the bytes ignore it. Message thread only.
*/
class SceneDataAccessor
{
public:
    virtual ~SceneDataAccessor() = default;

    /** The scene name, trailing spaces and zero bytes removed; empty for models without one. */
    virtual juce::String getName (const Data& data) const = 0;

    /** Writes the name padded with spaces; nothing for models without one. */
    virtual void setName (Data& data, const juce::String& name) const = 0;

    /** The bytes of the block the name takes (empty for models without one):
        what a rename keeps, so that undoing it puts back every byte as it
        was, padding included. */
    virtual juce::Range<int> getNameField() const { return {}; }

    /** Item `controllerType` of the model's "ControllerNames" list. */
    virtual juce::String getControllerName (const Data* data, int controllerType) const = 0;

    /** The 1-based member number for types with several members, else empty. */
    virtual juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const = 0;

    /** Model id, the target's edit type, type and index, and one (id, raw value)
        pair per parameter of that edit type in the model's block order. */
    virtual ParameterBlockData getParameterBlock (const Data* data, const ParameterInformation& target) const = 0;

    /** Writes each pair onto the target controller, only for a block of this model. */
    virtual void setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const = 0;

    /** Copies every parameter of the target controller from the model's default scene. */
    virtual void initialiseParameterBlock (Data* data, const ParameterInformation& target) const = 0;

    virtual juce::String getParameterName (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;

    /** The value as the editor shows it (as a rule the raw value). */
    virtual int getValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;

    /** As a rule setRawValue; models add dependent changes. */
    virtual void setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const = 0;

    /** ((byte >> shift) & mask) - bias of the row; 0 without a row. */
    virtual int getRawValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;

    /** The row's bits become ((value + bias) & mask) << shift, other bits kept;
        nothing without a row. No clamping. */
    virtual void setRawValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const = 0;

    /** The row's minimum; 0 without a row. */
    virtual int getMinValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;

    /** The row's maximum; 0 without a row. */
    virtual int getMaxValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;

    /** False when another parameter's value makes this one meaningless. */
    virtual bool isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;

    /** Item `value` of the row's text list; empty without a row or such an item. */
    virtual juce::String getValueText (const Data* data, int controllerType, int controllerIndex, int parameterId, int value) const = 0;

    /** getValueText of getValue. */
    virtual juce::String getCurrentValueText (const Data* data, int controllerType, int controllerIndex, int parameterId) const = 0;

    /** Which parameter of the controller shows the given parameter type; false when none does. */
    virtual bool findParameterOfType (int& parameterId, const Data* data, int controllerType, int controllerIndex, int parameterType) const = 0;

protected:
    SceneDataAccessor() = default;
};
