#include "models/q2090/Q2090GlobalData.h"

#include "models/families/wexlo/WexloGlobalImage.h"
#include "models/families/wexlo/WexloLayout.h"

namespace
{
    using namespace wexlo;
    using GlobalImage = std::array<juce::uint8, 88>;

    // Byte 24 holds 0: the Q2090 has no local control.
    constexpr GlobalImage factoryGlobal = makeSharedGlobalImage<88> (0);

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

    const std::array<ParameterTableEntry, 5>& velocityRows()
    {
        static const std::array<ParameterTableEntry, 5> rows { {
            // clang-format off
            { 3, 0, 0, 0xff, 0,   8, 0, 3, "VerocityCurve" }, // keys' curve
            { 4, 1, 0, 0xff, 1, 127, 0, 1, "Value" },         // keys' constant velocity
            { 5, 2, 0, 0xff, 0,   3, 0, 3, "VerocityCurve" }, // pads' curve
            { 6, 3, 0, 0xff, 1, 127, 0, 1, "Value" },         // pads' constant velocity
            { 7, 4, 0, 0xff, 1, 127, 0, 1, "Value" },         // the touch scale's note-on velocity
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, 6>& commonRows()
    {
        static const std::array<ParameterTableEntry, 6> rows { {
            // clang-format off
            {  8,  0, 0, 0xff, 0, 2, 0, 3, "OnOff" },      // pad retrigger
            {  9,  8, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // tap click
            { 10,  9, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // scroll direction
            { 11, 16, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // a flag no page shows
            { 12, 24, 0, 0xff, 0, 9, 0, 1, "Brightness" }, // brightness
            { 13, 25, 0, 0xff, 0, 1, 0, 3, "OnOff" },      // auto display off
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

const std::array<juce::uint8, 88>& q2090::getDefaultGlobalImage() noexcept
{
    return factoryGlobal;
}

Q2090GlobalData::Q2090GlobalData() : ImageGlobalData (factoryGlobal) {}

Q2090GlobalDataParameterTable::Q2090GlobalDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { midiRows(),     1,  0, 0 },
          { velocityRows(), 1,  8, 8 },
          { commonRows(),   1, 32, 8 },
        // clang-format on
    })
{
}

Q2090GlobalParameterDataAccessor::Q2090GlobalParameterDataAccessor (const StringTable* strings)
    : TableGlobalParameterDataAccessor (model_traits::q2090, std::make_unique<Q2090GlobalDataParameterTable>(),
                                        std::make_unique<Q2090GlobalData>(), strings, { blockOrders, {}, {} })
{
}
