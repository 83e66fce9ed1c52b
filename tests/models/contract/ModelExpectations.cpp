#include "ModelExpectations.h"

#include <algorithm>

namespace contract
{
    namespace
    {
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
