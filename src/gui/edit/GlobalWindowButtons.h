#pragma once

#include "gui/lookandfeel/CommonLookAndFeel.h"

#include <array>

/**
    The five buttons of every global-data window, "Receive", "Write", "Open",
    "Save" and "Close" (their texts as they stand, in every language), in the
    overlay pages' look-and-feel. Receive and Write move the global data
    between device and editor, Open and Save between a file and the editor,
    all through the installed GlobalEditServices (nothing without them);
    Close posts message 17 (close the global editor) with the window as
    sender and changes nothing else. Each button is 80 x 24.

    Made by the window that shows them, which must outlive them. Message
    thread only.
*/
class GlobalWindowButtons
{
public:
    explicit GlobalWindowButtons (juce::Component& window);
    ~GlobalWindowButtons();

    /** Places the buttons, in their order, at these left edges on one row. */
    void place (const std::array<int, 5>& lefts, int top);

    /** Enables or disables all five. */
    void setEnabled (bool shouldBeEnabled);

    std::array<juce::TextButton*, 5> getButtons() noexcept;

    static constexpr int width = 80, height = 24;

private:
    OverlayComponentLookAndFeel lookAndFeel; // outlives the buttons that use it
    juce::TextButton receive { "Receive" }, write { "Write" }, open { "Open" }, save { "Save" }, close { "Close" };

    JUCE_DECLARE_NON_COPYABLE (GlobalWindowButtons)
};
