/*
 * Maps each global parameter id to its place in the device's global block and keeps editor-side
 * values within bounds. A compile-time table built from the section rows gives each id a device
 * byte, an optional bit, and bounds. Non-parameter ids are marked notAParameter. The editor set
 * stores three bytes per id, which initGlobalParameters fills from the table and setGlobalValue
 * clamps against. The converters walk every id, moving whole bytes, with the three bit parameters
 * packed into one shared byte.
 */
#include "sequencer/data/GlobalParameters.h"

#include <array>
#include <cstring>

namespace plavion_editor::q2150::data
{
    namespace
    {
        struct Bounds
        {
            Byte minimum, maximum, initial;
        };

        // These bounds sit at non-parameter positions and are never used, because those positions
        // get noParameter.
        constexpr Bounds none { 0, 0, 0 };
        constexpr int notAParameter = -1;

        struct GlobRow
        {
            // Byte offset in the device global block. Rows follow id order, not byte order: id 0
            // is device byte 27 and id 1 is byte 4.
            int deviceByte;
            Bounds bounds;
        };

        // clang-format off
        // The GLOB section, ids 0-25: the device byte of each and its bounds.
        constexpr GlobRow globRows[] = {
            { 27, { 0,  1, 1 } }, {  4, { 0,  3, 0 } }, {  5, { 1,  4, 1 } }, {  6, { 0,  1, 0 } },
            {  7, { 0,  4, 1 } }, {  8, { 0,  1, 0 } }, {  9, { 0,  1, 0 } }, { 12, { 0, 16, 0 } },
            { 13, { 0,  1, 1 } }, { 14, { 0,  1, 0 } }, { 18, { 0, 15, 0 } }, { 19, { 0,  1, 1 } },
            { 20, { 0,  1, 0 } }, { 21, { 0,  1, 0 } }, { 29, { 0,  1, 0 } }, { 23, { 0,  2, 0 } },
            { 28, { 0,  1, 0 } }, { 24, { 0,  9, 4 } }, { 25, { 0,  1, 1 } }, { 10, { 0,  1, 1 } },
            { 11, { 0,  1, 0 } }, { 15, { 0,  1, 1 } }, { 16, { 0,  1, 0 } }, { 17, { 0,  1, 0 } },
            { 26, { 0,  1, 1 } }, { 22, { 0,  1, 0 } },
        };

        // The three track sections GL A, GL B, GL C alike, by position in the
        // section; positions 5 and 8 are not parameters.
        constexpr Bounds trackSectionRows[16] = {
            { 0, 1, 0 }, { 0, 1, 1 }, { 0, 4, 3 }, { 0, 200, 100 }, { 0, 127, 48 }, none,
            { 0, 101, 50 }, { 0, 201, 100 }, none, { 0, 15, 0 }, { 0, 1, 1 }, { 0, 1, 1 },
            { 0, 15, 0 }, { 0, 1, 1 }, { 0, 1, 1 }, { 0, 1, 1 },
        };
        // Only this array decides which positions get a table row.
        constexpr bool trackSectionIsParameter[16] = {
            true, true, true, true, true, false, true, true, false, true, true, true, true, true, true, true,
        };

        // GL D, ids 74-82.
        constexpr Bounds glDRows[9] = {
            { 0, 2, 1 }, { 0, 1, 0 }, { 0, 16, 10 }, { 0, 1, 1 }, { 0, 1, 1 },
            { 0, 16, 10 }, { 0, 1, 1 }, { 0, 1, 1 }, { 0, 1, 1 },
        };

        // GLS0-GLSF, five ids each.
        constexpr Bounds glsRows[5] = {
            { 0, 1, 0 }, { 0, 15, 9 }, { 0, 128, 48 }, { 0, 15, 9 }, { 0, 128, 48 },
        };
        // clang-format on

        constexpr int firstGlsId = 83;
        // GLS section k starts at device byte 180 + 19k, and only its first five bytes are
        // parameters. For k = 15 that is bytes 465-469 for ids 158-162.
        constexpr int glsBase = 180;
        constexpr int glsSectionSize = 19;
        constexpr int flagsByte = 485; // ids 164-166, one bit each

        // A bit of -1 means the parameter owns its whole device byte.
        constexpr GlobalParameterInfo info (int deviceByte, Bounds b, int bit = -1)
        {
            return { deviceByte, bit, b.minimum, b.maximum, b.initial };
        }

        constexpr GlobalParameterInfo noParameter { notAParameter, -1, 0, 0, 0 };

        constexpr std::array<GlobalParameterInfo, GlobalParameterSet::numIds> buildTable()
        {
            std::array<GlobalParameterInfo, GlobalParameterSet::numIds> table {};

            for (int id = 0; id < 26; ++id)
                table[(size_t) id] = info (globRows[id].deviceByte, globRows[id].bounds);

            const int trackSectionFirstIds[] = { 26, 42, 58 };
            const int trackSectionFirstBytes[] = { 52, 84, 116 };
            // Ids 26-41, 42-57 and 58-73 cover device bytes 52-67, 84-99 and 116-131. Positions 5
            // and 8 leave ids 31, 34, 47, 50, 63 and 66 without a row.
            for (int s = 0; s < 3; ++s)
                for (int p = 0; p < 16; ++p)
                    table[(size_t) (trackSectionFirstIds[s] + p)] = trackSectionIsParameter[p]
                        ? info (trackSectionFirstBytes[s] + p, trackSectionRows[p])
                        : noParameter;

            // Ids 74-82 sit on device bytes 148-156, one byte each.
            for (int p = 0; p < 9; ++p)
                table[(size_t) (74 + p)] = info (148 + p, glDRows[p]);

            // Ids 83-162 take five per section; for example, k = 1 and j = 2 is id 90 on byte 201.
            for (int k = 0; k < 16; ++k)
                for (int j = 0; j < 5; ++j)
                    table[(size_t) (firstGlsId + 5 * k + j)] = info (glsBase + glsSectionSize * k + j, glsRows[j]);

            // Id 163 is byte 484, ids 164-166 are bits 0-2 of byte 485, and id 167 is byte 486.
            table[163] = info (484, { 0, 15, 0 });
            for (int bit = 0; bit < 3; ++bit)
                table[(size_t) (164 + bit)] = info (flagsByte, { 0, 1, 1 }, bit);
            table[167] = info (486, { 0, 15, 0 });

            return table;
        }

        // The table is built at compile time, so the static_asserts below check the layout during
        // the build.
        constexpr auto parameterTable = buildTable();

        static_assert (parameterTable[31].deviceByte == notAParameter && parameterTable[66].deviceByte == notAParameter);
        static_assert (parameterTable[82].deviceByte == 156 && parameterTable[162].deviceByte == 184 + 19 * 15);
    }

    const GlobalParameterInfo* findGlobalParameter (int id) noexcept
    {
        // Ids outside 0 to numIds - 1 have no row.
        if (id < 0 || id >= GlobalParameterSet::numIds)
            return nullptr;

        const auto& row = parameterTable[(size_t) id];
        return row.deviceByte == notAParameter ? nullptr : &row;
    }

    Byte* globalParameterSlot (GlobalParameterSet& set, int id) noexcept
    {
        // Each id owns the three bytes starting at 3 * id, whether or not it is a parameter; id 10
        // is bytes 30-32. Only ids with a row get a slot here.
        return findGlobalParameter (id) != nullptr ? set.bytes + 3 * id : nullptr;
    }

    const Byte* globalParameterSlot (const GlobalParameterSet& set, int id) noexcept
    {
        return findGlobalParameter (id) != nullptr ? set.bytes + 3 * id : nullptr;
    }

    int getGlobalValue (const GlobalParameterSet& set, int id) noexcept
    {
        const auto* slot = globalParameterSlot (set, id);
        return slot != nullptr ? slot[GlobalParameterSet::valueByte] : 0;
    }

    void setGlobalValue (GlobalParameterSet& set, int id, unsigned value) noexcept
    {
        auto* slot = globalParameterSlot (set, id);
        if (slot == nullptr)
            return;

        // Only the low byte counts: 300 becomes 44. With bounds 0-15, 44 is then clamped to 15.
        const auto v = static_cast<Byte> (value & 0xffu);
        const auto minimum = slot[GlobalParameterSet::minimumByte];
        const auto maximum = slot[GlobalParameterSet::maximumByte];
        slot[GlobalParameterSet::valueByte] = v < minimum ? minimum : (v < maximum ? v : maximum);
    }

    void initGlobalParameters (GlobalParameterSet& set) noexcept
    {
        // Clearing first leaves the six non-parameter triples at zero.
        std::memset (set.bytes, 0, sizeof (set.bytes));

        for (int id = 0; id < GlobalParameterSet::numIds; ++id)
        {
            if (const auto* row = findGlobalParameter (id))
            {
                auto* slot = set.bytes + 3 * id;
                slot[GlobalParameterSet::minimumByte] = row->minimum;
                slot[GlobalParameterSet::maximumByte] = row->maximum;
                slot[GlobalParameterSet::valueByte] = row->initial;
            }
        }
    }

    void convertGlobalFromDevice (const DeviceGlobalBlock& block, GlobalParameterSet& set) noexcept
    {
        for (int id = 0; id < GlobalParameterSet::numIds; ++id)
        {
            if (const auto* row = findGlobalParameter (id))
            {
                const unsigned deviceValue = block.bytes[row->deviceByte];
                // A bit parameter reads only its bit: with device byte 5, bit 1 gives 0 and bit 2
                // gives 1. Each value passes through setGlobalValue, so a device byte above the
                // triple's maximum arrives clamped.
                setGlobalValue (set, id, row->deviceBit < 0 ? deviceValue : (deviceValue >> row->deviceBit) & 1u);
            }
        }
    }

    void convertGlobalToDevice (const GlobalParameterSet& set, DeviceGlobalBlock& block) noexcept
    {
        // Each flag value is added shifted to its bit; values 1, 0, 1 on bits 0-2 give 5.
        int flags = 0;

        for (int id = 0; id < GlobalParameterSet::numIds; ++id)
        {
            if (const auto* row = findGlobalParameter (id))
            {
                const int value = getGlobalValue (set, id);
                if (row->deviceBit < 0)
                    block.bytes[row->deviceByte] = static_cast<Byte> (value);
                else
                    flags += value << row->deviceBit;
            }
        }

        // Written once after the loop, so the shared byte carries all three flags together, and
        // its other bits are replaced rather than kept.
        block.bytes[flagsByte] = static_cast<Byte> (flags);
    }
}
