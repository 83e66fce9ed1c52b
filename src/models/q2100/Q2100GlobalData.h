#pragma once

#include "core/data/ParameterTable.h"
#include "models/kit/StandardData.h"
#include "models/kit/TableAccessor.h"

#include <array>

/*
    The Q2100's global data: the Q2090's bytes 0-63 with the local control
    at byte 24, sixteen favourite programs (bytes 64-95) and the sound
    parameters the three touch controls drive (bytes 96-98).
*/
namespace q2100
{
    /** The factory-default global image. */
    const std::array<juce::uint8, (size_t) model_traits::q2100.globalSize>& getDefaultGlobalImage() noexcept;

    /** The global groups beyond the three both keyboards share (wexlo::GlobalGroup). */
    enum GlobalGroup {
        globalFavorite = 3, ///< bytes 64-95
        globalSound = 4 ///< bytes 96-98
    };

    /** The global window's tabs beyond the shared three (wexlo::EditType
        14-16); "EditTypes" names neither. */
    enum GlobalEditType {
        globalFavoritePage = 18,
        globalSoundPage = 19
    };

    inline constexpr int numEditTypes = 20;

    /** The MIDI group's parameters (global group 0). */
    namespace midiId
    {
        inline constexpr int globalChannel = 0; ///< 0-15
        inline constexpr int routing = 1; ///< 0 "Controller", 1 "MIDI I/F"
        inline constexpr int clockSource = 2; ///< 0 auto, 1 internal, 2 USB
        inline constexpr int localControl = 3; ///< 0 off, 1 on; in no block

        inline constexpr int numClockSources = 3;
    }

    /** The device's sound programs, named by the strings' program lists; a
        program is its index in the flat list. */
    inline constexpr int numPrograms = 512;

    /** Favourites 0-7 are F1-F8 of "SET A", 8-15 those of "SET B". */
    inline constexpr int numFavourites = 16;
    inline constexpr int favouritesPerSet = 8;

    namespace favouriteId
    {
        /** Favourite k keeps its program index little-endian in two parameters. */
        constexpr int lowByte (int favourite) noexcept { return 2 * favourite; }
        constexpr int highByte (int favourite) noexcept { return 2 * favourite + 1; }

        constexpr int programOf (int low, int high) noexcept { return low + 256 * high; }
    }

    /** The sound parameters the touch controls drive (global group 4). */
    namespace soundId
    {
        inline constexpr int touchScaleY = 0;
        inline constexpr int touchPadX = 1;
        inline constexpr int touchPadY = 2;

        /** "Off", "Pitch Bend" ... "Porta Time": items 0-13. */
        inline constexpr int numTargets = 14;
    }
}

/** The Q2100's global block; a new one holds the factory-default image. */
class Q2100GlobalData : public ImageGlobalData
{
public:
    Q2100GlobalData();
};

/**
    The Q2100's global table: MIDI (group 0: bytes 0, 16, 17 and 24),
    velocity (1: bytes 8-12), common (2: bytes 32, 40, 41, 48, 56, 57),
    favourites (3: bytes 64-95) and sound (4: bytes 96-98); one controller
    each, whole bytes. The MIDI group counts three parameters: the local
    control is found by its id but lies outside the group's count, so no
    block copies or resets it.
*/
class Q2100GlobalDataParameterTable : public StandardParameterTable
{
public:
    Q2100GlobalDataParameterTable();

    int getNumParameters (int controllerType) const override;
};

/**
    Reads and writes the Q2100's global block through its table: the raw
    bytes, unclamped, every parameter enabled, none shown on the panel; the
    favourite and sound groups are numbered from 1, the others not.
    Blocks of the five tabs (edit types 14-16, 18 and 19) keep the counted
    parameters of their group with the model's own id.
*/
class Q2100GlobalParameterDataAccessor : public TableGlobalParameterDataAccessor
{
public:
    explicit Q2100GlobalParameterDataAccessor (const StringTable* strings);

    juce::String getControllerNumberText (const Data* data, int controllerType, int controllerIndex) const override;

protected:
    std::span<const int> getBlockOrder (int editType, int controllerType) const override;
};
