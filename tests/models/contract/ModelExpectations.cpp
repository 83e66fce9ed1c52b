#include "ModelExpectations.h"

#include <algorithm>
#include <set>

namespace contract
{
    namespace
    {
        // The Q2090's "ParameterNames" names another model's rows: it lacks
        // items 6 and 15 and ends at 19, so the Common controller's row 6,
        // the wheel's upper value (row 20) and every row of the pads and the
        // controllers after them (rows 21-92) have no name. The target DAW,
        // the keys' arpeggiator, the touch scale's gate arpeggiator and the
        // DAW functions name lists the strings lack ("DAWMode", "ArpEnable",
        // "OnOff", "DAWFunction"): the pages give their texts.
        std::vector<TextlessRow> q2090TextlessRows()
        {
            const std::set<std::pair<int, int>> withoutTexts { { 0, 12 }, { 1, 1 }, { 7, 1 }, { 13, 2 }, { 14, 2 } };
            const int parameters[] { 13, 2, 4, 8, 8, 1, 13, 6, 5, 5, 6, 6, 6, 7, 7, 5 }; // of types 0-15
            std::vector<TextlessRow> rows;
            for (int type = 0; type < 16; ++type)
            {
                for (int id = 0; id < parameters[type]; ++id)
                {
                    const bool unnamed = type >= 3 || (type == 0 && id == 6) || (type == 2 && id == 3);
                    const bool textless = withoutTexts.count ({ type, id }) > 0;
                    if (unnamed || textless)
                        rows.push_back ({ type, id, unnamed, textless });
                }
            }
            return rows;
        }

        const std::vector<BuiltModel>& builtModels()
        {
            static const std::vector<BuiltModel> models {
                {
                    .code = "Q2010",
                    .panelWidth = 680,
                    .panelHeight = 185,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    .rangeExceptions = { { 2, "ConstVelocity", 1, 127 } },
                },
                {
                    .code = "Q2020",
                    .panelWidth = 680,
                    .panelHeight = 185,
                    // The pad behaviour's texts (list "SwitchType") come from the page
                    // and the boxes, not the table.
                    .textlessRows = { { 3, 10, false, true } },
                    .globalParameters = 3,
                    .nameFields = { { 1, "SceneName", 0, 12 } },
                },
                {
                    .code = "Q2040",
                    .panelWidth = 695,
                    .panelHeight = 185,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    .rangeExceptions = { { 2, "ConstVelocity", 1, 127 } },
                },
                {
                    .code = "Q2050",
                    .panelWidth = 705,
                    .panelHeight = 185,
                    .rangeExceptions = { { 2, "ConstVelocity", 1, 127 } },
                    // The buttons' switch speed (row id 11) is past the ten
                    // parameter names and has no value list.
                    .textlessRows = { { 2, 5, true, true }, { 3, 5, true, true } },
                },
                {
                    .code = "Q2080",
                    .panelWidth = 598,
                    .panelHeight = 211,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    .rangeExceptions = { { 2, "ConstVelocity", 1, 127 } },
                    // The arpeggiator: the resolution, key sync and tempo rows name
                    // lists the strings lack ("Resolution", "OnOff", "BPM"), and the
                    // arpeggiator type's id (29) lies past the 29 parameter names.
                    .textlessRows = { { 6, 0, false, true }, { 6, 2, false, true }, { 6, 4, true, false }, { 6, 6, false, true }, { 6, 7, false, true } },
                    // The swing's range is -100 to 100; its byte holds 64 + swing / 2.
                    .pageUnitRows = { { 6, 3 } },
                    // "Sustain Button": the sustain button opens the joystick button's page.
                    .editTypesWithoutControllers = { 6 },
                },
                {
                    .code = "Q2070",
                    .panelWidth = 780,
                    .panelHeight = 210,
                    // The LED mode's byte takes 0-127, the page offers its two
                    // modes; the DAW-function item's byte likewise, the page its
                    // nine functions.
                    .rangeExceptions = { { 1, "LEDMode", 0, 1 }, { 6, "DAW Function", 0, 8 } },
                    // "ParameterNames" names only rows 0-19, and has no item 15
                    // (a solo button's off value); the transport buttons' assign
                    // type names the list "TransportAssign", which the strings lack.
                    .textlessRows = { { 4, 3, true, false },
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
                    .code = "Q2060",
                    .panelWidth = 705,
                    .panelHeight = 190,
                    // The pad's assign type, arpeggiator switches and behaviour name
                    // lists the strings lack ("AssignType", "Enable", "Behavior"):
                    // the page and the boxes give their texts.
                    .textlessRows = { { 1, 0, false, true }, { 1, 1, false, true }, { 1, 2, false, true }, { 1, 3, false, true } },
                    // Types 2-5 are the groups of the global data.
                    .unnamedGlobalControllerTypes = 4,
                },
                {
                    .code = "Q2030",
                    .panelWidth = 714,
                    .panelHeight = 230,
                    // The sliders' boxes sit at their feet, from y 208: 7 pixels
                    // below the picture's bottom edge, inside the panel's margin.
                    .boxesBelowPicture = 7,
                    .nameFields = { { 1, "SceneName", 0, 12 } },
                },
                {
                    .code = "Q2090",
                    .panelWidth = 892,
                    .panelHeight = 197,
                    // The pads' arpeggiator switch stores 0 or 1 in a byte of
                    // 0-127; their numbers 2-4 offer 0-128, 128 ("---") stored
                    // as 255, over the rows' 0-255.
                    .rangeExceptions = { { 4, "ArpeggiatorEnable", 0, 1 },
                                         { 4, "NoteCCNumber2", 0, 128 },
                                         { 4, "NoteCCNumber3", 0, 128 },
                                         { 4, "NoteCCNumber4", 0, 128 } },
                    .textlessRows = q2090TextlessRows(),
                    // "AssignType" has three items ("No Assign", "Control
                    // Change", "Note"): a pad's program change, a transport
                    // button's DAW function and the switch pedal's last two
                    // assigns have no text.
                    .shortListRows = { { 3, 1 }, { 4, 1 }, { 13, 1 }, { 14, 1 } },
                    // 13 is not used; 14-16 are the global window's tabs.
                    .editTypesWithoutPages = { 13, 14, 15, 16 },
                    // The Model controller (type 16) is the 25- or 49-key
                    // layout, one value for the program: no bytes, no block.
                    // Its page and the panel wheel over its box make an undo
                    // step of the scene that marks it modified, and undoing
                    // it keeps the layout: both kept on purpose.
                    .controllerTypesOutsideTheScene = { 16 },
                    // The Rec buttons' boxes at y 180 reach 12 pixels below
                    // the picture, inside the panel's margin.
                    .boxesBelowPicture = 12,
                    // Eleven characters: the device keeps the twelfth byte for the text's end.
                    .nameFields = { { 1, "SceneName", 0, 11 } },
                },
                {
                    // The Q2090's scene table, accessor and pages: its exceptions.
                    // The global table's MIDI group counts three parameters
                    // although it finds four rows: the local control (byte 24)
                    // is outside every block and reset on purpose, read and
                    // written by its id from the MIDI tab.
                    .code = "Q2100",
                    .panelWidth = 892,
                    .panelHeight = 197,
                    .rangeExceptions = { { 4, "ArpeggiatorEnable", 0, 1 },
                                         { 4, "NoteCCNumber2", 0, 128 },
                                         { 4, "NoteCCNumber3", 0, 128 },
                                         { 4, "NoteCCNumber4", 0, 128 } },
                    .textlessRows = q2090TextlessRows(),
                    .shortListRows = { { 3, 1 }, { 4, 1 }, { 13, 1 }, { 14, 1 } },
                    // 13 is not used; 14-16, 18 and 19 are the global window's
                    // tabs ("EditTypes" names neither 18 nor 19).
                    .editTypesWithoutPages = { 13, 14, 15, 16, 18, 19 },
                    .controllerTypesOutsideTheScene = { 16 },
                    .boxesBelowPicture = 12,
                    .nameFields = { { 1, "SceneName", 0, 11 } },
                },
                {
                    .code = "Q2110",
                    // Drawn 640 pixels wide (not 500) so that all eight
                    // trigger pads, from x 466 to 617, lie on it.
                    .panelWidth = 640,
                    .panelHeight = 294,
                    // The chord notes 2-4 of a pad offer 128 for off, which
                    // the byte keeps as 255, past the rows' 0..127.
                    .rangeExceptions = { { 3, "NoteCCNumber2", 0, 128, true }, { 3, "NoteCCNumber3", 0, 128, true }, { 3, "NoteCCNumber4", 0, 128, true } },
                    // The pads' four assign types over a list of three
                    // ("Control Change", "Note", "No Assign") that means others.
                    .shortListRows = { { 2, 1 } },
                    .noParameterNames = true,
                    // Type 9: one controller of three parameters and no row.
                    .rowlessControllerTypes = { 9 },
                    // The wireless device name in the global data, bytes 8-33.
                    .nameFields = { { 1, "SceneName", 0, 11 }, { 0, "DeviceName", 8, 25 } },
                },
                {
                    .code = "Q2120",
                    .panelWidth = 550,
                    .panelHeight = 329,
                    // The jog wheel's acceleration: the page offers "1", "2" and
                    // "Const", stored 0-2, over a row of 0..1; "Const" is the one
                    // value past the row (the jog wheel's box shows no value, so
                    // the panel's wheel never steps it).
                    .rangeExceptions = { { 6, "Acceleration", 0, 2, true } },
                    // The LED mode and the acceleration name the list "OnOff",
                    // which the strings lack: their pages give the texts.
                    .textlessRows = { { 0, 12, true, true }, { 8, 2, true, true } },
                    // "JogDialValueType" names four of the seven value types.
                    .shortListRows = { { 8, 1 } },
                    .noParameterNames = true,
                    .nameFields = { { 1, "SceneName", 0, 11 }, { 0, "DeviceName", 8, 25 } },
                },
                {
                    .code = "Q2130",
                    .panelWidth = 705,
                    .panelHeight = 183,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    .rangeExceptions = { { 2, "ConstVelocity", 1, 127 } },
                    // The wireless device name in the scene, bytes 208-233, the last always 0.
                    .nameFields = { { 5, "Advertisement Name", 208, 25 } },
                },
                {
                    .code = "Q2140",
                    .panelWidth = 598,
                    .panelHeight = 211,
                    // The Keyboard page offers the constant velocity from 1, the table from 0.
                    .rangeExceptions = { { 2, "ConstVelocity", 1, 127 } },
                    // The arpeggiator: the resolution, key sync and tempo rows name
                    // lists the strings lack ("Resolution", "OnOff", "BPM").
                    .textlessRows = { { 6, 0, false, true }, { 6, 2, false, true }, { 6, 6, false, true }, { 6, 7, false, true } },
                    // The swing's range is -100 to 100; its byte holds 64 + swing / 2.
                    .pageUnitRows = { { 6, 3 } },
                    // "Sustain Button": the sustain button opens the joystick button's page.
                    .editTypesWithoutControllers = { 6 },
                    .nameFields = { { 8, "new text editor", 208, 25 } },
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
}
