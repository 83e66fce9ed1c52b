#include "models/q2090/Q2090GlobalData.h"

#include "models/families/wexlo/WexloGlobalData.h"
#include "models/families/wexlo/WexloLayout.h"

namespace
{
    using namespace wexlo;
    constexpr auto globalSize = (size_t) model_traits::q2090.globalSize;
    using GlobalImage = std::array<juce::uint8, globalSize>;

    // Byte 24 holds 0: the Q2090 has no local control.
    constexpr GlobalImage factoryGlobal = makeSharedGlobalImage<globalSize> (0);

    // id, byte, shift, mask, min, max, bias, kind, value list. Only "MidiCh"
    // and "Value" are in the model's strings; the pages name the others'
    // values themselves.
    const std::array<ParameterTableEntry, 3>& midiRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 0,  0, 0, 0xff, 0, 15, 0, 1, "MidiCh" },      // global channel (absolute bytes)
            { 1, 16, 0, 0xff, 0,  1, 0, 3, "Routing" },     // routing
            { 2, 17, 0, 0xff, 0,  3, 0, 3, "ClockSource" }, // clock source
            // clang-format on
        } };
        return rows;
    }

    template <int count>
    constexpr std::array<int, (size_t) count> everyId = firstParameterIds<count>();

    constexpr BlockOrder blockOrders[] {
        { globalMidiPage, everyId<3> },
        { globalVelocityPage, everyId<5> },
        { globalCommonPage, everyId<6> },
    };
}

const std::array<juce::uint8, (size_t) model_traits::q2090.globalSize>& q2090::getDefaultGlobalImage() noexcept
{
    return factoryGlobal;
}

Q2090GlobalData::Q2090GlobalData() : ImageGlobalData (factoryGlobal) {}

Q2090GlobalDataParameterTable::Q2090GlobalDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { midiRows(),        1,  0, 0 },
          { velocityRows<3>(), 1,  8, 8 },
          { commonRows<8>(),   1, 32, 8 },
        // clang-format on
    })
{
}

Q2090GlobalParameterDataAccessor::Q2090GlobalParameterDataAccessor (const StringTable* strings)
    : TableGlobalParameterDataAccessor (model_traits::q2090, std::make_unique<Q2090GlobalDataParameterTable>(),
                                        std::make_unique<Q2090GlobalData>(), strings, { blockOrders, {}, {} })
{
}
