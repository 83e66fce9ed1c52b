#pragma once

#include <juce_core/juce_core.h>

/**
    The 7-bit form that carries 8-bit data inside a SysEx: groups of seven
    bytes, each preceded by a byte holding their high bits (bit k for the
    group's byte k). The caller provides buffers of the right size.
*/

/** Packed size of n raw bytes: 8 per full group, plus the rest and its header. */
int packedSysExLength (int n);

/** Writes packedSysExLength (n) bytes to out; nothing when n <= 0. */
void packSysEx7Bit (juce::uint8* out, const juce::uint8* in, int n);

/** Writes n bytes to out from packedSysExLength (n) packed bytes. Packed
    bytes are not masked: one with bit 7 set keeps it. */
void unpackSysEx7Bit (juce::uint8* out, const juce::uint8* in, int n);
