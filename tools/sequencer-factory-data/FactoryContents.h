#pragma once

#include "sequencer/data/Records.h"

/*
    The step sequencer's factory state, as the device ships it. The build
    embeds what these make; nothing in the program calls them.
*/
namespace factory_data
{
    using namespace plavion_editor::q2150;

    /** The factory mapping of every slot (all sixteen are the same), in the
        editor's form; the item buffer is left at its default. */
    ControlMappingRecord makeEditorMapping();

    /** The same mapping in the device's form: the bytes the editor does not
        carry are 0, except byte 10 of every track/pad entry, which is 0xFF. */
    DeviceControlMapping makeDeviceMapping();

    /** The factory global parameters, bounds included. */
    GlobalParameterSet makeGlobalParameters();

    /** The factory device global block: the section tags, the factory values
        at their bytes, 0 where the non-parameter ids would lie and 1 in every
        other byte. */
    DeviceGlobalBlock makeDeviceGlobalBlock();
}
