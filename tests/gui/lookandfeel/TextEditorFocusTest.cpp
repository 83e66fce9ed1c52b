#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
    /** A bare X server (no window manager) lacks the window-manager atoms until
    some client creates them, and the framework only looks them up, once, when
    it opens the display: showing a window then sends requests with atom 0,
    fails with BadAtom and Xlib ends the program. So the atoms are made before
    main() starts the framework, and the connection stays open so the server
    does not reset and forget them. */
    struct WindowManagerAtoms
    {
        WindowManagerAtoms() : display (XOpenDisplay (nullptr))
        {
            if (display != nullptr)
            {
                for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE",
                                          "WM_STATE", "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                                          "_NET_WM_STATE_FULLSCREEN", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                                          "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_ALLOWED_ACTIONS", "_NET_FRAME_EXTENTS",
                                          "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_WIN_HINTS", "KWM_WIN_DECORATION",
                                          "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE" })
                    XInternAtom (display, name, False);
                XSync (display, False);
            }
        }

        ~WindowManagerAtoms()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        WindowManagerAtoms (const WindowManagerAtoms&) = delete;
        WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

        Display* display;
    };

    const WindowManagerAtoms windowManagerAtoms;

    juce::Colour centrePixel (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f).getPixelAt (c.getWidth() / 2, c.getHeight() / 2);
    }
} // namespace

// Focus needs a real window, so this one runs with a display.
TEST (TextEditorFocusTest, FocusedEditorIsBlackOnWhiteWithYellowOutlineAndTurnsBackOnBlur)
{
    ParameterLookAndFeel lookAndFeel;

    juce::Component content;
    content.setLookAndFeel (&lookAndFeel);
    content.setSize (300, 120);

    juce::TextEditor editor, other;
    editor.setBounds (10, 10, 200, 40);
    other.setBounds (10, 60, 200, 40);
    editor.setText ("value");
    content.addAndMakeVisible (editor);
    content.addAndMakeVisible (other);

    juce::DocumentWindow window ("focus", juce::Colours::black, 0, true);
    window.setContentNonOwned (&content, true);
    window.setVisible (true);

    editor.grabKeyboardFocus();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return editor.hasKeyboardFocus (true); }));

    EXPECT_EQ (centrePixel (editor).getARGB(), 0xffffffffu);
    EXPECT_EQ (editor.findColour (juce::TextEditor::textColourId), juce::Colours::black);
    const auto outline = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f).getPixelAt (100, 1);
    EXPECT_GT (outline.getRed(), 0x90);
    EXPECT_GT (outline.getGreen(), 0x90);
    EXPECT_LT (outline.getBlue(), 0x50) << "yellow outline, shaded by the bevel";

    other.grabKeyboardFocus();
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! editor.hasKeyboardFocus (true); }));

    EXPECT_EQ (centrePixel (editor).getARGB(), 0xff404040u);
    EXPECT_EQ (editor.findColour (juce::TextEditor::textColourId), juce::Colours::white);

    window.clearContentComponent();
    content.setLookAndFeel (nullptr);
}
