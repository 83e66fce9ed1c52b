/*
 * Copies what the X server shows in a screen area into an RGB image, through a display connection
 * opened and closed on each call. With no display, or when XGetImage fails, it returns an invalid
 * image.
 */
#include "ScreenGrab.h"

// Xlib's macros (KeyPress among them) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

juce::Image grabScreen (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    juce::Image result;
    if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                 (unsigned int) area.getHeight(), AllPlanes, ZPixmap))
    {
        result = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        const juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                // XGetPixel handles any depth or byte order; the value is read as red in bits 16
                // to 23, green in 8 to 15 and blue in 0 to 7.
                const auto p = XGetPixel (image, x, y);
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff), (juce::uint8) (p & 0xff)));
            }
        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return result;
}
