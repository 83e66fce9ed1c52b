#pragma once

// The names of a controller's block, read as the program shows them.

#include "ShownText.h"
#include "core/util/NameFieldText.h"

/** A fixed-width name field of `length` bytes at `offset` of a block, as the
    pages and the scene selector show it (nothing when the block is shorter):
    up to the first zero byte, without its trailing blanks. */
inline void requireNameField (const juce::uint8* block, size_t blockSize, size_t offset, int length)
{
    if (offset + (size_t) length > blockSize)
        return;
    const auto* field = block + offset;
    size_t end = 0;
    while (end < (size_t) length && field[end] != 0)
        ++end;
    while (end > 0 && field[end - 1] == ' ')
        --end;
    requireShownText (textOfNameField (field, length), field, end);
}

/** A name kept by bytes (the device name in a scene): the page shows its
    bytes up to the first zero, blanks included. */
inline void requireNameBytes (const juce::uint8* block, size_t blockSize, size_t offset, int length)
{
    if (offset + (size_t) length > blockSize)
        return;
    const auto* field = block + offset;
    size_t end = 0;
    while (end < (size_t) length && field[end] != 0)
        ++end;
    requireShownText (platform::textFromOutsideBytesUpToZero (field, (size_t) length), field, end);
}

/** Every name a controller's block may hold where the models keep one: a
    scene's name (12 bytes from 0), the wireless name of the global data
    (26 from 8), the device name kept by bytes in a scene (read from the
    first 25 of its 26 bytes from 208). */
inline void requireNamesOfBlock (const juce::uint8* block, size_t size)
{
    requireNameField (block, size, 0, 12);
    requireNameField (block, size, 8, 26);
    requireNameBytes (block, size, 208, 25);
}
