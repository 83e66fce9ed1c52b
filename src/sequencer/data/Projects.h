#pragma once

#include "sequencer/data/Records.h"

namespace plavion_editor::q2150::data
{
    /** An empty slot: the exists flag and the 64 pattern presence flags 0.
        The project block and the patterns stay as they are. */
    void initProject (ProjectRecord& project) noexcept;

    /** The "Init Project" state: flags as initProject, the project block
        0xFF with the tag "PROJ" and the name "Init Project". The patterns
        stay as they are. */
    void initProjectData (ProjectRecord& project) noexcept;
}
