#pragma once

#include "core/data/ParameterTable.h"
#include "models/kit/StandardData.h"
#include "models/kit/TableAccessor.h"

#include <array>

namespace q2090
{
    /** The factory-default global image. */
    const std::array<juce::uint8, (size_t) model_traits::q2090.globalSize>& getDefaultGlobalImage() noexcept;

    /** The MIDI group's parameters (global group 0). */
    namespace midiId
    {
        inline constexpr int globalChannel = 0; ///< 0-15, no "Global"
        inline constexpr int routing = 1;
        inline constexpr int clockSource = 2; ///< 0 auto, 1 internal, 2 USB, 3 MIDI
    }
}

/** The Q2090's global block; a new one holds the factory-default image. */
class Q2090GlobalData : public ImageGlobalData
{
public:
    Q2090GlobalData();
};

/** The Q2090's global table: the MIDI group (0: bytes 0, 16 and 17), the
    velocity group (1: bytes 8-12) and the common group (2: bytes 32, 40,
    41, 48, 56, 57), one controller each; whole bytes. */
class Q2090GlobalDataParameterTable : public StandardParameterTable
{
public:
    Q2090GlobalDataParameterTable();
};

/**
    Reads and writes the Q2090's global block through its table: the raw
    bytes, every parameter enabled, none shown on the panel; blocks of the
    three groups (edit types 14-16) keep every parameter, the flag no page
    shows included, with the model's own id.
*/
class Q2090GlobalParameterDataAccessor : public TableGlobalParameterDataAccessor
{
public:
    explicit Q2090GlobalParameterDataAccessor (const StringTable* strings);
};
