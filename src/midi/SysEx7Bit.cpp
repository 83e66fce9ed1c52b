/*
 * Converts between 8-bit data and its 7-bit SysEx form, using the same grouping in size, pack and
 * unpack.
 */
#include "midi/SysEx7Bit.h"

#include <algorithm>

int packedSysExLength (int n)
{
    if (n <= 0)
        return 0;
    // For n = 10: one full group gives 8, and the 3 left over need 4 bytes, 12 in all.
    return (n / 7) * 8 + (n % 7 != 0 ? n % 7 + 1 : 0);
}

void packSysEx7Bit (juce::uint8* out, const juce::uint8* in, int n)
{
    for (int start = 0; start < n; start += 7)
    {
        const int groupSize = std::min (7, n - start);
        juce::uint8 header = 0;
        for (int k = 0; k < groupSize; ++k)
        {
            // The high bit of byte k becomes header bit k: 0x81 at k = 2 sets bit 2 and is stored
            // as 0x01.
            header = juce::uint8 (header | ((in[start + k] >> 7) << k));
            out[k + 1] = juce::uint8 (in[start + k] & 0x7F);
        }
        out[0] = header;
        out += groupSize + 1;
    }
}

void unpackSysEx7Bit (juce::uint8* out, const juce::uint8* in, int n)
{
    for (int start = 0; start < n; start += 7)
    {
        const int groupSize = std::min (7, n - start);
        const auto header = in[0];
        for (int k = 0; k < groupSize; ++k)
            out[start + k] = juce::uint8 ((((header >> k) & 1) << 7) | in[k + 1]);
        in += groupSize + 1;
    }
}
