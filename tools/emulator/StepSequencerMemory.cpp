/*
 * Names the step sequencer's memory blocks and builds its factory state. Pattern names start with
 * their project's name, and removeProject deletes a project by building every one of those names.
 * The factory builders lay out the mapping and global blocks byte by byte. resetMemory removes
 * every block before storing the sixteen factory mappings and the global block.
 */
#include "StepSequencerMemory.h"

#include <cstring>

namespace emulator::stepSequencer
{

    std::string projectBlock (int project)
    {
        return "project " + std::to_string (project);
    }

    std::string melodyPatternBlock (int project, int track, int pattern)
    {
        // For example, project 3, track 1, pattern 15 gives "project 3 melody 1 15".
        return projectBlock (project) + " melody " + std::to_string (track) + " " + std::to_string (pattern);
    }

    std::string rhythmPatternBlock (int project, int pattern)
    {
        return projectBlock (project) + " rhythm " + std::to_string (pattern);
    }

    std::string scaleBlock (int scale)
    {
        return "scale " + std::to_string (scale);
    }

    std::string mappingBlock (int mapping)
    {
        return "mapping " + std::to_string (mapping);
    }

    DeviceMemory::Block makeFactoryMapping()
    {
        constexpr std::uint8_t controlNumbers[] = { 43, 39, 16, 17 };
        constexpr int knobEntrySize = 30;
        constexpr int trackPadEntrySize = 23;
        constexpr int firstTrackPadEntry = 484;

        DeviceMemory::Block mapping (mappingSize, 0);
        std::memcpy (mapping.data(), "CTRL", 4);

        // Knob entry: assign type, MIDI TX, channel, then the control change,
        // program change, two bank selects, after touch and NRPN groups.
        for (int knob = 0; knob < 16; ++knob)
        {
            auto* entry = mapping.data() + 4 + knobEntrySize * knob;
            // 21 of each 30-byte knob entry's bytes are set and the other 9 stay 0. The control
            // number cycles with position, so knob 5 sends 39.
            const std::uint8_t values[] = { 1, 0, 0, 0, controlNumbers[knob % 4], 0, 127, 0, 0, 127, 0,
                                            0, 127, 0, 0, 127, 0, 127, 0, 0, 127 };
            std::memcpy (entry, values, sizeof (values));
        }

        // Track keys 16-19 and pads 20-83: assign type, TX, channel, control
        // change, note, the device's own byte, program change and NRPN.
        for (int item = 16; item < 84; ++item)
        {
            auto* entry = mapping.data() + firstTrackPadEntry + trackPadEntrySize * (item - 16);
            const bool isTrack = item < 20;
            // Track keys 16-19 get notes 48-51 and control numbers 43, 39, 16, 17. Pads 20-83 get
            // notes 48-111 and control number 0.
            const auto note = static_cast<std::uint8_t> (isTrack ? 48 + item - 16 : 48 + item - 20);
            // 18 of each 23-byte entry's bytes are set, and the 5 after them stay 0. Byte 10 is
            // the FF the device keeps for itself.
            const std::uint8_t values[] = { static_cast<std::uint8_t> (isTrack ? 1 : 2), 0, 0,
                                            1, isTrack ? controlNumbers[item - 16] : std::uint8_t { 0 }, 127, 0,
                                            1, note, 64,
                                            0xff,
                                            0, 0, 127,
                                            0, 0, 0, 127 };
            std::memcpy (entry, values, sizeof (values));
        }

        return mapping;
    }

    DeviceMemory::Block makeFactoryGlobalBlock()
    {
        DeviceMemory::Block block (globalSize, 1);

        auto tag = [&block] (int offset, const char* text) { std::memcpy (block.data() + offset, text, 4); };

        tag (0, "GLOB");
        tag (48, "GL A");
        tag (80, "GL B");
        tag (112, "GL C");
        tag (144, "GL D");

        for (int k = 0; k < 16; ++k)
        {
            // There are sixteen tags, GLS0 to GLSF, 19 bytes apart from 176, so the last starts at
            // 461, before GLCT at 480. Only 4 bytes are copied, so the terminating zero is not
            // written.
            const char name[] = { 'G', 'L', 'S', "0123456789ABCDEF"[k], 0 };
            tag (176 + 19 * k, name);
        }

        tag (480, "GLCT");
        return block;
    }

    void resetMemory (DeviceMemory& memory)
    {
        // Every existing block is dropped first, so no project, pattern or scale survives the
        // reset.
        for (const auto& name : memory.getBlockNames())
            memory.removeBlock (name);

        for (int mapping = 0; mapping < mappingCount; ++mapping)
            memory.setBlock (mappingBlock (mapping), makeFactoryMapping());

        memory.setBlock (globalBlock, makeFactoryGlobalBlock());
    }

    void removeProject (DeviceMemory& memory, int project)
    {
        // Every possible pattern name is tried, 3 tracks of 16 melody patterns and 16 rhythm
        // patterns, whether the pattern exists or not.
        memory.removeBlock (projectBlock (project));

        for (int track = 0; track < melodyTrackCount; ++track)
            for (int pattern = 0; pattern < patternsPerTrack; ++pattern)
                memory.removeBlock (melodyPatternBlock (project, track, pattern));

        for (int pattern = 0; pattern < rhythmPatternCount; ++pattern)
            memory.removeBlock (rhythmPatternBlock (project, pattern));
    }

} // namespace emulator::stepSequencer
