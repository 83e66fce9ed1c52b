#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A document window that uses the system's title bar and keeps the size
    limits and the maximised placement right for it.

    Limits are given for the client area and converted to window sizes with the
    frame the window actually has: the window manager's frame (from the peer)
    while the native title bar is used, the framework's own border and title
    bar otherwise. Under a bare X server without a window manager the frame is
    empty and client and window sizes agree.

    While another window runs modally, bringing this window to the front (a
    click, an activation) brings the modal one forward instead: the
    framework's modal manager does that for every top-level window.

    Message thread only.
*/
class NativeDocumentWindow : public juce::DocumentWindow
{
public:
    NativeDocumentWindow (const juce::String& name, juce::Colour backgroundColour,
                          int buttonFlags, bool addToDesktop = true);
    ~NativeDocumentWindow() override;

    /** Client-area limits; see the class comment for the conversion. */
    void setResizeLimits (int minimumWidth, int minimumHeight, int maximumWidth, int maximumHeight);

    /** The height of the caption above the client area. */
    int getCaptionHeight() const;

    /** The horizontal border width of the window's frame. */
    int getBorderWidth();

    /** Centres a window of w x h on the primary display's user area, counting
        the caption above the client area; through the constrainer when there
        is one. Does nothing without a primary display. */
    void centreWithSize (int width, int height);

    /** Where the window goes when maximised: the user area of the display
        nearest to it, held within the stored limits and centred in what is
        left over. */
    juce::Rectangle<int> getMaximisedBounds() const;

    /** The stored (window-size) limits, in the order min w, min h, max w, max h. */
    int getMinimumWidth() const noexcept { return minimumWidth; }
    int getMinimumHeight() const noexcept { return minimumHeight; }
    int getMaximumWidth() const noexcept { return maximumWidth; }
    int getMaximumHeight() const noexcept { return maximumHeight; }

    void maximiseButtonPressed() override;

private:
    int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0, maximumHeight = 0;
    juce::Rectangle<int> boundsBeforeMaximise;
    bool maximised = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeDocumentWindow)
};
