#include "gui/window/NativeTitleDialogWindow.h"

int NativeTitleDialogWindow::showModalDialog (const juce::String& title, juce::Component* content,
                                              juce::Component* parent, juce::Colour backgroundColour,
                                              bool escapeKeyTriggersCloseButton, bool resizable,
                                              bool useBottomRightCornerResizer)
{
    if (content == nullptr)
        return 0;

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.content.setNonOwned (content);
    options.componentToCentreAround = parent;
    options.dialogBackgroundColour = backgroundColour;
    options.escapeKeyTriggersCloseButton = escapeKeyTriggersCloseButton;
    options.useNativeTitleBar = true;
    options.resizable = resizable;
    options.useBottomRightCornerResizer = useBottomRightCornerResizer;

    // The framework window sizes itself to the content with its own title bar
    // and keeps that size when it switches to the system's: the content would
    // grow by the bar's height. Fit the window to the content's own size again.
    const auto contentWidth = content->getWidth();
    const auto contentHeight = content->getHeight();

    auto* window = options.create();
    window->setContentComponentSize (contentWidth, contentHeight);
    window->centreAroundComponent (parent, window->getWidth(), window->getHeight());
    window->enterModalState (true, nullptr, true); // the window deletes itself when dismissed
    return window->runModalLoop();
}
