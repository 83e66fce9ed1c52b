#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The window a device command runs in: no title-bar buttons, and a close
    request from the window manager is ignored, so the command can only end
    through its own dialog. Message thread only.
*/
class TempDialogWithNoCloseButton : public juce::DocumentWindow
{
public:
    explicit TempDialogWithNoCloseButton (const juce::String& title);
    ~TempDialogWithNoCloseButton() override;

    /** Runs content modally in a new window centred over parent (the screen
        when null) and returns the modal result. The window owns the content and
        deletes it before this returns. */
    static int runModal (const juce::String& title, std::unique_ptr<juce::Component> content,
                         juce::Component* parent);

    void closeButtonPressed() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempDialogWithNoCloseButton)
};
