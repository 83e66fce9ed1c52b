/*
 * Resets a project slot at two strengths. initProject clears only the exists and presence flags,
 * while initProjectData also rewrites the 512-byte project block. Neither of them writes any
 * pattern bytes.
 */
#include "sequencer/data/Projects.h"

#include <cstring>

namespace plavion_editor::q2150::data
{
    void initProject (ProjectRecord& project) noexcept
    {
        project.setExists (false);
        std::memset (project.bytes + ProjectRecord::melodyFlagsOffset, 0, ProjectRecord::numMelodyPatterns);
        std::memset (project.bytes + ProjectRecord::rhythmFlagsOffset, 0, ProjectRecord::numRhythmPatterns);
    }

    void initProjectData (ProjectRecord& project) noexcept
    {
        initProject (project);

        auto* block = project.block();
        std::memset (block, 0xff, ProjectRecord::blockSize);
        std::memcpy (block + ProjectRecord::tagOffsetInBlock, "PROJ", 4);

        static constexpr char initName[] = "Init Project";
        static_assert (sizeof (initName) - 1 == ProjectRecord::maxNameLength);
        // Zeroing all 16 bytes first means the four bytes after the 12 name characters stay zero,
        // so the name is terminated.
        std::memset (block + ProjectRecord::nameOffsetInBlock, 0, ProjectRecord::nameFieldSize);
        std::memcpy (block + ProjectRecord::nameOffsetInBlock, initName, ProjectRecord::maxNameLength);
    }
}
