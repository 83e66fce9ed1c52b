#pragma once

#include "sequencer/data/Records.h"

/*
    The global parameter table: for every parameter id its place in the
    device's global block and its bounds and initial value, with the clamped
    get and set and the converters between the two forms.

    Ids 31, 34, 47, 50, 63 and 66 are not parameters: their triples exist in
    the set and are carried, but nothing here reads or writes them.
*/
namespace plavion_editor::q2150::data
{
    struct GlobalParameterInfo
    {
        int deviceByte;
        int deviceBit; // -1: the whole byte; 0-2: one bit of a shared byte
        Byte minimum, maximum, initial;
    };

    /** The table row of a parameter id; null for ids outside 0-167 and for
        the six non-parameter ids. */
    const GlobalParameterInfo* findGlobalParameter (int id) noexcept;

    /** The triple of parameter id in the set; null where findGlobalParameter
        gives null. */
    Byte* globalParameterSlot (GlobalParameterSet& set, int id) noexcept;
    const Byte* globalParameterSlot (const GlobalParameterSet& set, int id) noexcept;

    /** The value byte; 0 for an id without a slot. */
    int getGlobalValue (const GlobalParameterSet& set, int id) noexcept;

    /** Stores the value cut to its low 8 bits and clamped into the bounds the
        triple itself holds (so bounds loaded from a file rule); nothing for
        an id without a slot. */
    void setGlobalValue (GlobalParameterSet& set, int id, unsigned value) noexcept;

    /** All 504 bytes: each parameter's bounds and initial value, the
        non-parameter triples 0. */
    void initGlobalParameters (GlobalParameterSet& set) noexcept;

    /** Every parameter's device byte (or bit) becomes its value, clamped as
        setGlobalValue does. Bounds and non-parameter triples stay. */
    void convertGlobalFromDevice (const DeviceGlobalBlock& block, GlobalParameterSet& set) noexcept;

    /** Every parameter's value goes to its device byte; the byte the three
        flag parameters share is written whole. Every other byte of the block
        keeps what it held. */
    void convertGlobalToDevice (const GlobalParameterSet& set, DeviceGlobalBlock& block) noexcept;
}
