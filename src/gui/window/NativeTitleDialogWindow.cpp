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
    return options.runModal();
}
