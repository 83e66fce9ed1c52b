#pragma once

#include "DeviceMemory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace emulator::stepSequencer
{

    /** Loads the editor's whole-device file (".ostr") into a step sequencer's
    memory, with a reader of the emulator's own: the emulator plays the
    device the editor is tested against, so it shares none of the editor's
    code, and a fault in the editor's reader cannot hide behind the same
    fault here.

    The file is the 256-byte header (type text "OSTR ALL"; its digest is not
    checked: the emulator trusts its test data) and a ZIP archive whose first
    four entries are, by position, the 64 project records, the 6 scales, the
    16 control mappings in the editor's form and the editor's global
    parameter set. What the device keeps:
    - a project whose exists flag is set, with the patterns whose presence
      flags are set;
    - a scale with at least one note enabled;
    - every mapping and the global values, moved onto the factory mapping and
      global block as the editor moves its forms onto the device's (bytes the
      editor's form does not carry stay the factory's).

    Returns an empty string on success, else why the file cannot be used;
    the memory is then unchanged. */
    std::string loadWholeDeviceFile (const std::string& path, DeviceMemory& memory);

    /** The same from the file's bytes. */
    std::string loadWholeDeviceImage (const std::vector<std::uint8_t>& file, DeviceMemory& memory);

} // namespace emulator::stepSequencer
