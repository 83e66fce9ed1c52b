#pragma once

#include "sequencer/data/Records.h"

namespace plavion_editor::q2150::data
{
    /** The default knob part and track/pad part of a new mapping. */
    extern const Byte defaultKnobPart[ControlMappingRecord::knobPartSize];
    extern const Byte defaultTrackPadPart[ControlMappingRecord::trackPadPartSize];

    /** A new mapping: the tag, every part at its default, and the item buffer
        holding item 0 with both default parts. */
    void initControlMapping (ControlMappingRecord& mapping) noexcept;

    /** The device form into the editor form: the tag and every part. The
        editor mapping's item buffer is not touched. */
    void convertControlMappingFromDevice (const DeviceControlMapping& device, ControlMappingRecord& editor) noexcept;

    /** The editor form onto an existing device form. Only the bytes the
        editor carries move; the device bytes it does not carry (and the tag)
        keep what the device form held. */
    void convertControlMappingToDevice (const ControlMappingRecord& editor, DeviceControlMapping& device) noexcept;
}
