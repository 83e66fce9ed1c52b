#pragma once

#include <juce_core/juce_core.h>

class Data;

/** A simpler interpreter of global data, addressed by parameter id alone
    (the one model that uses it has a flat global image). */
class GlobalDataAccessor
{
public:
    virtual ~GlobalDataAccessor() = default;

    virtual juce::String getParameterName (const Data* data, int parameterId) const = 0;
    virtual int getValue (const Data* data, int parameterId) const = 0;
    virtual void setValue (Data* data, int parameterId, int value) const = 0;
    virtual int getRawValue (const Data* data, int parameterId) const = 0;
    virtual void setRawValue (Data* data, int parameterId, int value) const = 0;
    virtual int getMinValue (const Data* data, int parameterId) const = 0;
    virtual int getMaxValue (const Data* data, int parameterId) const = 0;
    virtual bool isParameterEnabled (const Data* data, int parameterId) const = 0;

    /** The text of the parameter's current value. */
    virtual juce::String getValueText (const Data* data, int parameterId) const = 0;

protected:
    GlobalDataAccessor() = default;
};
