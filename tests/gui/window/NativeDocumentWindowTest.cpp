/*
 * Checks how NativeDocumentWindow turns client-area resize limits into window limits, centres
 * itself, maximises within those limits and gives way to a running modal dialog. Each test builds
 * a NativeWindow that either draws its own title bar or uses the system's. It then compares sizes
 * and bounds against the primary display's user area. Tests that use the system title bar call
 * test_support::deliverPosted so posted messages are handled before anything is checked.
 */
#include "gui/window/NativeDocumentWindow.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    juce::Rectangle<int> primaryUserArea()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }

    // Test window whose close button does nothing, so no test can close it by accident; the
    // constructor flag picks the drawn or the system title bar.
    struct NativeWindow : NativeDocumentWindow
    {
        explicit NativeWindow (bool native = false)
            : NativeDocumentWindow ("test", juce::Colours::grey, juce::DocumentWindow::allButtons, true)
        {
            setUsingNativeTitleBar (native);
        }
        void closeButtonPressed() override {}
    };
}

TEST (NativeDocumentWindow, ClientLimitsAddTheFrameTheWindowHas)
{
    NativeWindow framework (false);
    framework.setResizeLimits (100, 50, 800, 600);
    // The left border is counted for both sides; with a 4-pixel border b is 8, and the minimum
    // width becomes 108.
    const int b = 2 * framework.getBorderThickness().getLeft();
    const int c = framework.getTitleBarHeight();
    EXPECT_EQ (framework.getCaptionHeight(), c);
    EXPECT_EQ (framework.getMinimumWidth(), 100 + b);
    // Height gains both borders plus the caption, so with b = 8 and c = 24 the minimum height is
    // 82.
    EXPECT_EQ (framework.getMinimumHeight(), 50 + b + c);
    EXPECT_EQ (framework.getMaximumWidth(), 800 + b);
    EXPECT_EQ (framework.getMaximumHeight(), 600) << "the maximum height is passed on unchanged";

    // The constrainer must report the same frame-inclusive minimums as the window itself.
    ASSERT_NE (framework.getConstrainer(), nullptr);
    EXPECT_EQ (framework.getConstrainer()->getMinimumWidth(), 100 + b);
    EXPECT_EQ (framework.getConstrainer()->getMinimumHeight(), 50 + b + c);

    // The system's title bar: the frame comes from the window manager, which a
    // bare X server doesn't have.
    NativeWindow native (true);
    test_support::deliverPosted();
    native.setResizeLimits (100, 50, 800, 600);
    EXPECT_EQ (native.getMinimumWidth(), 100 + 2 * native.getBorderWidth());
    EXPECT_EQ (native.getMinimumHeight(), 50 + 2 * native.getBorderWidth() + native.getCaptionHeight());
}

TEST (NativeDocumentWindow, CentresOnThePrimaryDisplayCountingTheCaption)
{
    NativeWindow w (false);
    const auto area = primaryUserArea();
    const int c = w.getCaptionHeight();

    w.centreWithSize (400, 300);
    // The vertical centre counts the caption; with a 1000-pixel-high area, c = 24 and a height of
    // 300, the top lands at area.getY() + 362.
    EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (area.getX() + (area.getWidth() - 400) / 2, area.getY() + (area.getHeight() + c - 300) / 2, 400, 300));

    // Through the constrainer: a size under the minimum grows to it.
    w.setResizeLimits (500, 400, 2000, 2000);
    w.centreWithSize (100, 100);
    EXPECT_GE (w.getWidth(), w.getMinimumWidth());
    EXPECT_GE (w.getHeight(), w.getMinimumHeight());
}

TEST (NativeDocumentWindow, MaximisingFillsTheNearestDisplaysUserAreaWithinTheLimits)
{
    const auto area = primaryUserArea();

    struct Case
    {
        int maxW, maxH;
        juce::Rectangle<int> expected;
    };
    // Each expected rectangle is the user area cut down to maxW x maxH and centred along each axis
    // that was cut.
    const Case cases[] {
        // Large limits: the whole user area.
        { 32768, 32768, area },
        // Narrower than the area: centred horizontally, full height.
        { 800, 32768, { area.getX() + (area.getWidth() - 800) / 2, area.getY(), 800, area.getHeight() } },
        // Lower than the area: centred vertically.
        { 32768, 500, { area.getX(), area.getY() + (area.getHeight() - 500) / 2, area.getWidth(), 500 } },
    };

    for (const auto& c : cases)
    {
        NativeWindow w (false);
        // Client limits whose stored window sizes are maxW x maxH.
        w.setResizeLimits (10, 10, c.maxW - 2 * w.getBorderWidth(), c.maxH);
        ASSERT_EQ (w.getMaximumWidth(), c.maxW);
        // Starting away from the maximised bounds gives the second press a distinct rectangle to
        // restore.
        w.setBounds (area.getX() + 20, area.getY() + 20, 300, 200);

        EXPECT_EQ (w.getMaximisedBounds(), c.expected) << c.maxW << " x " << c.maxH;

        // The first press must give the same rectangle getMaximisedBounds reported, and the second
        // must return to the bounds set above.
        w.maximiseButtonPressed();
        EXPECT_EQ (w.getBounds(), c.expected);
        w.maximiseButtonPressed();
        EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (area.getX() + 20, area.getY() + 20, 300, 200)) << "restored";
    }
}

TEST (NativeDocumentWindow, ActivatingItWhileADialogRunsBringsTheDialogForward)
{
    NativeWindow main (true);
    main.setBounds (100, 100, 400, 300);
    main.setVisible (true);

    juce::DocumentWindow dialog ("dialog", juce::Colours::white, 0, true);
    dialog.setBounds (150, 150, 200, 100);
    dialog.setVisible (true);
    // Makes the dialog modal without taking focus; the call returns at once, so the main window
    // stays blocked while the test goes on.
    dialog.enterModalState (false);
    test_support::deliverPosted();

    main.toFront (true);
    test_support::deliverPosted();
    auto& desktop = juce::Desktop::getInstance();
    // Gives a component's position in the desktop's list, or -1 when it is not there.
    const auto frontIndex = [&] (juce::Component* c) {
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (desktop.getComponent (i) == c)
                return i;
        return -1;
    };
    // The desktop lists its windows back to front.
    EXPECT_GT (frontIndex (&dialog), frontIndex (&main));
    EXPECT_TRUE (main.isCurrentlyBlockedByAnotherModalComponent());

    // Ends the modal state and lets its posted messages run before both windows are destroyed.
    dialog.exitModalState (0);
    test_support::deliverPosted();
}
