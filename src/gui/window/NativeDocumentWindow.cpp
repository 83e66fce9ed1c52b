/*
 * A document window whose resize limits, centring and maximising are worked out from client sizes.
 * The frame is added from the framework's own title bar and border, or from the frame the native
 * peer reports. Without a peer or a reported frame, both sizes count as 0.
 */
#include "gui/window/NativeDocumentWindow.h"

NativeDocumentWindow::NativeDocumentWindow (const juce::String& name, juce::Colour backgroundColour,
                                            int buttonFlags, bool addToDesktop)
    : juce::DocumentWindow (name, backgroundColour, buttonFlags, addToDesktop)
{
}

NativeDocumentWindow::~NativeDocumentWindow() = default;

int NativeDocumentWindow::getCaptionHeight() const
{
    if (! isUsingNativeTitleBar())
        return getTitleBarHeight();

    if (auto* peer = getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            return (*frame).getTop();

    return 0;
}

int NativeDocumentWindow::getBorderWidth()
{
    if (! isUsingNativeTitleBar())
        return getBorderThickness().getLeft();

    if (auto* peer = getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            return (*frame).getLeft();

    return 0;
}

void NativeDocumentWindow::setResizeLimits (int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    // Both sides count, so a 4-pixel border and a 30-pixel caption turn a 754 x 576 minimum into
    // 762 x 614.
    const int border = 2 * getBorderWidth();
    const int caption = getCaptionHeight();

    minimumWidth = minWidth + border;
    minimumHeight = minHeight + border + caption;
    maximumWidth = maxWidth + border;
    maximumHeight = maxHeight;

    juce::DocumentWindow::setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
}

void NativeDocumentWindow::centreWithSize (int width, int height)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return;

    const auto area = display->userArea;
    // The caption is added before halving. In a 1000-high work area, a 30-pixel caption and a 576
    // height give a top 227 below the area's top.
    const juce::Rectangle<int> bounds (area.getX() + (area.getWidth() - width) / 2,
                                       area.getY() + (area.getHeight() + getCaptionHeight() - height) / 2,
                                       width, height);

    // A constrainer may move or shrink these bounds to fit its limits.
    if (auto* boundsConstrainer = getConstrainer())
        boundsConstrainer->setBoundsForComponent (this, bounds, false, false, false, false);
    else
        setBounds (bounds);
}

juce::Rectangle<int> NativeDocumentWindow::getMaximisedBounds() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (getScreenBounds());
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    if (display == nullptr)
        return getBounds();

    auto area = display->userArea;

    // The width is clamped to the limits and then centred. With a 1920-wide area and an 800
    // maximum, the width is 800 at 560 from the left.
    if (maximumWidth > 0)
    {
        const int width = juce::jmax (minimumWidth, juce::jmin (maximumWidth, area.getWidth()));
        area = area.withX (area.getX() + (area.getWidth() - width) / 2).withWidth (width);
    }

    if (maximumHeight > 0)
    {
        const int height = juce::jmax (minimumHeight, juce::jmin (maximumHeight, area.getHeight()));
        // The offset is at least 0, so a minimum taller than the area keeps the top at the area's
        // top.
        area = area.withY (area.getY() + juce::jmax (0, (area.getHeight() - height) / 2)).withHeight (height);
    }

    return area;
}

void NativeDocumentWindow::maximiseButtonPressed()
{
    // With the native title bar the window manager maximises (into the same
    // work area, honouring the size hints the constrainer gives it); this is
    // the framework title bar's button.
    if (maximised)
    {
        maximised = false;
        setBounds (boundsBeforeMaximise);
        return;
    }

    // Kept, so the second press restores exactly these bounds.
    boundsBeforeMaximise = getBounds();
    maximised = true;
    setBounds (getMaximisedBounds());
}
