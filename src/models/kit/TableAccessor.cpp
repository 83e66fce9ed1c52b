/*
 * Implements a parameter accessor, for either scene or global data, over a SceneParameterTable.
 * Most calls pass straight through to the table-driven access member. The TableAccessorRules add
 * four things on top: block orders for each edit type, a fixed name field, enable rules that
 * depend on a switch parameter's value, and wheel maps from parameter types to parameter ids.
 * Defaults, owned by the accessor, seed initialiseParameterBlock. Only the two roles instantiated
 * at the end exist.
 */
#include "models/kit/TableAccessor.h"

#include "core/util/CoreUtilities.h"
#include "core/util/NameFieldText.h"

#include <algorithm>
#include <type_traits>

namespace
{
    /** Scene blocks carry the model id the traits give them (another
        model's where the model runs on that model's accessor); global
        blocks always the model's own. */
    template <typename Role>
    int blockModelIdOf (const ModelTraits& traits) noexcept
    {
        // Chosen at compile time, so each instantiation compiles only the branch for its own role.
        if constexpr (std::is_same_v<Role, SceneDataAccessor>)
            return traits.getSceneBlockModelId();
        else
            return traits.modelId;
    }
}

// The access member is built from *table, so table has to be initialised before it.
template <typename Role>
TableDrivenAccessor<Role>::TableDrivenAccessor (const ModelTraits& traitsToUse, std::unique_ptr<SceneParameterTable> tableToOwn,
                                                std::unique_ptr<Data> defaultsToOwn, const StringTable* strings,
                                                TableAccessorRules rulesToUse)
    : traits (traitsToUse),
      table (std::move (tableToOwn)),
      defaults (std::move (defaultsToOwn)),
      rules (rulesToUse),
      access (*table, blockModelIdOf<Role> (traits), strings)
{
    // initialiseParameterBlock dereferences defaults without a check, so it has to be present.
    jassert (defaults != nullptr);

    for (int type = 0; type < table->getNumControllerTypes(); ++type)
    {
        // A controller type with a negative parameter count gets an empty list; a type with 3
        // parameters gets {0, 1, 2}.
        std::vector<int> ids ((size_t) juce::jmax (0, table->getNumParameters (type)));
        for (size_t id = 0; id < ids.size(); ++id)
            ids[id] = (int) id;
        everyIdOfType.push_back (std::move (ids));
    }
}

template <typename Role>
std::span<const int> TableDrivenAccessor<Role>::getBlockOrder (int editType, int controllerType) const
{
    // With no block orders in the rules, every edit type from 1 up shows all of the controller
    // type's ids in order, while edit type 0 and unknown controller types get an empty order.
    if (rules.blockOrders.empty())
    {
        if (editType < 1 || controllerType < 0 || controllerType >= (int) everyIdOfType.size())
            return {};
        return everyIdOfType[(size_t) controllerType];
    }

    // Once the rules have any orders, they are matched by edit type alone; the first match wins
    // whatever the controller type, and an edit type with no order gets an empty block.
    for (const auto& order : rules.blockOrders)
        if (order.editType == editType)
            return order.parameterIds;

    return {};
}

template <typename Role>
juce::String TableDrivenAccessor<Role>::getName (const Data& data) const
{
    const auto& field = rules.name;
    // A field that is missing, negative or runs past the end of the data gives an empty name.
    if (! field.exists() || data.getData() == nullptr || field.offset < 0 || field.offset + field.length > data.getSize())
        return {};

    return textOfNameField (data.getData() + field.offset, field.length);
}

template <typename Role>
void TableDrivenAccessor<Role>::setName (Data& data, const juce::String& name) const
{
    const auto& field = rules.name;
    if (! field.exists() || data.getData() == nullptr || field.offset < 0 || field.offset + field.length > data.getSize())
        return;

    const auto utf8 = name.toUTF8();
    std::vector<char> bytes;
    // Copies whole UTF-8 characters until the next one would overflow the field's room; for
    // example, "Piano" with a room of 4 becomes "Pian".
    for (auto p = utf8; ! p.isEmpty();)
    {
        const auto start = p;
        p.getAndAdvance();
        const auto width = (size_t) (p.getAddress() - start.getAddress());
        const auto room = (size_t) field.room() - bytes.size();
        if (width > room)
        {
            // When cutting at a character boundary is off, the leftover room is filled with the
            // leading bytes of the character that did not fit.
            if (! field.cutAtCharacterBoundary)
                bytes.insert (bytes.end(), start.getAddress(), start.getAddress() + room);
            break;
        }
        bytes.insert (bytes.end(), start.getAddress(), p.getAddress());
    }

    // If any byte is outside ASCII, the stored name stays unchanged.
    if (std::any_of (bytes.begin(), bytes.end(), [] (char c) { return (unsigned char) c >= 0x80; }))
        return;

    // The terminator goes after the copied bytes, and writeFixedWidthText writes into the full
    // field length.
    bytes.push_back (0);
    writeFixedWidthText (reinterpret_cast<char*> (data.getData() + field.offset), bytes.data(), field.length);
}

template <typename Role>
juce::Range<int> TableDrivenAccessor<Role>::getNameField() const
{
    const auto& field = rules.name;
    // With no name field, the result is an empty range.
    return field.exists() ? juce::Range<int> (field.offset, field.offset + field.length) : juce::Range<int>();
}

template <typename Role>
juce::String TableDrivenAccessor<Role>::getControllerName (const Data*, int controllerType) const
{
    return access.getControllerName (controllerType);
}

template <typename Role>
juce::String TableDrivenAccessor<Role>::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    // A type with only one controller gets no number; otherwise the number counts from 1, so index
    // 2 reads "3".
    return table->getNumControllers (controllerType) > 1 ? juce::String (controllerIndex + 1) : juce::String();
}

template <typename Role>
ParameterBlockData TableDrivenAccessor<Role>::getParameterBlock (const Data* data, const ParameterInformation& target) const
{
    // Reading and initialising use the same block order, so they cover the same parameters.
    return access.getParameterBlock (data, target, getBlockOrder (target.editType, target.controllerType));
}

template <typename Role>
void TableDrivenAccessor<Role>::setParameterBlock (Data* data, const ParameterInformation& target, const ParameterBlockData& block) const
{
    access.setParameterBlock (data, target, block);
}

template <typename Role>
void TableDrivenAccessor<Role>::initialiseParameterBlock (Data* data, const ParameterInformation& target) const
{
    access.initialiseParameterBlock (data, target, *defaults, getBlockOrder (target.editType, target.controllerType));
}

template <typename Role>
juce::String TableDrivenAccessor<Role>::getParameterName (const Data*, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getParameterName (controllerType, controllerIndex, parameterId);
}

template <typename Role>
int TableDrivenAccessor<Role>::getValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // No conversion is applied here: the value is the raw stored value.
    return getRawValue (data, controllerType, controllerIndex, parameterId);
}

template <typename Role>
void TableDrivenAccessor<Role>::setValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    setRawValue (data, controllerType, controllerIndex, parameterId, value);
}

template <typename Role>
int TableDrivenAccessor<Role>::getRawValue (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getRawValue (data, controllerType, controllerIndex, parameterId);
}

template <typename Role>
void TableDrivenAccessor<Role>::setRawValue (Data* data, int controllerType, int controllerIndex, int parameterId, int value) const
{
    access.setRawValue (data, controllerType, controllerIndex, parameterId, value);
}

template <typename Role>
int TableDrivenAccessor<Role>::getMinValue (const Data*, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getMinValue (controllerType, controllerIndex, parameterId);
}

template <typename Role>
int TableDrivenAccessor<Role>::getMaxValue (const Data*, int controllerType, int controllerIndex, int parameterId) const
{
    return access.getMaxValue (controllerType, controllerIndex, parameterId);
}

template <typename Role>
bool TableDrivenAccessor<Role>::isParameterEnabled (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // The first rule whose controller type matches and whose id range covers the parameter decides
    // the result; a parameter is enabled only while that rule's switch parameter holds the rule's
    // switchValue. A parameter with no matching rule is always enabled.
    for (const auto& rule : rules.enableRules)
        if (rule.controllerType == controllerType && parameterId >= rule.firstParameterId && parameterId <= rule.lastParameterId)
            return getValue (data, controllerType, controllerIndex, rule.switchParameterId) == rule.switchValue;

    return true;
}

template <typename Role>
juce::String TableDrivenAccessor<Role>::getValueText (const Data*, int controllerType, int controllerIndex, int parameterId, int value) const
{
    return access.getValueText (controllerType, controllerIndex, parameterId, value);
}

template <typename Role>
juce::String TableDrivenAccessor<Role>::getCurrentValueText (const Data* data, int controllerType, int controllerIndex, int parameterId) const
{
    // Reads the current value through getValue and formats it with the same value text used for
    // arbitrary values.
    return getValueText (data, controllerType, controllerIndex, parameterId, getValue (data, controllerType, controllerIndex, parameterId));
}

template <typename Role>
bool TableDrivenAccessor<Role>::findParameterOfType (int& parameterId, const Data*, int controllerType, int, int parameterType) const
{
    // Only the first wheel map for the controller type is used; if the parameter type is out of
    // range or its entry is negative, the result is false without checking any later map.
    for (const auto& map : rules.wheelMaps)
    {
        if (map.controllerType != controllerType)
            continue;

        if (parameterType < 0 || parameterType >= (int) map.parameterOfType.size())
            return false;

        const int found = map.parameterOfType[(size_t) parameterType];
        if (found < 0)
            return false;

        parameterId = found;
        return true;
    }

    // A controller type with no wheel map has no parameter for any type, and parameterId is left
    // unchanged.
    return false;
}

// The template is compiled only for these two roles, so any other role fails to link.
template class TableDrivenAccessor<SceneDataAccessor>;
template class TableDrivenAccessor<GlobalParameterDataAccessor>;
