/*
 * Turns parameter-table rows into reads and writes of single bit fields inside a data block.
 * StandardParameterTable resolves a (type, index, id) triple to a row whose byteOffset is made
 * absolute from the layout's base and stride. ParameterTableAccess looks rows up through any
 * SceneParameterTable, reads or writes them with the two free functions, names values through the
 * optional StringTable, and moves a controller's values as ordered (id, value) pairs.
 */
#include "core/data/ParameterTable.h"

#include "core/resources/StringTable.h"

namespace
{
    // Index of the row's byte in the block, or -1 when the block has no such
    // byte: a faulty row must not reach outside the image.
    int fieldIndex (const Data& data, const ParameterTableEntry& row)
    {
        // Casting to unsigned turns a negative offset into a huge one, so one comparison rejects
        // it along with offsets at or past the block size. A byteless block (null data, size 0)
        // has no valid offset.
        const auto offset = (juce::uint32) row.byteOffset; // offsets are used unsigned
        if (data.getData() == nullptr || offset >= (juce::uint32) juce::jmax (0, data.getSize()))
            return -1;

        return (int) offset;
    }
}

int readParameterValue (const Data& data, const ParameterTableEntry& row)
{
    const int index = fieldIndex (data, row);
    if (index < 0)
        return 0;

    // Example: byte 0xB4, shift 4, mask 0x0F and bias 1 give (0xB4 >> 4) & 0x0F = 11, minus 1 =
    // 10.
    return (((int) data.getData()[index] >> row.bitShift) & row.mask) - row.bias;
}

void writeParameterValue (Data& data, const ParameterTableEntry& row, int value)
{
    const int index = fieldIndex (data, row);
    if (index < 0)
        return;

    // Everything in 8 bits: bits shifted past bit 7 are lost, as in the device.
    auto& byte = data.getData()[index];
    // The row's bits within the byte; mask bits shifted above bit 7 fall away, so the write
    // touches only bits that exist.
    const auto fieldMask = (juce::uint8) (((unsigned) row.mask << row.bitShift) & 0xffu);
    // Example: value 10, bias 1, mask 0x0F and shift 4 give 0xB0; value 20 wraps to 21 & 0x0F = 5,
    // stored as 0x50, since nothing clamps.
    const auto fieldBits = (juce::uint8) (((((unsigned) value + (unsigned) row.bias) & (unsigned) row.mask) << row.bitShift) & 0xffu);
    // The byte's other bits are kept: byte 0x34 with field bits 0xB0 becomes 0xB4.
    byte = (juce::uint8) ((byte & (juce::uint8) ~fieldMask) | (fieldBits & fieldMask));
}

//==============================================================================
StandardParameterTable::StandardParameterTable (std::vector<ControllerTypeLayout> layoutsToUse)
    : layouts (std::move (layoutsToUse))
{
}

const ControllerTypeLayout* StandardParameterTable::getLayout (int controllerType) const noexcept
{
    if (controllerType < 0 || controllerType >= (int) layouts.size())
        return nullptr;

    return &layouts[(size_t) controllerType];
}

bool StandardParameterTable::findEntry (ParameterTableEntry& out, int controllerType, int controllerIndex, int parameterId) const
{
    const auto* layout = getLayout (controllerType);
    if (layout == nullptr)
        return false;

    // With the ignored policy any index passes, negative included, and the stride term below is
    // zero.
    const bool ignoresIndex = layout->indexPolicy == IndexPolicy::ignored;
    if (! ignoresIndex && (controllerIndex < 0 || controllerIndex >= layout->numControllers))
        return false;

    // The parameter id is the row index, so ids past the type's rows, and every id of a type
    // without rows, find nothing.
    if (parameterId < 0 || parameterId >= (int) layout->rows.size())
        return false;

    out = layout->rows[(size_t) parameterId];
    // Example: row offset 3, base 40, stride 12 and index 2 give 3 + 40 + 24 = 67; out is a copy,
    // so the table's row keeps its relative offset.
    out.byteOffset += layout->baseOffset + (ignoresIndex ? 0 : controllerIndex * layout->stride);
    return true;
}

int StandardParameterTable::getNumControllerTypes() const
{
    return (int) layouts.size();
}

int StandardParameterTable::getNumControllers (int controllerType) const
{
    const auto* layout = getLayout (controllerType);
    return layout != nullptr ? layout->numControllers : 0;
}

int StandardParameterTable::getNumParameters (int controllerType) const
{
    const auto* layout = getLayout (controllerType);
    return layout != nullptr ? (int) layout->rows.size() : 0;
}

//==============================================================================
int ParameterTableAccess::getRawValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    ParameterTableEntry row;
    if (data == nullptr || ! table.findEntry (row, controllerType, controllerIndex, parameterId))
        return 0;

    return readParameterValue (*data, row);
}

void ParameterTableAccess::setRawValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    ParameterTableEntry row;
    if (data == nullptr || ! table.findEntry (row, controllerType, controllerIndex, parameterId))
        return;

    writeParameterValue (*data, row, value);
}

int ParameterTableAccess::getMinValue (int controllerType, int controllerIndex, int parameterId) const
{
    ParameterTableEntry row;
    return table.findEntry (row, controllerType, controllerIndex, parameterId) ? row.minValue : 0;
}

int ParameterTableAccess::getMaxValue (int controllerType, int controllerIndex, int parameterId) const
{
    ParameterTableEntry row;
    return table.findEntry (row, controllerType, controllerIndex, parameterId) ? row.maxValue : 0;
}

juce::String ParameterTableAccess::getControllerName (int controllerType) const
{
    if (strings == nullptr || controllerType < 0)
        return {};

    return strings->getText ("ControllerNames", controllerType);
}

juce::String ParameterTableAccess::getParameterName (int controllerType, int controllerIndex, int parameterId) const
{
    ParameterTableEntry row;
    if (strings == nullptr || ! table.findEntry (row, controllerType, controllerIndex, parameterId))
        return {};

    // Names are looked up by the row's id field, not by the parameterId argument.
    return strings->getText ("ParameterNames", row.id);
}

juce::String ParameterTableAccess::getValueText (int controllerType, int controllerIndex, int parameterId, int value) const
{
    ParameterTableEntry row;
    if (strings == nullptr || value < 0 || ! table.findEntry (row, controllerType, controllerIndex, parameterId))
        return {};

    return strings->getText (row.valueListName, value);
}

juce::String ParameterTableAccess::getCurrentValueText (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    return getValueText (controllerType, controllerIndex, parameterId,
                         getRawValue (data, controllerType, controllerIndex, parameterId));
}

ParameterBlockData ParameterTableAccess::getParameterBlock (const Data* data, const ParameterInformation& target,
                                                            std::span<const int> blockOrder) const
{
    ParameterBlockData block;
    if (data == nullptr)
        return block;

    block.modelId = modelId;
    block.editType = target.editType;
    block.sourceControllerType = target.controllerType;
    block.sourceControllerIndex = target.controllerIndex;

    // Pairs follow blockOrder, not the table's row order; an id the table lacks is still added,
    // with value 0.
    for (const int parameterId : blockOrder)
        block.addParameter (parameterId, getRawValue (data, target.controllerType, target.controllerIndex, parameterId));

    return block;
}

void ParameterTableAccess::setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const
{
    // Blocks from another model are ignored whole, since their ids index a different table.
    if (data == nullptr || block.modelId != modelId)
        return;

    ParameterPair pair;
    for (int i = 0; i < block.size(); ++i)
    {
        block.getPair (pair, i);
        // Each id is resolved against the target's type and index; ids with no row there are
        // skipped silently.
        setRawValue (data, target.controllerType, target.controllerIndex, pair.parameterId, pair.value);
    }
}

void ParameterTableAccess::initialiseParameterBlock (Data* data, const ParameterInformation& target,
                                                     const Data& defaults, std::span<const int> blockOrder) const
{
    if (data == nullptr)
        return;

    // Values are read from defaults at the target's own type and index, so defaults must share the
    // data's layout.
    for (const int parameterId : blockOrder)
        setRawValue (data, target.controllerType, target.controllerIndex, parameterId,
                     getRawValue (&defaults, target.controllerType, target.controllerIndex, parameterId));
}
