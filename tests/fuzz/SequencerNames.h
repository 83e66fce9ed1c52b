#pragma once

// The names of the step sequencer's records as the editor shows them, for
// the targets that read records.

#include "ShownText.h"
#include "sequencer/data/Names.h"

#include <cstdint>

/** The name of a field of `fieldSize` bytes, which ends at its first zero
    byte, as shown. */
inline void checkShownName (const juce::String& shown, const std::uint8_t* field, size_t fieldSize)
{
    require (shown.length() <= (int) fieldSize, "a shown name has no more characters than its field has bytes");
    size_t length = 0;
    while (length < fieldSize && field[length] != 0)
        ++length;
    requireShownText (shown, field, length);
}

inline void showName (const plavion_editor::q2150::ProjectRecord& project)
{
    using plavion_editor::q2150::ProjectRecord;
    checkShownName (plavion_editor::q2150::data::getProjectName (project), project.block() + ProjectRecord::nameOffsetInBlock,
                    (size_t) ProjectRecord::nameFieldSize);
}

inline void showName (const plavion_editor::q2150::ScaleRecord& scale)
{
    checkShownName (plavion_editor::q2150::data::getScaleName (scale), scale.bytes,
                    (size_t) plavion_editor::q2150::ScaleRecord::nameSize);
}
