#pragma once

#include <juce_core/juce_core.h>

/**
    One row of a parameter table: where one parameter of a controller type lies
    in the byte image and what values it takes.

    A value reads as ((byte[byteOffset] >> bitShift) & mask) - bias and is
    written back as ((value + bias) & mask) << bitShift, the byte's other bits
    kept and nothing clamped (see ParameterTable.h).
*/
struct ParameterTableEntry
{
    int id = 0; ///< item number in the model's "ParameterNames" list
    int byteOffset = 0; ///< byte holding the field; relative to the controller's block where the type has a stride
    int bitShift = 0; ///< lowest bit of the field (0-7)
    int mask = 0; ///< mask after the shift: 0xFF for a whole byte
    int minValue = 0;
    int maxValue = 0;
    int bias = 0; ///< added when storing, subtracted when reading
    int kind = 0; ///< 1 number, 2 name character, 3 choice; carried, never read
    juce::String valueListName; ///< the string-table list naming the values
};

/**
    A model's parameter table: finds the row of one parameter of one
    controller with its byte offset already moved to that controller. The rows
    are constant after start-up, so a table may be read from any thread.
*/
class SceneParameterTable
{
public:
    virtual ~SceneParameterTable() = default;

    /** Copies the row into `out` and moves its offset to the controller; false
        (and `out` untouched) for a type, index or parameter the model lacks. */
    virtual bool findEntry (ParameterTableEntry& out, int controllerType, int controllerIndex, int parameterId) const = 0;

    virtual int getNumControllerTypes() const = 0;

    /** Controllers of that type; 0 for a type the model does not have. */
    virtual int getNumControllers (int controllerType) const = 0;

    /** Rows of that type; 0 for a type the model does not have. */
    virtual int getNumParameters (int controllerType) const = 0;

protected:
    SceneParameterTable() = default;
};
