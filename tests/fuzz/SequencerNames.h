#pragma once

// The names of the step sequencer's records as the editor shows them, for
// the targets that read records: whatever the bytes, a shown name is text
// (well-formed UTF-8 without a zero byte), has no more characters than its
// field has bytes, is the field's very bytes up to its first zero when
// those are text already, and shows a replacement mark when they are not.

#include "FuzzSupport.h"
#include "platform/OutsideText.h"
#include "sequencer/data/Names.h"

#include <cstdint>
#include <cstring>

inline void checkShownName (const juce::String& shown, const std::uint8_t* field, size_t fieldSize)
{
    const auto utf8 = shown.toUTF8();
    const auto size = shown.getNumBytesAsUTF8();
    require (platform::isWellFormedText (utf8.getAddress(), size), "a shown name is text");
    require (shown.length() <= (int) fieldSize, "a shown name has no more characters than its field has bytes");

    size_t length = 0;
    while (length < fieldSize && field[length] != 0)
        ++length;
    if (platform::isWellFormedText (field, length))
        require (size == length && std::memcmp (utf8.getAddress(), field, length) == 0, "a name that is text shows as it is");
    else
        require (shown.containsChar (platform::replacementCharacter), "a name that is not text shows a mark");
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
