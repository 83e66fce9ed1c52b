/*
 * Builds the about page with the resource, image and message singletons acquired, and checks it
 * from outside. The first test covers the page's size, its two labels and its drawing, which must
 * match the AboutScreen picture at sample points. The second test covers the static rules for
 * which modifier and button combinations keep the page open or open the debug window. It also
 * checks that a plain press posts the close message to the core.
 */
#include "gui/about/AboutPageComponent.h"

#include "core/MessageEngine.h"
#include "core/resources/CVWBResource.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "support/MessageLoop.h"
#include "support/MessageTypeRecorder.h"

#include <gtest/gtest.h>

namespace
{
    // Each test gets the three singletons the page reads from. They are released in the reverse
    // order of acquiring.
    struct AboutFixture : ::testing::Test
    {
        AboutFixture()
        {
            CVWBResource::acquire();
            ImageResourceManager::acquire();
            MessageEngine::acquire();
        }

        ~AboutFixture() override
        {
            MessageEngine::release();
            ImageResourceManager::release();
            CVWBResource::release();
        }
    };
}

TEST_F (AboutFixture, ThePictureTheVersionAndTheNotice)
{
    // The expected "Version 0.0.0" below holds only because the test binary has no application
    // instance for the page to ask for a version.
    ASSERT_EQ (juce::JUCEApplicationBase::getInstance(), nullptr);
    AboutPageComponent page;

    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 281, 414));
    EXPECT_EQ (page.getVersionLabel().getName(), "VersionLabel");
    EXPECT_EQ (page.getVersionLabel().getText(), "Version 0.0.0") << "no application, no version of its own";
    EXPECT_EQ (page.getVersionLabel().getFont().getHeight(), 17.0f);
    EXPECT_EQ (page.getVersionLabel().getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (page.getNoticeLabel().getName(), "foo");
    EXPECT_TRUE (page.getNoticeLabel().getText().contains ("TELM"));
    // Both flags start true, so the check fails unless getInterceptsMouseClicks really writes
    // false into clicks.
    bool clicks = true, childClicks = true;
    page.getVersionLabel().getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks) << "a click on the text is a click on the page";

    const auto picture = ImageResourceManager::peek()->getImage ("AboutScreen");
    ASSERT_TRUE (picture.isValid());
    // The snapshot is taken at scale 1.0, so snapshot pixels line up one to one with the picture's
    // pixels. At the three sample points the page must show the picture unchanged, with nothing
    // drawn over it.
    const auto drawn = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
    for (auto at : { juce::Point<int> (140, 80), juce::Point<int> (10, 10), juce::Point<int> (140, 200) })
        EXPECT_EQ (drawn.getPixelAt (at.x, at.y).getARGB(), picture.getPixelAt (at.x, at.y).getARGB()) << at.toString();
}

TEST_F (AboutFixture, WhichClicksCloseItAndWhichOpenTheDebugWindow)
{
    using M = juce::ModifierKeys;
    const int h = AboutPageComponent::pageHeight;
    // Shift with Alt is the base combination. Of the cases below, it is the only one that keeps
    // the page open, and adding Ctrl takes that away.
    const M shiftAlt (M::shiftModifier | M::altModifier);

    EXPECT_FALSE (AboutPageComponent::keepsPageOpen ({}));
    EXPECT_FALSE (AboutPageComponent::keepsPageOpen (M (M::shiftModifier)));
    EXPECT_FALSE (AboutPageComponent::keepsPageOpen (M (M::altModifier)));
    EXPECT_TRUE (AboutPageComponent::keepsPageOpen (shiftAlt));
    EXPECT_FALSE (AboutPageComponent::keepsPageOpen (shiftAlt.withFlags (M::ctrlModifier)));

    const auto middle = shiftAlt.withFlags (M::middleButtonModifier);
    // The debug window needs the middle button with exactly Shift and Alt, and a y strictly past
    // seven tenths of the height. For a height of 414, 414 * 7 / 10 is 289, so y 290 opens it and
    // y 289 does not.
    EXPECT_TRUE (AboutPageComponent::opensDebugWindow (middle, h * 7 / 10 + 1, h));
    EXPECT_FALSE (AboutPageComponent::opensDebugWindow (middle, h * 7 / 10, h));
    EXPECT_FALSE (AboutPageComponent::opensDebugWindow (middle.withFlags (M::ctrlModifier), h - 5, h));
    EXPECT_FALSE (AboutPageComponent::opensDebugWindow (shiftAlt.withFlags (M::leftButtonModifier), h - 5, h));
    EXPECT_FALSE (AboutPageComponent::opensDebugWindow (M (M::shiftModifier | M::middleButtonModifier), h - 5, h));

    // A plain press asks the core to close the page.
    test_support::MessageTypeRecorder recorder;
    AboutPageComponent page;
    const auto now = juce::Time::getCurrentTime();
    // A hand-built press at (10, 10) with no modifiers and one click. The page is both the event
    // and the original component, so it counts as a plain press on the page itself.
    page.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, {}, 0.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, &page, &page, now, { 10.0f, 10.0f }, now, 1, false));
    // The close request may only reach the recorder once the message loop runs, so the loop is
    // pumped until the recorder has seen a message.
    ASSERT_TRUE (test_support::pumpUntil ([&] { return ! recorder.types.empty(); }));
    EXPECT_EQ (recorder.types, std::vector<int> { MessageType::closeAboutPage });
}
