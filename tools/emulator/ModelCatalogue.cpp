/*
 * Holds the fixed table of supported models and looks models up in it. getAllModels builds the
 * table on first use and hands out the same vector each time, findModelByCode searches it by code
 * without regard to case, and getPortBaseName trims a display name for naming ports. The step
 * sequencer's row has zero scenes, scene size and global size, while the controllers' rows give
 * what their memory holds.
 */
#include "ModelCatalogue.h"

#include <algorithm>
#include <cctype>

namespace emulator
{

    const std::vector<ModelInfo>& getAllModels()
    {
        using G = ProtocolGeneration;

        // The device names are the editor's English display names. "Brasko2 " and
        // "Tolvin2 " really end in a blank there.
        static const std::vector<ModelInfo> models {
            //  code    id  family  name                  protocol          scenes size  global
            // clang-format off
        { "Q2150", 0,  0x160, "Ostrel",               G::stepSequencer, 0,  0,   0 },
        { "Q2110", 1,  0x136, "Brasko Studio",        G::second,        8,  240, 128 },
        { "Q2120", 2,  0x137, "Sarnek Studio",        G::second,        5,  560, 128 },
        { "Q2130", 3,  0x138, "Dunmar2/Air",          G::first,         1,  256, 0 },
        { "Q2140", 4,  0x139, "Dunmar2-25 Air",       G::first,         1,  256, 0 },
        { "Q2090", 5,  0x11c, "wexlo-25/49",          G::first,         16, 640, 88 },
        { "Q2100", 6,  0x127, "Quorrin wexlo-25/49",  G::first,         16, 640, 104 },
        { "Q2050", 7,  0x111, "Brasko2 ",             G::first,         1,  64,  0 },
        { "Q2060", 8,  0x112, "Tolvin2 ",             G::first,         4,  97,  47 },
        { "Q2070", 9,  0x113, "Sarnek2",              G::first,         1,  339, 0 },
        { "Q2080", 10, 0x10b, "Dunmar-25",            G::first,         1,  256, 0 },
        { "Q2040", 11, 0x10a, "Dunmar-37/61",         G::first,         1,  256, 0 },
        { "Q2010", 12, 0x102, "Brasko",               G::first,         1,  256, 0 },
        { "Q2020", 13, 0x103, "Tolvin",               G::first,         4,  240, 64 },
        { "Q2030", 14, 0x104, "Sarnek",               G::first,         4,  256, 0 },
            // clang-format on
        };

        // models is a function-local static, built once on the first call and kept to the end of
        // the program, so the returned reference stays valid.
        return models;
    }

    std::optional<ModelInfo> findModelByCode (std::string_view code)
    {
        auto sameCode = [code] (const ModelInfo& model) {
            // The four-iterator std::equal also compares lengths, so "Q201" does not match
            // "Q2010". toupper gets each char as unsigned char because it needs a value that fits
            // in unsigned char.
            return std::equal (model.code.begin(), model.code.end(), code.begin(), code.end(),
                               [] (char a, char b) {
                return std::toupper (static_cast<unsigned char> (a))
                    == std::toupper (static_cast<unsigned char> (b));
            });
        };

        const auto& models = getAllModels();
        // Every code in the table is unique, so the first match is the only one. The model is
        // returned as a copy.
        auto found = std::find_if (models.begin(), models.end(), sameCode);

        if (found == models.end())
            return std::nullopt;

        return *found;
    }

    std::string getPortBaseName (const ModelInfo& model)
    {
        auto name = model.deviceName;

        // Only trailing blanks are removed: "Brasko2 " becomes "Brasko2", while the inner blank of
        // "Brasko Studio" stays.
        while (! name.empty() && name.back() == ' ')
            name.pop_back();

        return name;
    }

} // namespace emulator
