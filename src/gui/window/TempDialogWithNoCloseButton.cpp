/*
 * Shows a device command's content in a modal window without title-bar buttons, built on the
 * stack, centred over parent and fixed in size; the window owns the content and deletes it before
 * the modal result is returned.
 */
#include "gui/window/TempDialogWithNoCloseButton.h"

TempDialogWithNoCloseButton::TempDialogWithNoCloseButton (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colour (0xffffffff), 0, true)
{
}

TempDialogWithNoCloseButton::~TempDialogWithNoCloseButton() = default;

int TempDialogWithNoCloseButton::runModal (const juce::String& title, std::unique_ptr<juce::Component> content,
                                           juce::Component* parent)
{
    // Null content returns 0 without opening a window.
    if (content == nullptr)
        return 0;

    TempDialogWithNoCloseButton window (title);
    // Sizing the window to the content here lets the next line centre it with its real size.
    window.setContentOwned (content.release(), true);
    window.centreAroundComponent (parent, window.getWidth(), window.getHeight());
    window.setResizable (false, false);
    window.setVisible (true);

    const int result = window.runModalLoop();

    window.clearContentComponent(); // deletes the content
    return result;
}
