#pragma once

#include "core/data/Data.h"
#include "core/data/ParameterBlock.h"
#include "core/roles/ParameterInformation.h"
#include "core/roles/SceneParameterTable.h"

class StringTable;

#include <span>
#include <vector>

/**
    The value arithmetic of a parameter-table row, the same in every model.

    readParameterValue gives ((byte >> bitShift) & mask) - bias, the byte read
    unsigned. writeParameterValue stores ((value + bias) & mask) << bitShift in
    8-bit arithmetic, clearing only the field's bits: values are masked, never
    clamped to the row's range. A row whose byte lies outside the block reads 0
    and writes nothing.
*/
int readParameterValue (const Data& data, const ParameterTableEntry& row);
void writeParameterValue (Data& data, const ParameterTableEntry& row, int value);

/**
    How one controller type lies in the image: its rows (the parameter id is
    the row index), how many controllers it has, and where controller i's
    block starts (baseOffset + i * stride, added to each row's byteOffset).
    A single controller with absolute offsets has base 0 and stride 0.

    The index policy is the type's rule for the controller index: checked
    (only 0 .. numControllers - 1 find rows) or ignored (some models do not
    look at the index of a single-controller type: every index finds the
    rows and no stride is added). A type without rows finds nothing (a gap in
    the type numbers).
*/
enum class IndexPolicy {
    checked,
    ignored
};

struct ControllerTypeLayout
{
    std::span<const ParameterTableEntry> rows;
    int numControllers = 0;
    int baseOffset = 0;
    int stride = 0;
    IndexPolicy indexPolicy = IndexPolicy::checked;
};

/**
    A parameter table built from constant row arrays, one layout per
    controller type (the type number is the position in the list). Models
    whose lookup follows the common stride rule derive from it and pass their
    layouts; the row arrays must outlive the table (models keep them static).
*/
class StandardParameterTable : public SceneParameterTable
{
public:
    explicit StandardParameterTable (std::vector<ControllerTypeLayout> layoutsToUse);

    bool findEntry (ParameterTableEntry& out, int controllerType, int controllerIndex, int parameterId) const override;
    int getNumControllerTypes() const override;
    int getNumControllers (int controllerType) const override;
    int getNumParameters (int controllerType) const override;

private:
    const ControllerTypeLayout* getLayout (int controllerType) const noexcept;

    std::vector<ControllerTypeLayout> layouts;
};

/**
    The accessor operations that a model's table alone decides: raw values,
    ranges, names and value texts, and the parameter-block pattern. A model's
    SceneDataAccessor (or GlobalParameterDataAccessor) forwards these slots
    here and adds its own rules.

    Every operation answers "no row" when the table has no such parameter or
    the data are absent: 0 for reads, nothing written, empty texts.
*/
class ParameterTableAccess
{
public:
    /** Neither the table nor the strings are owned; both must outlive this
        object. Without strings every text is empty. */
    ParameterTableAccess (const SceneParameterTable& tableToUse, int modelIdToUse,
                          const StringTable* stringsToUse = nullptr) noexcept
        : table (tableToUse), strings (stringsToUse), modelId (modelIdToUse) {}

    const SceneParameterTable& getTable() const noexcept { return table; }
    int getModelId() const noexcept { return modelId; }

    int getRawValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const;
    void setRawValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const;

    /** The row's range; 0 without a row. The data are not read. */
    int getMinValue (int controllerType, int controllerIndex, int parameterId) const;
    int getMaxValue (int controllerType, int controllerIndex, int parameterId) const;

    /** Item `controllerType` of "ControllerNames". */
    juce::String getControllerName (int controllerType) const;

    /** Item `id` of the row in "ParameterNames". */
    juce::String getParameterName (int controllerType, int controllerIndex, int parameterId) const;

    /** Item `value` of the row's value list; empty for a value the list lacks
        (every negative value). */
    juce::String getValueText (int controllerType, int controllerIndex, int parameterId, int value) const;

    /** getValueText of the raw value the data hold (0 without data). Models
        whose getValue differs from the raw value compose their own. */
    juce::String getCurrentValueText (const Data* data, int controllerType, int controllerIndex, int parameterId) const;

    /** This model's id, the target's edit type, type and index, and one pair
        (id, raw value) per id of `blockOrder`. Without data the block keeps
        its default state. */
    ParameterBlockData getParameterBlock (const Data* data, const ParameterInformation& target,
                                          std::span<const int> blockOrder) const;

    /** Writes each pair onto the target controller in the block's order, only
        when the block comes from this model. The block's own source
        controller is not consulted. */
    void setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const;

    /** Copies each id of `blockOrder` of the target controller from `defaults`. */
    void initialiseParameterBlock (Data* data, const ParameterInformation& target,
                                   const Data& defaults, std::span<const int> blockOrder) const;

private:
    const SceneParameterTable& table;
    const StringTable* strings;
    const int modelId;
};
