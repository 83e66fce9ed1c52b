/*
 * Maps the three global parameter ids onto controller type 0, index 0 of the global table. Each
 * read and write goes to the table access only after isValid passes. getValue and setValue pass
 * straight through to the raw ones, so the shown value is the stored byte.
 */
#include "models/q2020/Q2020GlobalDataAccessor.h"

#include "core/registry/ModelTraits.h"
#include "models/q2020/Q2020Layout.h"

namespace
{
    // The global block is one controller of type 0.
    constexpr int globalType = 0, globalIndex = 0;
}

Q2020GlobalDataAccessor::Q2020GlobalDataAccessor (const StringTable* strings)
    : access (table, model_traits::q2020.modelId, strings)
{
}

// Checks only that data is non-null and that the id lies in 0-2; for example, id 3 is invalid.
bool Q2020GlobalDataAccessor::isValid (const Data* data, int parameterId) noexcept
{
    return data != nullptr && parameterId >= 0 && parameterId < q2020::numGlobalParameters;
}

juce::String Q2020GlobalDataAccessor::getParameterName (const Data* data, int parameterId) const
{
    return isValid (data, parameterId) ? access.getParameterName (globalType, globalIndex, parameterId) : juce::String();
}

int Q2020GlobalDataAccessor::getValue (const Data* data, int parameterId) const
{
    return getRawValue (data, parameterId);
}

void Q2020GlobalDataAccessor::setValue (Data* data, int parameterId, int value) const
{
    setRawValue (data, parameterId, value);
}

int Q2020GlobalDataAccessor::getRawValue (const Data* data, int parameterId) const
{
    return isValid (data, parameterId) ? access.getRawValue (data, globalType, globalIndex, parameterId) : 0;
}

void Q2020GlobalDataAccessor::setRawValue (Data* data, int parameterId, int value) const
{
    if (isValid (data, parameterId))
        access.setRawValue (data, globalType, globalIndex, parameterId, value);
}

int Q2020GlobalDataAccessor::getMinValue (const Data* data, int parameterId) const
{
    return isValid (data, parameterId) ? access.getMinValue (globalType, globalIndex, parameterId) : 0;
}

int Q2020GlobalDataAccessor::getMaxValue (const Data* data, int parameterId) const
{
    return isValid (data, parameterId) ? access.getMaxValue (globalType, globalIndex, parameterId) : 0;
}

bool Q2020GlobalDataAccessor::isParameterEnabled (const Data* data, int parameterId) const
{
    // Counts only while the curve reads velocityCurveConst (3). With null data the curve reads 0,
    // so the constant velocity is disabled. Any other id, valid or not, counts.
    if (parameterId == q2020::constVelocity)
        return getRawValue (data, q2020::velocityCurve) == q2020::velocityCurveConst;
    return true;
}

juce::String Q2020GlobalDataAccessor::getValueText (const Data* data, int parameterId) const
{
    // Other ids and invalid input give an empty text; only the constant velocity's raw value is
    // turned into text by the table.
    if (parameterId != q2020::constVelocity || ! isValid (data, parameterId))
        return {};
    return access.getValueText (globalType, globalIndex, parameterId, getRawValue (data, parameterId));
}
