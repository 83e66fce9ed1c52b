#pragma once

#include "DeviceMemory.h"

#include <string>

namespace emulator
{

    /** The step sequencer's memory in DeviceMemory blocks, in the device's own
    forms (the forms its dumps carry). A block is there exactly when the
    device holds that item: an empty project slot, an absent pattern or an
    unused scale has no block. The sixteen control mappings and the global
    block are always there.

    - "project N" (N 0-63): the 512-byte project block;
    - "project N melody T P" (T 0-2, P 0-15): a 3,104-byte melody pattern;
    - "project N rhythm P" (P 0-15): a 6,176-byte rhythm pattern;
    - "scale N" (N 0-5): the 36-byte scale;
    - "mapping N" (N 0-15): the 2,048-byte control mapping;
    - "global": the 512-byte global block. */
    namespace stepSequencer
    {
        constexpr int projectCount = 64;
        constexpr int melodyTrackCount = 3;
        constexpr int patternsPerTrack = 16;
        constexpr int rhythmPatternCount = 16;
        constexpr int scaleCount = 6;
        constexpr int mappingCount = 16;

        constexpr int projectBlockSize = 512;
        constexpr int melodyPatternSize = 3104;
        constexpr int rhythmPatternSize = 6176;
        constexpr int scaleSize = 36;
        constexpr int mappingSize = 2048;
        constexpr int globalSize = 512;

        std::string projectBlock (int project);
        std::string melodyPatternBlock (int project, int track, int pattern);
        std::string rhythmPatternBlock (int project, int pattern);
        std::string scaleBlock (int scale);
        std::string mappingBlock (int mapping);
        inline const std::string globalBlock = "global";

        /** The mapping every slot holds when the device leaves the factory:
        knobs send control changes 43, 39, 16, 17 by position, track keys
        control changes 43, 39, 16, 17, pads notes from 48 up; the bytes the
        device keeps for itself are 0, except byte 10 of every track or pad
        entry, which is FF. */
        DeviceMemory::Block makeFactoryMapping();

        /** The global block as it leaves the factory: the 22 section tags and
        1 in every other byte (a value every parameter allows). */
        DeviceMemory::Block makeFactoryGlobalBlock();

        /** The memory of a device fresh from the factory: no project, no user
        scale, the factory mappings and global block. */
        void resetMemory (DeviceMemory& memory);

        /** Removes project N with all its patterns. */
        void removeProject (DeviceMemory& memory, int project);
    }

} // namespace emulator
