#include "models/q2100/Q2100GlobalData.h"

#include "models/families/wexlo/WexloGlobalData.h"
#include "models/families/wexlo/WexloLayout.h"

namespace
{
    using namespace wexlo;
    using namespace q2100;
    constexpr auto globalSize = (size_t) model_traits::q2100.globalSize;
    using GlobalImage = std::array<juce::uint8, globalSize>;

    constexpr GlobalImage makeDefaultGlobal()
    {
        auto image = makeSharedGlobalImage<globalSize> (1); // local control on

        // The favourites' programs: [261] (the first synth), [001], ...
        constexpr int favourites[numFavourites] { 260, 0, 4, 38, 79, 82, 122, 128, 180, 182, 221, 243, 265, 268, 272, 398 };
        for (size_t k = 0; k < (size_t) numFavourites; ++k)
        {
            image[64 + 2 * k] = (juce::uint8) (favourites[k] & 0xff);
            image[65 + 2 * k] = (juce::uint8) (favourites[k] >> 8);
        }

        image[96] = 4; // the touch scale's Y: "Cutoff"
        image[97] = 5; // the touch pad's X: "Resonance"
        image[98] = 4; // the touch pad's Y: "Cutoff"
        return image;
    }

    constexpr GlobalImage factoryGlobal = makeDefaultGlobal();

    // id, byte, shift, mask, min, max, bias, kind, value list. Only "MidiCh"
    // and "Value" are in the strings; the pages name the others' values.
    const std::array<ParameterTableEntry, 4>& midiRows()
    {
        static const std::array<ParameterTableEntry, 4> rows { {
            // clang-format off
            { 0,  0, 0, 0xff, 0, 15, 0, 1, "MidiCh" },       // global channel (absolute bytes)
            { 1, 16, 0, 0xff, 0,  1, 0, 3, "Routing" },      // routing
            { 2, 17, 0, 0xff, 0,  2, 0, 3, "ClockSource" },  // clock source
            { 3, 24, 0, 0xff, 0,  1, 0, 3, "LocalControl" }, // local control
            // clang-format on
        } };
        return rows;
    }

    // Favourite k's low and high byte: ids 15 + 2k and 16 + 2k.
    std::array<ParameterTableEntry, 2 * numFavourites> makeFavouriteRows()
    {
        std::array<ParameterTableEntry, 2 * numFavourites> rows {};
        for (int p = 0; p < 2 * numFavourites; ++p)
            rows[(size_t) p] = { 15 + p, p, 0, 0xff, 0, 255, 0, 1, "Value" };
        return rows;
    }

    const std::array<ParameterTableEntry, 2 * numFavourites>& favouriteRows()
    {
        static const auto rows = makeFavouriteRows();
        return rows;
    }

    const std::array<ParameterTableEntry, 3>& soundRows()
    {
        static const std::array<ParameterTableEntry, 3> rows { {
            // clang-format off
            { 47, 0, 0, 0xff, 0, 13, 0, 3, "Sound" }, // the touch scale's Y
            { 48, 1, 0, 0xff, 0, 13, 0, 3, "Sound" }, // the touch pad's X
            { 49, 2, 0, 0xff, 0, 13, 0, 3, "Sound" }, // the touch pad's Y
            // clang-format on
        } };
        return rows;
    }

    bool hasBlocks (int editType) noexcept
    {
        switch (editType)
        {
            case globalMidiPage:
            case globalVelocityPage:
            case globalCommonPage:
            case globalFavoritePage:
            case globalSoundPage:
                return true;
            default:
                return false;
        }
    }
}

const std::array<juce::uint8, (size_t) model_traits::q2100.globalSize>& q2100::getDefaultGlobalImage() noexcept
{
    return factoryGlobal;
}

Q2100GlobalData::Q2100GlobalData() : ImageGlobalData (factoryGlobal) {}

Q2100GlobalDataParameterTable::Q2100GlobalDataParameterTable()
    : StandardParameterTable ({
        // clang-format off
          { midiRows(),        1,  0, 0 },
          { velocityRows<4>(), 1,  8, 8 },
          { commonRows<9>(),   1, 32, 8 },
          { favouriteRows(),   1, 64, 0 },
          { soundRows(),       1, 96, 0 },
        // clang-format on
    })
{
}

int Q2100GlobalDataParameterTable::getNumParameters (int controllerType) const
{
    // The local control has a row but is not counted: blocks stop before it.
    if (controllerType == globalMidi)
        return midiId::localControl;
    return StandardParameterTable::getNumParameters (controllerType);
}

Q2100GlobalParameterDataAccessor::Q2100GlobalParameterDataAccessor (const StringTable* strings)
    : TableGlobalParameterDataAccessor (model_traits::q2100, std::make_unique<Q2100GlobalDataParameterTable>(),
                                        std::make_unique<Q2100GlobalData>(), strings)
{
}

juce::String Q2100GlobalParameterDataAccessor::getControllerNumberText (const Data*, int controllerType, int controllerIndex) const
{
    return controllerType == globalFavorite || controllerType == globalSound ? juce::String (controllerIndex + 1) : juce::String();
}

std::span<const int> Q2100GlobalParameterDataAccessor::getBlockOrder (int editType, int controllerType) const
{
    // The counted parameters of the target's group, for the tabs' edit types only.
    return hasBlocks (editType) ? TableGlobalParameterDataAccessor::getBlockOrder (editType, controllerType) : std::span<const int>();
}
