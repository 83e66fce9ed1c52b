/*
 * Builds the Q2040 table from the Dunmar family's Common, Keyboard and Mod Wheel rows, in
 * controller-type order 0 to 2.
 */
#include "models/q2040/Q2040SceneParameterTable.h"

#include "models/families/dunmar/DunmarScene.h"

Q2040SceneParameterTable::Q2040SceneParameterTable()
    : StandardParameterTable ({
        { dunmar::commonRows(), 1, 0, 0 },
        { dunmar::keyboardRows(), 1, 0, 0 },
        { dunmar::modWheelRows(), 1, 0, 0 },
    })
{
}
