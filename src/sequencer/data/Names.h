#pragma once

#include "sequencer/data/Records.h"

#include <juce_core/juce_core.h>

/*
    The names in the records as the editor shows them. The bytes come from
    the device and from files made by other programs, so they are not
    trusted to be text: each stretch that is not UTF-8 shows as a
    replacement mark, the letters around it kept. Only what is shown is
    decoded; the records keep their bytes, which go back to files and the
    device as they came unless the user renames.
*/
namespace plavion_editor::q2150::data
{
    /** The project's 16-byte name field up to its first zero byte. */
    juce::String getProjectName (const ProjectRecord& project);

    /** The scale's 12 name bytes up to the first zero byte. */
    juce::String getScaleName (const ScaleRecord& scale);
}
