#include "ModelExpectations.h"

#include <algorithm>

namespace contract
{
    const std::vector<ModelFacts>& allModelFacts()
    {
        // clang-format off
        static const std::vector<ModelFacts> facts {
            //  code     id  family scenes size glob  scene       set         global      single gen mode  device sub globDump sceneChg strings                 minorOnly
            { "Q2150",   0, 0x160,  0,    0,   0, "",         "",         "",         false, 0, false, false, 0, true,  false, "",                      false },
            { "Q2110",   1, 0x136,  8,  240, 128, "2110ScnD", "2110ScnS", "2110GlbD", true,  2, true,  false, 0, true,  false, "Q2110ParameterStrings", false },
            { "Q2120",   2, 0x137,  5,  560, 128, "2120ScnD", "2120ScnS", "2120GlbD", true,  2, true,  false, 0, true,  false, "Q2120ParameterStrings", false },
            { "Q2130",   3, 0x138,  1,  256,   0, "21300SnD", "21300SnS", "",         false, 1, false, true,  1, true,  false, "Q2130ParameterStrings", false },
            { "Q2140",   4, 0x139,  1,  256,   0, "21400SnD", "21400SnS", "",         false, 1, false, true,  1, true,  false, "Q2140ParameterStrings", false },
            { "Q2090",   5, 0x11C, 16,  640,  88, "2090ScnD", "2090ScnS", "2090GlbD", true,  1, true,  false, 0, false, false, "Q2090ParameterStrings", false },
            { "Q2100",   6, 0x127, 16,  640, 104, "2090ScnD", "2090ScnS", "2090GlbD", true,  1, true,  false, 0, false, false, "Q2090ParameterStrings", false },
            { "Q2050",   7, 0x111,  1,   64,   0, "2050ScnD", "2050ScnS", "",         false, 1, false, false, 1, true,  false, "Q2050ParameterStrings", false },
            { "Q2060",   8, 0x112,  4,   97,  47, "2060ScnD", "2060ScnS", "2060GlbD", true,  1, true,  false, 0, true,  true,  "Q2060ParameterStrings", false },
            { "Q2070",   9, 0x113,  1,  339,   0, "2070ScnD", "2070ScnS", "",         true,  1, true,  false, 0, true,  false, "Q2070ParameterStrings", false },
            { "Q2080",  10, 0x10B,  1,  256,   0, "2080ScnD", "2080ScnS", "",         false, 1, false, true,  1, true,  false, "Q2080ParameterStrings", false },
            { "Q2040",  11, 0x10A,  1,  256,   0, "2040ScnD", "2040ScnS", "",         false, 1, false, true,  1, true,  false, "Q2040ParameterStrings", false },
            { "Q2010",  12, 0x102,  1,  256,   0, "2010ScnD", "2010ScnS", "",         false, 1, false, false, 0, true,  false, "Q2010ParameterStrings", true  },
            { "Q2020",  13, 0x103,  4,  240,  64, "2020ScnD", "2020ScnS", "2020GlbD", true,  1, false, false, 0, true,  false, "Q2020ParameterStrings", true  },
            { "Q2030",  14, 0x104,  4,  256,   0, "2030ScnD", "2030ScnS", "",         true,  1, false, false, 0, true,  false, "Q2030ParameterStrings", true  },
        };
        // clang-format on
        return facts;
    }

    namespace
    {
        const std::vector<BuiltModel>& builtModels()
        {
            static const std::vector<BuiltModel> models {
                {
                    "Q2010",
                    // F0, maker 42, channel 0 as 40, family 0x102 as 00 01 02, sub 00, dump
                    // marker 7F, long length 7F 02 02 26 (function byte + 293 packed bytes =
                    // 294), function 40 (scene dump); 256 bytes pack to 293: 307 in all.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x02, 0x00, 0x7f, 0x7f, 0x02, 0x02, 0x26, 0x40 },
                    307,
                    {},
                    0,
                    680,
                    185,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    { { 2, "ConstVelocity", 1, 127 } },
                    {},
                },
                {
                    "Q2020",
                    // F0, maker 42, channel 0 as 40, family 0x103 as 00 01 03, sub 00, dump
                    // marker 7F, long length 7F 02 02 14 (function byte + 275 packed bytes =
                    // 276), function 40; 240 bytes pack to 34 x 8 + 3 = 275: 289 in all.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x7f, 0x7f, 0x02, 0x02, 0x14, 0x40 },
                    289,
                    // The 64 global bytes pack to 9 x 8 + 2 = 74; LEN 75 = 4B fits one
                    // byte; function 51: 74 + 11 = 85 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x03, 0x00, 0x7f, 0x4b, 0x51 },
                    85,
                    680,
                    185,
                    {},
                    {},
                    // The pad behaviour's texts (list "SwitchType") come from the page
                    // and the boxes, not the table.
                    { { 3, 10, false, true } },
                    {},
                    {},
                    3,
                },
                {
                    "Q2040",
                    // Family 0x10A as 00 01 0A, sub 00 (the member code of the
                    // device the suite opens), then as for the Q2010: 307 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x0a, 0x00, 0x7f, 0x7f, 0x02, 0x02, 0x26, 0x40 },
                    307,
                    {},
                    0,
                    695,
                    185,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    { { 2, "ConstVelocity", 1, 127 } },
                    {},
                },
                {
                    "Q2050",
                    // Family 0x111 as 00 01 11, sub 01, dump marker 7F, then a
                    // one-byte length: 64 bytes pack to 9 groups of 8 and one
                    // of 2 = 74, plus the function byte = 75 = 4B; function 40.
                    // 10 + 74 + F7 = 85 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x11, 0x01, 0x7f, 0x4b, 0x40 },
                    85,
                    {},
                    0,
                    705,
                    185,
                    { { 2, "ConstVelocity", 1, 127 } },
                    {},
                    // The buttons' switch speed (row id 11) is past the ten
                    // parameter names and has no value list.
                    { { 2, 5, true, true }, { 3, 5, true, true } },
                },
                {
                    "Q2080",
                    // Family 0x10B as 00 01 0B, sub 00 (the member code of the
                    // device the suite opens), long length 7F 02 02 26 as for
                    // every 256-byte scene (293 packed bytes + the function
                    // byte), function 40: 13 + 293 + F7 = 307 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x0b, 0x00, 0x7f, 0x7f, 0x02, 0x02, 0x26, 0x40 },
                    307,
                    {},
                    0,
                    598,
                    211,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    { { 2, "ConstVelocity", 1, 127 } },
                    {},
                    // The arpeggiator: the resolution, key sync and tempo rows name
                    // lists the strings lack ("Resolution", "OnOff", "BPM"), and the
                    // arpeggiator type's id (29) lies past the 29 parameter names.
                    { { 6, 0, false, true }, { 6, 2, false, true }, { 6, 4, true, false }, { 6, 6, false, true }, { 6, 7, false, true } },
                    // The swing's range is -100 to 100; its byte holds 64 + swing / 2.
                    { { 6, 3 } },
                    // "Sustain Button": the sustain button opens the joystick button's page.
                    { 6 },
                },
                {
                    "Q2070",
                    // Family 0x113 as 00 01 13, sub 00, dump marker 7F, long
                    // length 7F 02 03 05 (339 bytes pack to 48 x 8 + 4 = 388,
                    // plus the function byte = 389 = 3 x 128 + 5), function 40:
                    // 13 + 388 + F7 = 402 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x13, 0x00, 0x7f, 0x7f, 0x02, 0x03, 0x05, 0x40 },
                    402,
                    {},
                    0,
                    780,
                    210,
                    // The LED mode's byte takes 0-127, the page offers its two
                    // modes; the DAW-function item's byte likewise, the page its
                    // nine functions.
                    { { 1, "LEDMode", 0, 1 }, { 6, "DAW Function", 0, 8 } },
                    {},
                    // "ParameterNames" names only rows 0-19, and has no item 15
                    // (a solo button's off value); the transport buttons' assign
                    // type names the list "TransportAssign", which the strings lack.
                    { { 4, 3, true, false },
                      { 5, 3, true, false },
                      { 5, 4, true, false },
                      { 6, 0, true, false },
                      { 6, 1, true, false },
                      { 6, 2, true, false },
                      { 6, 3, true, false },
                      { 6, 4, true, false },
                      { 7, 0, true, false },
                      { 8, 0, true, true },
                      { 8, 1, true, false },
                      { 8, 2, true, false },
                      { 8, 3, true, false },
                      { 8, 4, true, false },
                      { 8, 5, true, false } },
                },
                {
                    "Q2060",
                    // Family 0x112 as 00 01 12, sub 00, one-byte length: 97 bytes
                    // pack to 13 x 8 + 7 = 111, plus the function byte = 112 = 70;
                    // function 40: 10 + 111 + F7 = 122 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x12, 0x00, 0x7f, 0x70, 0x40 },
                    122,
                    // The 47 global bytes pack to 6 x 8 + 6 = 54; LEN 55 = 37;
                    // function 51: 10 + 54 + F7 = 65 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x12, 0x00, 0x7f, 0x37, 0x51 },
                    65,
                    705,
                    190,
                    {},
                    {},
                    // The pad's assign type, arpeggiator switches and behaviour name
                    // lists the strings lack ("AssignType", "Enable", "Behavior"):
                    // the page and the boxes give their texts.
                    { { 1, 0, false, true }, { 1, 1, false, true }, { 1, 2, false, true }, { 1, 3, false, true } },
                    {},
                    {},
                    0,
                    // Types 2-5 are the groups of the global data.
                    4,
                },
                {
                    "Q2030",
                    // Family 0x104 as 00 01 04, sub 00, long length 7F 02 02 26
                    // (the function byte + 293 packed bytes), function 40:
                    // 13 + 293 + F7 = 307 bytes.
                    { 0xf0, 0x42, 0x40, 0x00, 0x01, 0x04, 0x00, 0x7f, 0x7f, 0x02, 0x02, 0x26, 0x40 },
                    307,
                    {},
                    0,
                    714,
                    230,
                    {},
                    {},
                    {},
                    {},
                    {},
                    0,
                    0,
                    // The sliders' boxes sit at their feet, from y 208: 7 pixels
                    // below the picture's bottom edge, inside the panel's margin.
                    7,
                },
            };
            return models;
        }
    }

    const BuiltModel* findBuiltModel (const std::string& code)
    {
        const auto& models = builtModels();
        const auto found = std::find_if (models.begin(), models.end(), [&code] (const BuiltModel& m) { return m.code == code; });
        return found != models.end() ? &*found : nullptr;
    }

    const ModelFacts* findFacts (const std::string& code)
    {
        const auto& facts = allModelFacts();
        const auto found = std::find_if (facts.begin(), facts.end(), [&code] (const ModelFacts& f) { return f.code == code; });
        return found != facts.end() ? &*found : nullptr;
    }
}
