/*
 * Decodes the name fields of project and scale records for display, reading the bytes in place.
 */
#include "sequencer/data/Names.h"

#include "platform/OutsideText.h"

namespace plavion_editor::q2150::data
{
    juce::String getProjectName (const ProjectRecord& project)
    {
        // The name field comes after the 4-byte tag in the block, and all 16 of its bytes may be
        // scanned.
        return platform::textFromOutsideBytesUpToZero (project.block() + ProjectRecord::nameOffsetInBlock,
                                                       (size_t) ProjectRecord::nameFieldSize);
    }

    juce::String getScaleName (const ScaleRecord& scale)
    {
        return platform::textFromOutsideBytesUpToZero (scale.bytes, (size_t) ScaleRecord::nameSize);
    }
}
