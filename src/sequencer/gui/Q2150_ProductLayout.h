#pragma once

/*
    Where the step sequencer's controls lie on its picture, in picture
    pixels. Plain constants, shared by the PROJECT and CONTROL pictures, which
    hit-test them, and by the drawing of the pictures themselves.

    Items are numbered as the control mappings number them: knobs 0-15 (only
    the four positions of the bank shown, 0-3, have an area), track keys
    16-19, pads 20-83. The four bank areas are a table of their own: they are
    no items, so a hit on one can never become a selection of an item that
    does not exist.
*/
namespace Q2150_ProductLayout
{
    struct Area
    {
        int x = 0, y = 0, width = 0, height = 0;

        constexpr bool isEmpty() const noexcept { return width <= 0 || height <= 0; }
    };

    inline constexpr int imageWidth = 3498;
    inline constexpr int imageHeight = 1225;

    inline constexpr int numItems = 84;
    inline constexpr int firstTrack = 16;
    inline constexpr int firstPad = 20;
    inline constexpr int numPads = 64;
    inline constexpr int padsPerRow = 16;
    inline constexpr int numBanks = 4;
    inline constexpr int knobsPerBank = 4;

    /** The knob at position 0-3 of the bank shown. */
    constexpr Area knobArea (int position) noexcept
    {
        constexpr int x[] = { 2278, 2664, 2954, 3250 };
        return position >= 0 && position < 4 ? Area { x[position], 220, 148, 148 } : Area {};
    }

    /** Track key A-D (0-3). */
    constexpr Area trackArea (int track) noexcept
    {
        constexpr int y[] = { 576, 723, 867, 1011 };
        return track >= 0 && track < 4 ? Area { 94, y[track], 174, 130 } : Area {};
    }

    /** Pad 1-64 as 0-63; also the project of that number. */
    constexpr Area padArea (int pad) noexcept
    {
        return pad >= 0 && pad < numPads ? Area { 310 + 195 * (pad % padsPerRow), 575 + 145 * (pad / padsPerRow), 176, 130 }
                                         : Area {};
    }

    /** Item 0-83; knobs 4-15 and anything outside have no area. */
    constexpr Area itemArea (int item) noexcept
    {
        if (item >= 0 && item < firstTrack)
            return knobArea (item);
        if (item >= firstTrack && item < firstPad)
            return trackArea (item - firstTrack);
        return padArea (item - firstPad);
    }

    /** The BANK 1-4 buttons as 0-3. */
    constexpr Area bankArea (int bank) noexcept
    {
        constexpr int right[] = { 1653, 1848, 2042, 2238 };
        return bank >= 0 && bank < numBanks ? Area { right[bank] - 171, 457, 171, 67 } : Area {};
    }

    /** How far down the lit pads of pad row 0-3 sit on the PROJECT picture,
        in picture pixels. */
    constexpr double litPadRowOffset (int row) noexcept
    {
        constexpr double offsets[] = { 3.5, 4.25, 5.25, 6.0 };
        return row >= 0 && row < 4 ? offsets[row] : 0.0;
    }
} // namespace Q2150_ProductLayout
