#include "models/q2120/Q2120ParameterTables.h"

#include "models/families/studio/StudioGlobalData.h"
#include "models/q2120/Q2120Layout.h"

#include <array>
#include <vector>

namespace
{
    using namespace q2120;

    // id, byte, shift, mask, min, max, bias, kind, value list.
    // Kind: 1 number, 2 name character, 3 choice, 4 the LED mode.

    const std::array<ParameterTableEntry, numCommonParameters>& commonRows()
    {
        static const std::array<ParameterTableEntry, numCommonParameters> rows = [] {
            std::array<ParameterTableEntry, numCommonParameters> r {};
            for (int k = 0; k < nameLength; ++k)
                r[(size_t) k] = { k, k, 0, 0xff, 0, 127, 0, 2, "Ascii" }; // name character k
            r[ledMode] = { 32, ledMode, 0, 0xff, 0, 1, 0, 4, "OnOff" }; // LED mode
            return r;
        }();
        return rows;
    }

    // Relative to the control's eight bytes.
    const std::array<ParameterTableEntry, numKnobSliderParameters>& knobSliderRows()
    {
        static const std::array<ParameterTableEntry, numKnobSliderParameters> rows { {
            // clang-format off
            { 12, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { 13, 1, 0, 0xff, 0,   1, 0, 3, "AssignType" }, // enable
            { 14, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // CC number
            { 15, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // left value
            { 16, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // right value
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, numButtonParameters>& buttonRows()
    {
        static const std::array<ParameterTableEntry, numButtonParameters> rows { {
            // clang-format off
            { 17, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },     // MIDI channel
            { 18, 1, 0, 0xff, 0,   2, 0, 3, "AssignType" }, // assign type
            { 19, 2, 0, 0xff, 0, 127, 0, 1, "Value" },      // note or CC number
            { 20, 3, 0, 0xff, 0, 127, 0, 1, "Value" },      // off value
            { 21, 4, 0, 0xff, 0, 127, 0, 1, "Value" },      // on value
            { 22, 5, 0, 0xff, 0,   1, 0, 3, "SwType" },     // behaviour
            // clang-format on
        } };
        return rows;
    }

    const std::array<ParameterTableEntry, numJogWheelParameters>& jogWheelRows()
    {
        static const std::array<ParameterTableEntry, numJogWheelParameters> rows { {
            // clang-format off
            { 23, 0, 0, 0xff, 0,  16, 0, 1, "MidiCh" },           // MIDI channel
            { 24, 1, 0, 0xff, 0,   6, 0, 3, "JogDialValueType" }, // value type
            { 25, 2, 0, 0xff, 0,   1, 0, 3, "OnOff" },            // acceleration (the page stores 0-2)
            { 26, 3, 0, 0xff, 0, 127, 0, 1, "Value" },            // sign-magnitude CC number
            { 27, 4, 0, 0xff, 0, 127, 0, 1, "Value" },            // inc/dec clockwise CC number
            { 28, 5, 0, 0xff, 0, 127, 0, 1, "Value" },            // inc/dec counter-clockwise CC number
            { 29, 6, 0, 0xff, 0, 127, 0, 1, "Value" },            // continuous CC number
            { 30, 7, 0, 0xff, 0, 127, 0, 1, "Value" },            // continuous minimum
            { 31, 8, 0, 0xff, 0, 127, 0, 1, "Value" },            // continuous maximum
            // clang-format on
        } };
        return rows;
    }

    // Group 0 in its order: channel, mode, the name's 26 bytes, byte 80,
    // battery type, scrub, byte 79 and byte 80 again.
    const std::vector<ParameterTableEntry>& globalCommonRows()
    {
        static const std::vector<ParameterTableEntry> rows = [] {
            std::vector<ParameterTableEntry> r {
                { 0, 0, 0, 0xff, 0, 15, 0, 1, "MidiCh" }, // global MIDI channel
                { 1, 1, 0, 0xff, 0, 6, 0, 3, "ControllerMode" }, // controller mode
            };
            const auto& name = studio::wirelessDeviceName;
            for (int k = 0; k < name.length; ++k)
                r.push_back ({ 2 + k, name.offset + k, 0, 0xff, 0, 127, 0, 2, "Ascii" }); // name character k
            r.push_back ({ 36, 80, 0, 0xff, 0, 1, 0, 3, "OnOff" }); // byte 80, no control
            r.push_back ({ 37, 2, 0, 0xff, 0, 1, 0, 3, "OnOff" }); // battery type
            r.push_back ({ 40, 3, 0, 0xff, 0, 1, 0, 3, "OnOff" }); // scene button as scrub
            r.push_back ({ 38, 79, 0, 0xff, 0, 1, 0, 3, "OnOff" }); // byte 79, no control
            r.push_back ({ 39, 80, 0, 0xff, 0, 1, 0, 3, "OnOff" }); // byte 80 again, no control
            jassert ((int) r.size() == numGlobalCommonParameters);
            return r;
        }();
        return rows;
    }

    // Relative to byte 64: USB operation at 0-3, battery operation at 8-11.
    const std::array<ParameterTableEntry, numPowerManagementParameters>& powerManagementRows()
    {
        static const std::array<ParameterTableEntry, numPowerManagementParameters> rows { {
            // clang-format off
            { 28,  0, 0, 0xff, 0, 4, 0, 3, "AutoPowerOffType" }, // USB auto power off, no control
            { 29,  1, 0, 0xff, 0, 1, 0, 3, "OnOff" },            // USB auto LED off
            { 30,  2, 0, 0xff, 0, 2, 0, 1, "Value" },            // USB LED brightness
            { 31,  3, 0, 0xff, 0, 1, 0, 3, "OnOff" },            // USB LED illumination
            { 32,  8, 0, 0xff, 0, 4, 0, 3, "AutoPowerOffType" }, // battery auto power save
            { 33,  9, 0, 0xff, 0, 1, 0, 3, "OnOff" },            // battery auto LED off
            { 34, 10, 0, 0xff, 0, 2, 0, 1, "Value" },            // battery LED brightness
            { 35, 11, 0, 0xff, 0, 1, 0, 3, "OnOff" },            // battery LED illumination
            // clang-format on
        } };
        return rows;
    }

    constexpr std::span<const ParameterTableEntry> noRows {};
}

Q2120SceneDataParameterTable::Q2120SceneDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { commonRows(),     1,                   0,             0 },
          { knobSliderRows(), numStrips,           knobBase,      controllerStride },
          { knobSliderRows(), numStrips,           sliderBase,    controllerStride },
          { buttonRows(),     numStrips,           soloBase,      controllerStride },
          { buttonRows(),     numStrips,           muteBase,      controllerStride },
          { buttonRows(),     numStrips,           recBase,       controllerStride },
          { buttonRows(),     numStrips,           selectBase,    controllerStride },
          { buttonRows(),     numTransportButtons, transportBase, controllerStride },
          { jogWheelRows(),   1,                   jogWheelBase,  jogWheelStride },
        // clang-format on
    })
{
}

Q2120GlobalDataParameterTable::Q2120GlobalDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { globalCommonRows(),     1, 0,                   0, IndexPolicy::ignored },
          { noRows,                 1, 0,                   0 },
          { noRows,                 1, 0,                   0 },
          { powerManagementRows(),  1, powerManagementBase, powerManagementStride },
          { noRows,                 1, 0,                   0 },
        // clang-format on
    })
{
}
