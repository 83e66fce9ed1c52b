/*
 * Checks the editor's global parameter set: 504 bytes holding a minimum, maximum and value triple
 * for each id 0-167, with the six ids of nonParameterIds left as zero triples. setGlobalValue and
 * getGlobalValue reach a triple through globalParameterSlot, which gives null for those six ids
 * and for ids outside 0-167. convertGlobalFromDevice and convertGlobalToDevice move only value
 * bytes between the set and the 512-byte device block. Each id has its own device byte except ids
 * 164-166, which share bits 0-2 of byte 485.
 */
#include "sequencer/data/GlobalParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace plavion_editor::q2150;
using namespace plavion_editor::q2150::data;

namespace
{
    // Value-initialized first, then initGlobalParameters writes every triple.
    GlobalParameterSet initialSet()
    {
        GlobalParameterSet set {};
        initGlobalParameters (set);
        return set;
    }

    // These ids hold no parameter: their triples stay zero, and globalParameterSlot gives null for
    // them.
    const int nonParameterIds[] = { 31, 34, 47, 50, 63, 66 };
}

TEST (GlobalParameters, InitialSetTriples)
{
    const auto set = initialSet();

    struct Case
    {
        int id;
        Byte minimum, maximum, initial;
    };
    // clang-format off
    const Case cases[] = {
        {   0, 0,   1,   1 }, {   2, 1,   4,   1 }, {   7, 0,  16,   0 }, {  17, 0,   9,   4 },
        {  25, 0,   1,   0 }, {  26, 0,   1,   0 }, {  29, 0, 200, 100 }, {  30, 0, 127,  48 },
        {  32, 0, 101,  50 }, {  33, 0, 201, 100 }, {  35, 0,  15,   0 }, {  41, 0,   1,   1 },
        {  57, 0,   1,   1 }, {  58, 0,   1,   0 }, {  74, 0,   2,   1 }, {  76, 0,  16,  10 },
        {  82, 0,   1,   1 }, {  83, 0,   1,   0 }, {  84, 0,  15,   9 }, {  85, 0, 128,  48 },
        { 162, 0, 128,  48 }, { 163, 0,  15,   0 }, { 164, 0,   1,   1 }, { 166, 0,   1,   1 },
        { 167, 0,  15,   0 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // The triple of id n starts at byte 3n; its third byte is the value, set to the initial
        // value here.
        EXPECT_EQ (set.bytes[3 * c.id], c.minimum);
        EXPECT_EQ (set.bytes[3 * c.id + 1], c.maximum);
        EXPECT_EQ (set.bytes[3 * c.id + 2], c.initial);
    }

    for (const int id : nonParameterIds)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (set.bytes[3 * id + i], 0) << id;
}

TEST (GlobalParameters, SlotsAndClampedSet)
{
    auto set = initialSet();

    for (const int id : { -1, 168, 1000, 31, 34, 47, 50, 63, 66 })
        EXPECT_EQ (globalParameterSlot (set, id), nullptr) << id;
    EXPECT_EQ (globalParameterSlot (set, 0), set.bytes);
    // 167 is the last id: its triple starts at 3 * 167 = 501 and ends at 504.
    EXPECT_EQ (globalParameterSlot (set, 167), set.bytes + 501);

    struct Case
    {
        int id;
        unsigned value;
        int stored;
    };
    // clang-format off
    const Case cases[] = {
        { 2,   3,   3 },
        { 2,   0,   1 }, // below the minimum of 1
        { 2, 300,   4 }, // cut to 44, then clamped to 4
        { 2, 256,   1 }, // cut to 0, then raised to 1
        { 29, 200, 200 },
        { 29, 201, 200 },
        { 85, 128, 128 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        setGlobalValue (set, c.id, c.value);
        EXPECT_EQ (getGlobalValue (set, c.id), c.stored) << c.id << " " << c.value;
    }

    // A non-parameter id is neither written nor read.
    set.bytes[3 * 31 + 2] = 9;
    const auto before = set;
    setGlobalValue (set, 31, 5);
    EXPECT_EQ (0, std::memcmp (before.bytes, set.bytes, sizeof (set.bytes)));
    // A non-parameter id and an id below 0 both read as 0.
    EXPECT_EQ (getGlobalValue (set, 31), 0);
    EXPECT_EQ (getGlobalValue (set, -1), 0);

    // The bounds the triple holds rule, also when they came from a file.
    set.bytes[3 * 7] = 5;
    set.bytes[3 * 7 + 1] = 6;
    // The triple now bounds id 7 to 5-6, so 16 stores 6 and 0 stores 5, whatever id 7's table
    // bounds of 0-16 say.
    setGlobalValue (set, 7, 16);
    EXPECT_EQ (getGlobalValue (set, 7), 6);
    setGlobalValue (set, 7, 0);
    EXPECT_EQ (getGlobalValue (set, 7), 5);
}

TEST (GlobalParameters, SharedFlagByte)
{
    struct Case
    {
        Byte flags;
        int v164, v165, v166;
        Byte writtenBack;
    };
    // clang-format off
    const Case cases[] = {
        { 0x05, 1, 0, 1, 0x05 },
        { 0xff, 1, 1, 1, 0x07 }, // bits 3-7 are dropped
        { 0x02, 0, 1, 0, 0x02 },
        { 0xf8, 0, 0, 0, 0x00 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.flags);
        DeviceGlobalBlock block {};
        // Ids 164, 165 and 166 read bits 0, 1 and 2 of byte 485: 0x05 gives 1, 0, 1 and 0x02 gives
        // 0, 1, 0.
        block.bytes[485] = c.flags;
        auto set = initialSet();

        convertGlobalFromDevice (block, set);
        EXPECT_EQ (getGlobalValue (set, 164), c.v164);
        EXPECT_EQ (getGlobalValue (set, 165), c.v165);
        EXPECT_EQ (getGlobalValue (set, 166), c.v166);

        convertGlobalToDevice (set, block);
        // The byte is rebuilt from the three values alone, so any higher bits read in are cleared.
        EXPECT_EQ (block.bytes[485], c.writtenBack);
    }

    // Values 1, 0, 1 written to the device give 5.
    auto set = initialSet();
    setGlobalValue (set, 164, 1);
    setGlobalValue (set, 165, 0);
    setGlobalValue (set, 166, 1);
    DeviceGlobalBlock block {};
    block.bytes[485] = 0xf0;
    convertGlobalToDevice (set, block);
    EXPECT_EQ (block.bytes[485], 0x05);
}

TEST (GlobalParameters, ConversionMovesEachParameterToItsDeviceByte)
{
    // Distinct in-bounds values, to see every id land on its own byte.
    auto set = initialSet();
    struct Case
    {
        int id, deviceByte;
        unsigned value;
    };
    // clang-format off
    const Case cases[] = {
        {   0,  27, 0 }, {   1,  4, 3 }, {   2,  5, 4 }, {  7, 12, 16 }, { 10, 18, 15 }, { 14, 29, 1 },
        {  15,  23, 2 }, {  16, 28, 1 }, {  17, 24, 9 }, { 19, 10,  0 }, { 24, 26,  0 }, { 25, 22, 1 },
        {  26,  52, 1 }, {  29, 55, 199 }, { 41, 67, 0 }, { 42, 84, 1 }, { 58, 116, 1 }, { 73, 131, 0 },
        {  74, 148, 2 }, {  82, 156, 0 }, { 83, 180, 1 }, { 87, 184, 127 }, { 88, 199, 1 },
        { 162, 469, 3 }, { 163, 484, 15 }, { 167, 486, 14 },
    };
    // clang-format on
    for (const auto& c : cases)
        setGlobalValue (set, c.id, c.value);

    DeviceGlobalBlock block {};
    // 0xee equals none of the case values, so a byte that matches its case was written by the
    // conversion.
    std::fill (std::begin (block.bytes), std::end (block.bytes), Byte (0xee));
    convertGlobalToDevice (set, block);

    for (const auto& c : cases)
        EXPECT_EQ (block.bytes[c.deviceByte], c.value) << c.id;

    // Bytes that hold no parameter keep what the block held.
    for (const int untouched : { 0, 3, 30, 47, 48, 57, 60, 68, 79, 89, 92, 121, 124, 157, 175, 176, 189, 194, 487, 511 })
        EXPECT_EQ (block.bytes[untouched], 0xee) << untouched;
}

TEST (GlobalParameters, DeviceToEditorToDeviceIsUnchanged)
{
    // A device block with every parameter byte inside its bounds and every
    // other byte arbitrary.
    std::mt19937 random (27);
    DeviceGlobalBlock device {};
    for (auto& byte : device.bytes)
        byte = static_cast<Byte> (random());

    int flags = 0;
    for (int id = 0; id < GlobalParameterSet::numIds; ++id)
    {
        const auto* row = findGlobalParameter (id);
        // Ids with no table row keep their random device bytes.
        if (row == nullptr)
            continue;
        // Values cover each row's whole range: id 2's bounds 1-4 give span 4 and a value of 1 + r
        // % 4.
        const auto span = static_cast<unsigned> (row->maximum - row->minimum + 1);
        const auto value = static_cast<Byte> (row->minimum + random() % span);
        // A negative deviceBit marks a parameter with a byte of its own; the others are OR-ed into
        // one flag byte and written to byte 485 after the loop.
        if (row->deviceBit < 0)
            device.bytes[row->deviceByte] = value;
        else
            flags |= value << row->deviceBit;
    }
    device.bytes[485] = static_cast<Byte> (flags);

    auto set = initialSet();
    convertGlobalFromDevice (device, set);

    // Written onto a copy of the device block, since the conversion keeps the bytes that hold no
    // parameter.
    auto back = device;
    convertGlobalToDevice (set, back);
    EXPECT_EQ (0, std::memcmp (device.bytes, back.bytes, sizeof (device.bytes)));

    // Only value bytes changed in the set: bounds and non-parameter triples stay.
    const auto initial = initialSet();
    for (int i = 0; i < GlobalParameterSet::size; ++i)
    {
        // Leaves out only the value bytes of real parameters; the bound bytes of every id and all
        // three bytes of a non-parameter id must match the initial set.
        if (i % 3 != 2 || findGlobalParameter (i / 3) == nullptr)
        {
            EXPECT_EQ (set.bytes[i], initial.bytes[i]) << i;
        }
    }
}

TEST (GlobalParameters, DeviceValuesOutOfBoundsAreClamped)
{
    DeviceGlobalBlock device {};
    device.bytes[5] = 0; // id 2, bounds 1-4
    device.bytes[24] = 200; // id 17, bounds 0-9
    auto set = initialSet();
    convertGlobalFromDevice (device, set);
    // Out-of-bounds device values are clamped on the way in: 0 rises to id 2's minimum of 1, 200
    // falls to id 17's maximum of 9.
    EXPECT_EQ (getGlobalValue (set, 2), 1);
    EXPECT_EQ (getGlobalValue (set, 17), 9);
}
