#pragma once

#include <juce_core/juce_core.h>

/** The text a fixed-width name field of device data shows: its bytes up to
    the first zero byte (at most `length` of them), without the blanks at
    the end. The device keeps 7-bit characters, one a byte; what else a
    file, a dump or a pasted scene brings reads as any text from outside
    does, a UTF-8 letter as that letter and any other stretch as a mark.
    A null field or a length of 0 or less gives an empty text. */
juce::String textOfNameField (const juce::uint8* field, int length);
