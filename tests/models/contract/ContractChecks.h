#pragma once

#include "core/environment/DeviceEnvironment.h"
#include "core/registry/ModelTraits.h"

/*
    Checks of the contract suite that a test can run on a model of its own
    (one that is not in the table of built models), by its environment and
    traits alone.
*/
namespace contract
{
    /** Copy, paste and reset of every controller the GUI controller lists:
        a copied block names the traits' scene block model id and the
        controller, and holds what the scene holds; pasted on a factory scene
        it changes the controller's bits only; a block of another model id
        changes nothing; a reset gives the controller the values of the
        accessor's own default image and changes nothing else. The scene
        accessor must be the kit's table-driven one. */
    void checkEveryControllersBlock (DeviceEnvironment& environment, const ModelTraits& traits);
}
