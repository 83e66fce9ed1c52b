#pragma once

#include "core/roles/GlobalDataAccessor.h"
#include "models/q2020/Q2020ParameterTables.h"

class StringTable;

/**
    Reads and writes the Q2020's global block by parameter id (0 global MIDI
    channel, 1 velocity curve, 2 constant velocity). The constant velocity
    counts only with the constant curve, and it is the one parameter with a
    value text. Without a block, or for another id, reads give 0 and empty
    texts and writes do nothing. Values are not clamped.

    The string table is the environment's and must outlive the accessor.
    Message thread only.
*/
class Q2020GlobalDataAccessor : public GlobalDataAccessor
{
public:
    explicit Q2020GlobalDataAccessor (const StringTable* strings);

    juce::String getParameterName (const Data* data, int parameterId) const override;
    int getValue (const Data* data, int parameterId) const override;
    void setValue (Data* data, int parameterId, int value) const override;
    int getRawValue (const Data* data, int parameterId) const override;
    void setRawValue (Data* data, int parameterId, int value) const override;
    int getMinValue (const Data* data, int parameterId) const override;
    int getMaxValue (const Data* data, int parameterId) const override;
    bool isParameterEnabled (const Data* data, int parameterId) const override;
    juce::String getValueText (const Data* data, int parameterId) const override;

private:
    static bool isValid (const Data* data, int parameterId) noexcept;

    Q2020GlobalDataParameterTable table;
    ParameterTableAccess access;
};
