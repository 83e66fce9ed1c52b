#pragma once

#include "core/data/ParameterTable.h"
#include "core/registry/ModelTraits.h"
#include "core/roles/GlobalParameterDataAccessor.h"
#include "core/roles/SceneDataAccessor.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class StringTable;

/** The parameter ids that the blocks of one edit type keep, in their order. */
struct BlockOrder
{
    int editType = 0;
    std::span<const int> parameterIds;
};

/** Which parameter of a controller type the panel wheel steps: entry n is the
    parameter shown for parameter type n, -1 where that type shows nothing. */
struct WheelMap
{
    int controllerType = 0;
    std::span<const int> parameterOfType;
};

/** A name kept in the image as fixed-width ASCII text padded with blanks.
    A new name is cut to the field's room in UTF-8 bytes (at a character
    boundary, or at the byte where the model cuts it); a name that is not
    plain ASCII within that width is refused and the stored one stays.
    Reading gives one character per byte of 7-bit text; bytes of 0x80 and
    above, which the device never keeps, read as outside text (a UTF-8
    letter as that letter, any other stretch as a mark). */
struct NameField
{
    int offset = 0;
    int length = 0; ///< 0: the model keeps no name
    bool cutAtCharacterBoundary = true;

    /** At most length - 1 bytes of a name are kept: the device keeps the
        last byte of the field for the text's end (it is written as a blank
        like the rest of the padding). */
    bool reservesLastByte = false;

    constexpr int room() const noexcept { return reservesLastByte ? length - 1 : length; }

    constexpr bool exists() const noexcept { return length > 0; }
};

/** Parameters of a controller that mean something only while another
    parameter of the same controller holds one value: a wheel's numbers
    while it is enabled, a constant velocity while the curve plays it. */
struct EnableRule
{
    int controllerType = 0;
    int firstParameterId = 0, lastParameterId = 0; ///< the parameters that depend on the switch, both included
    int switchParameterId = 0;
    int switchValue = 0; ///< the one value of the switch that enables them
};

/** The parameter ids 0 .. count - 1 in order: the block order, or the wheel
    map, of a controller whose every parameter takes part. */
template <int count>
constexpr std::array<int, (size_t) count> firstParameterIds()
{
    std::array<int, (size_t) count> ids {};
    for (int i = 0; i < count; ++i)
        ids[(size_t) i] = i;
    return ids;
}

/** What a model's accessor needs besides its table, as data. */
struct TableAccessorRules
{
    /** Empty: a block keeps every parameter of its controller's type in id
        order, for every edit type from 1. Otherwise only the listed edit
        types have blocks. */
    std::span<const BlockOrder> blockOrders;

    /** Empty: the wheel steps nothing on any controller. */
    std::span<const WheelMap> wheelMaps;

    NameField name;

    /** Empty: every parameter is enabled. */
    std::span<const EnableRule> enableRules {};
};

/**
    A model's accessor answered through its parameter table: every slot of
    the role (SceneDataAccessor, or GlobalParameterDataAccessor over the global
    data) is implemented here the way the table decides it.

    - values are the raw values (no transform), ranges the rows' ranges;
    - a parameter is enabled unless a rule makes it depend on a switch that
      is off;
    - a controller type with several controllers numbers them from 1;
    - blocks carry the model id of the traits (for scenes the traits' scene
      block model id) and follow the rules' block orders; a controller resets from the accessor's own default image;
    - the name comes from the rules' name field (none: empty, not written).

    A model derives from it and overrides only the slots where it differs
    (its enable rules, value transforms, number texts). Owns its table and its
    default image; the string table is the environment's and must outlive the
    accessor (without one every text is empty). Message thread only.
*/
template <typename Role>
class TableDrivenAccessor : public Role
{
public:
    TableDrivenAccessor (const ModelTraits& traits, std::unique_ptr<SceneParameterTable> table,
                         std::unique_ptr<Data> defaults, const StringTable* strings, TableAccessorRules rules = {});

    juce::String getName (const Data& data) const override;
    void setName (Data& data, const juce::String& name) const override;
    juce::Range<int> getNameField() const override;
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

    const SceneParameterTable& getTable() const noexcept { return *table; }
    const Data& getDefaults() const noexcept { return *defaults; }
    const ModelTraits& getTraits() const noexcept { return traits; }

protected:
    /** The ids a block of that edit type keeps for a controller of that type
        (empty: no block). */
    virtual std::span<const int> getBlockOrder (int editType, int controllerType) const;

private:
    const ModelTraits& traits;
    // The table goes after the default image: destroyed in reverse order.
    std::unique_ptr<SceneParameterTable> table;
    std::unique_ptr<Data> defaults;
    TableAccessorRules rules;
    ParameterTableAccess access;
    std::vector<std::vector<int>> everyIdOfType;

    JUCE_DECLARE_NON_COPYABLE (TableDrivenAccessor)
};

extern template class TableDrivenAccessor<SceneDataAccessor>;
extern template class TableDrivenAccessor<GlobalParameterDataAccessor>;

/** A model's scene accessor over its table. */
using TableSceneDataAccessor = TableDrivenAccessor<SceneDataAccessor>;

/** A model's global-parameter accessor over its global table. */
using TableGlobalParameterDataAccessor = TableDrivenAccessor<GlobalParameterDataAccessor>;
