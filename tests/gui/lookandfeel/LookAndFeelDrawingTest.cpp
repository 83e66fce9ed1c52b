/*
 * Draws framework widgets with ParameterLookAndFeel and checks their pixels, layout and behaviour.
 * Button, combo box, scroll bar, tab, menu and label colours are checked, along with combo box
 * items and alert icons fitting their space, file browser rows, theme colour ids, and alert window
 * buttons, shortcuts and key answers. The UserTextFacesTest fixture checks which faces draw
 * user-supplied names in file rows, labels, menu items and text editors. Most tests set the
 * look-and-feel on one component and clear it before the component is destroyed; those relying on
 * font lookup also make it the default and clear the typeface cache before and after.
 */
#include "gui/lookandfeel/CommonLookAndFeel.h"
#include "gui/lookandfeel/DrawnFaces.h"
#include "platform/language/EnvironmentGuard.h"
#include "support/DrawnText.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace
{
    juce::Image snapshot (juce::Component& component)
    {
        // A snapshot of the whole component with its children at scale 1, so pixel coordinates
        // equal component coordinates.
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    juce::uint32 pixel (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y).getARGB();
    }

    // Alpha 0 is how the tests see that nothing was drawn at a point, since the images start
    // cleared.
    bool isTransparent (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y).getAlpha() == 0;
    }

    /** The brightest opaque pixel: the colour of solid text strokes. */
    juce::uint32 brightestPixel (const juce::Image& image)
    {
        // Starts at transparent black, whose brightness is 0, so an image with no opaque pixel, or
        // only opaque black ones, gives 0x00000000.
        juce::Colour brightest (0x00000000);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Only fully opaque pixels count, so anti-aliased edges blended with the
                // transparent background can never be chosen.
                if (c.getAlpha() == 0xff && c.getBrightness() > brightest.getBrightness())
                    brightest = c;
            }
        return brightest.getARGB();
    }

    class LookAndFeelDrawingTest : public ::testing::Test
    {
    protected:
        // Built before each test body and destroyed after it, so every widget made in the body is
        // gone before its look-and-feel is.
        ParameterLookAndFeel lookAndFeel;
    };
} // namespace

TEST_F (LookAndFeelDrawingTest, ButtonBackgroundFollowsTheButtonState)
{
    struct Case
    {
        juce::Button::ButtonState state;
        juce::uint32 expected;
    };
    // Each state must fill the whole button, so the two opposite corners (0,0) and (59,23) are
    // sampled; rounding or an outline would change them.
    const Case cases[] = {
        { juce::Button::buttonNormal, 0xff2d2d2d },
        { juce::Button::buttonOver, 0xffacb334 },
        { juce::Button::buttonDown, 0xffdce442 },
    };

    juce::TextButton button;
    button.setLookAndFeel (&lookAndFeel);
    button.setBounds (0, 0, 60, 24);
    for (const auto& c : cases)
    {
        // setState sets the drawn state directly, without any mouse events.
        button.setState (c.state);
        const auto image = snapshot (button);
        EXPECT_EQ (pixel (image, 0, 0), c.expected) << "state " << (int) c.state;
        EXPECT_EQ (pixel (image, 59, 23), c.expected) << "no rounding, no outline";
    }
    button.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawingTest, ComboBoxHasBodyAndStripWithAGapAndIgnoresEnablement)
{
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.setBounds (0, 0, 120, 22);

    // At width 120 the body spans x 0 to 108 (it ends at width - 11 = 109), x 109 is the gap, and
    // the strip runs from 110 to 119.
    const auto enabled = snapshot (box);
    EXPECT_EQ (pixel (enabled, 2, 11), 0xff404040u);
    EXPECT_EQ (pixel (enabled, 108, 1), 0xff404040u) << "body ends at width - 11";
    EXPECT_TRUE (isTransparent (enabled, 109, 1)) << "one-pixel gap";
    EXPECT_EQ (pixel (enabled, 110, 1), 0xff404040u) << "strip while the list is closed";
    EXPECT_EQ (pixel (enabled, 119, 21), 0xff404040u);

    box.setEnabled (false);
    const auto disabled = snapshot (box);
    // Every pixel is compared with the enabled snapshot; ASSERT stops at the first difference
    // instead of reporting thousands.
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ (pixel (disabled, x, y), pixel (enabled, x, y)) << x << "," << y;
    box.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawingTest, ComboBoxesShowTheirLongItemsWhole)
{
    // Items of the pages against the widths their boxes are given.
    struct Case
    {
        int width;
        const char* item;
    };
    const Case cases[] = {
        { 112, "Command Error Reset" },
        { 110, "Program Change" },
        { 112, "Control Change" },
        { 96, "Momentary" },
        { 90, "No Assign" },
    };

    // Fonts get their faces from the default look-and-feel, as in the program.
    // The framework caches faces by font name: nothing looked up before
    // without this look-and-feel may stay.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
    for (const auto& c : cases)
    {
        // One box is built per case, so the trace tags each failure with its item.
        SCOPED_TRACE (c.item);
        juce::ComboBox box;
        box.setLookAndFeel (&lookAndFeel);
        box.addItem (c.item, 1);
        box.setSelectedId (1, juce::dontSendNotification);
        box.setBounds (0, 0, c.width, 24);

        // The box shows its selected text in a child Label; the last Label child found is the one
        // checked.
        juce::Label* shown = nullptr;
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                shown = label;
        ASSERT_NE (shown, nullptr);
        // The strip begins at width - 11, so for example a box 112 wide must keep its label's
        // right edge at or before 101.
        EXPECT_LE (shown->getRight(), c.width - 11) << "the text stays on the body, left of the strip";
        // Compared without spaces, since spaces draw no glyph; a text shortened to fit would
        // differ.
        EXPECT_EQ (drawn_text::of (*shown), juce::String (c.item).removeCharacters (" ")) << "not shortened";
        box.setLookAndFeel (nullptr);
    }
    // Cleared at the end so later tests resolve fonts without this look-and-feel.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

TEST_F (LookAndFeelDrawingTest, ScrollBarDrawsOnlyTheInsetThumb)
{
    // A vertical bar 10 by 100 with limits 0 to 100 and a visible range of 0 to 50 puts the thumb
    // over the top half, so y 25 lies on it and y 80 on the bare track.
    juce::ScrollBar bar (true);
    bar.setLookAndFeel (&lookAndFeel);
    // Without this the bar may hide itself and draw nothing.
    bar.setAutoHide (false);
    bar.setBounds (0, 0, 10, 100);
    bar.setRangeLimits (0.0, 100.0);
    bar.setCurrentRange (0.0, 50.0);

    const auto image = snapshot (bar);
    EXPECT_EQ (pixel (image, 5, 25), 0xff404040u);
    EXPECT_TRUE (isTransparent (image, 0, 25)) << "thumb inset by one pixel";
    EXPECT_TRUE (isTransparent (image, 5, 80)) << "no track";
    EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 10);
    bar.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawingTest, FrontTabIsDarkGreyAndRearTabsBlack)
{
    juce::TabbedButtonBar tabs (juce::TabbedButtonBar::TabsAtTop);
    tabs.setLookAndFeel (&lookAndFeel);
    tabs.setBounds (0, 0, 400, 32);
    tabs.addTab ("BROWSE", juce::Colours::transparentBlack, -1);
    tabs.addTab ("CONTROL", juce::Colours::transparentBlack, -1);
    tabs.setCurrentTabIndex (0);
    // Tabs overlap by 26 pixels at a depth of 32, so each tab is sampled at its horizontal centre,
    // away from the shared edges.
    EXPECT_EQ (lookAndFeel.getTabButtonOverlap (32), 26);

    const auto image = snapshot (tabs);
    const auto front = tabs.getTabButton (0)->getBounds();
    const auto rear = tabs.getTabButton (1)->getBounds();
    EXPECT_EQ (pixel (image, front.getCentreX(), 2), 0xff2d2d2du);
    EXPECT_EQ (pixel (image, rear.getCentreX(), 2), 0xff000000u);
    tabs.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawingTest, MenuBarIsDarkWithWhiteText)
{
    // Two names with empty menus are enough for the bar to draw its items.
    struct Model : juce::MenuBarModel
    {
        juce::StringArray getMenuBarNames() override { return { "File", "Edit" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
        void menuItemSelected (int, int) override {}
    } model;

    juce::MenuBarComponent menuBar (&model);
    menuBar.setLookAndFeel (&lookAndFeel);
    menuBar.setBounds (0, 0, 300, 24);

    const auto image = snapshot (menuBar);
    // x 295 of a 300-wide bar lies past both names, so it samples the bare background.
    EXPECT_EQ (pixel (image, 295, 12), 0xff1a1a1au);
    EXPECT_EQ (brightestPixel (image), 0xffffffffu);
    menuBar.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawingTest, PopupMenuItemHighlightAndSeparator)
{
    juce::Image image (juce::Image::ARGB, 200, 24, true);
    {
        juce::Graphics g (image);
        // Arguments: no separator, active, highlighted, not ticked, no submenu, the text, no
        // shortcut, no icon, no text colour.
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, true, false, false, "Open", {}, nullptr, nullptr);
    }
    EXPECT_EQ (pixel (image, 2, 2), 0xffa2b334u);
    EXPECT_TRUE (isTransparent (image, 0, 0)) << "area reduced by one";
    EXPECT_EQ (brightestPixel (image), 0xffffffffu);

    juce::Image inactive (juce::Image::ARGB, 200, 24, true);
    {
        juce::Graphics g (inactive);
        // The same item, still highlighted but with isActive false.
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, false, true, false, false, "Open", {}, nullptr, nullptr);
    }
    EXPECT_TRUE (isTransparent (inactive, 2, 2)) << "an inactive item is never highlighted";
}

TEST_F (LookAndFeelDrawingTest, LabelTextIsWhiteOrGreyWithoutBackground)
{
    // MMMM at height 30 gives broad solid strokes, so the brightest pixel is the true text colour
    // and not an anti-aliased grey.
    juce::Label label ({}, "MMMM");
    label.setLookAndFeel (&lookAndFeel);
    label.setFont (juce::Font (30.0f));
    // The red background is set only to show that the look-and-feel ignores it; the top right
    // corner at (199, 0) must stay transparent.
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    label.setBounds (0, 0, 200, 40);

    const auto enabled = snapshot (label);
    EXPECT_EQ (brightestPixel (enabled), 0xffffffffu);
    EXPECT_TRUE (isTransparent (enabled, 199, 0)) << "no background, whatever the label's colour";

    label.setEnabled (false);
    EXPECT_EQ (brightestPixel (snapshot (label)), 0xff8e8e8eu);

    // An alert window's screen-reader copy of its message must stay unseen.
    label.setEnabled (true);
    label.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
    EXPECT_TRUE (isTransparent (snapshot (label), 20, 20));
    label.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelDrawingTest, IncDecSliderGetsSharedButtonsAndAFullHeightTextBox)
{
    juce::Slider slider (juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft);
    slider.setLookAndFeel (&lookAndFeel);
    // The text box is asked for at 50 by 20; the look gives it 51 wide and the slider's full
    // 30-pixel height.
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 20);
    slider.setRange (0.0, 127.0, 1.0);
    slider.setBounds (0, 0, 100, 30);

    // The two buttons and the text box all take this one shared look-and-feel object, not the
    // slider's.
    auto& shared = IncDecSliderLookAndFeel::getSharedInstance();
    int buttons = 0;
    for (auto* child : slider.getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            ++buttons;
            EXPECT_EQ (&button->getLookAndFeel(), &shared);
            EXPECT_FALSE (button->getWantsKeyboardFocus());
            EXPECT_TRUE (button->getButtonText() == "+" || button->getButtonText() == "-");

            const auto image = snapshot (*button);
            EXPECT_EQ (pixel (image, 1, 1), 0xff404040u);
            EXPECT_TRUE (isTransparent (image, button->getWidth() - 1, 1)) << "last column left free";
        }
        else if (auto* textBox = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_EQ (&textBox->getLookAndFeel(), &shared);
            EXPECT_EQ (textBox->getHeight(), 30);
            EXPECT_EQ (textBox->getWidth(), 51);
            EXPECT_EQ (pixel (snapshot (*textBox), 1, 1), 0xff404040u);
        }
    }
    EXPECT_EQ (buttons, 2);
    slider.setLookAndFeel (nullptr);
}

namespace
{
    /** A file list's display, which the look draws a row for. */
    struct FileListDisplay
    {
        // A display with no selection, since drawing a row only needs a
        // DirectoryContentsDisplayComponent to refer to.
        struct Display : juce::DirectoryContentsDisplayComponent
        {
            using DirectoryContentsDisplayComponent::DirectoryContentsDisplayComponent;
            int getNumSelectedFiles() const override { return 0; }
            juce::File getSelectedFile (int) const override { return {}; }
            void deselectAllFiles() override {}
            void scrollToTop() override {}
            void setSelectedFile (const juce::File&) override {}
        };

        // The thread is only a constructor argument for the list; no directory is set, so the list
        // stays empty.
        juce::TimeSliceThread thread { "unused" };
        juce::DirectoryContentsList list { nullptr, thread };
        Display display { list };
    };
}

TEST_F (LookAndFeelDrawingTest, FileBrowserRowShowsSizeAndDateOnlyForWideFileRows)
{
    FileListDisplay files;

    // Anything drawn in the size column (x from 0.7 w to 0.8 w - 8)?
    const auto drawRow = [&] (int width, bool isDirectory, bool selected) {
        juce::Image image (juce::Image::ARGB, width, 20, true);
        juce::Graphics g (image);
        // A row of the given width and height 20 named a, with a size and a date; isDirectory and
        // selected come from the caller, and the index is 0.
        lookAndFeel.drawFileBrowserRow (g, width, 20, {}, "a", nullptr, "888 KB", "1 Jan 2026", isDirectory, selected, 0, files.display);
        return image;
    };
    const auto drawsInSizeColumn = [] (const juce::Image& image) {
        // At width 600 the column runs from x 420 to 472 (480 - 8); at 450 it would run from 315
        // to 352.
        const int from = juce::roundToInt ((float) image.getWidth() * 0.7f);
        const int to = juce::roundToInt ((float) image.getWidth() * 0.8f) - 8;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = from; x < to; ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return true;
        return false;
    };

    EXPECT_TRUE (drawsInSizeColumn (drawRow (600, false, false)));
    EXPECT_FALSE (drawsInSizeColumn (drawRow (600, true, false))) << "folders have no size";
    EXPECT_FALSE (drawsInSizeColumn (drawRow (450, false, false))) << "only rows wider than 450";

    const auto selected = drawRow (300, false, true);
    // A selected row is filled up to its last column; an unselected one leaves that column
    // transparent.
    EXPECT_EQ (pixel (selected, 299, 0), 0xffa2b334u);
    EXPECT_TRUE (isTransparent (drawRow (300, false, false), 299, 0));
}

TEST_F (LookAndFeelDrawingTest, SetsTheThemeColoursOfFrameworkWidgets)
{
    const std::pair<int, juce::uint32> expected[] = {
        { 0x1000500, 0xff2d2d2d }, // tree view background
        { 0x1000103, 0xffffffff }, // text button text when on
        { 0x1000204, 0xff000000 }, // caret
        { 0x1000200, 0xffffffff }, // text editor background
        { 0x1000201, 0xffffffff }, // text editor text
        { 0x1000203, 0xff000000 }, // text editor highlighted text
        { 0x1000205, 0x00000000 }, // text editor outline
        { 0x1000202, 0xffdce442 }, // text editor highlight
        { 0x1000440, 0x66dddddd }, // lasso fill
        { 0x1000441, 0x99111111 }, // lasso outline
        { 0x1002800, 0xff2d2d2d }, // list box background
    };
    // findColour is asked of the look-and-feel itself, so these are the defaults the theme sets
    // for every widget using these ids.
    for (const auto& [id, colour] : expected)
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), colour) << "colour id 0x" << juce::String::toHexString (id);
}

// A box's buttons take their first letters as shortcuts only where a key
// types that letter: a letter without a key would be looked up as key code
// 0, whose state in the framework's copy of the keyboard is left over from
// other events, and could click the button by itself.
TEST_F (LookAndFeelDrawingTest, AlertButtonsGetLetterShortcutsOnlyForLettersAKeyTypes)
{
    const juce::String cancel = juce::String::fromUTF8 ("\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab");
    const juce::String yes = juce::String::fromUTF8 ("\xe3\x81\xaf\xe3\x81\x84"), no = juce::String::fromUTF8 ("\xe3\x81\x84\xe3\x81\x84\xe3\x81\x88");
    // Two sets of ASCII labels and two of non-ASCII ones, with two or three buttons each, so both
    // kinds of first letter are tried in both box shapes.
    const std::vector<juce::StringArray> boxes { { "OK", "Cancel" }, { "Yes", "No", "Cancel" }, { "OK", cancel }, { yes, no, cancel } };
    for (const auto& texts : boxes)
    {
        SCOPED_TRACE (texts.joinIntoString (" "));
        std::unique_ptr<juce::AlertWindow> alert (lookAndFeel.createAlertWindow ("title", "message", texts[0], texts[1], texts[2],
                                                                                 juce::MessageBoxIconType::NoIcon, texts.size(), nullptr));
        // Finds a child button by its text and throws if there is none, so a missing button ends
        // the test with an error instead of a null reference.
        const auto button = [&alert] (const juce::String& text) -> juce::Button& {
            for (auto* child : alert->getChildren())
                if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
                    return *b;
            throw std::runtime_error ("no button");
        };
        ASSERT_EQ (alert->getNumButtons(), texts.size());

        for (const auto& text : texts)
        {
            // A lowercased first letter below 0x7f counts as one a key types. For example, OK
            // gives 'o' (0x6f), which must be registered, while a non-ASCII first letter must not
            // be.
            const auto letter = juce::CharacterFunctions::toLowerCase (text[0]);
            const bool typed = letter < 0x7f;
            // The last of three shares its letter with none but has Escape.
            if (texts.size() == 3 && text == texts[2])
                continue;
            EXPECT_EQ (button (text).isRegisteredForShortcut (juce::KeyPress ((int) letter, 0, 0)), typed) << text;
            EXPECT_FALSE (button (text).isRegisteredForShortcut (juce::KeyPress (0, 0, 0))) << text;
        }
        // Return answers the first of two, Escape the last.
        if (texts.size() == 2)
        {
            EXPECT_TRUE (button (texts[0]).isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
        }
        EXPECT_TRUE (button (texts[texts.size() - 1]).isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));
    }
}

// Every count of buttons the framework asks for: the buttons it named, and
// what each key and the window manager's close request answer. A window
// asked for none (a transfer's progress, which the program ends) has none,
// and nothing the user does ends it.
TEST_F (LookAndFeelDrawingTest, AlertWindowsHaveTheButtonsAskedForAndAnswerTheirKeys)
{
    // Marks a key that produces no answer and leaves the window modal.
    constexpr int stays = -1;
    const juce::KeyPress escape (juce::KeyPress::escapeKey), ret (juce::KeyPress::returnKey), space (juce::KeyPress::spaceKey);
    const juce::KeyPress noKey; // the window manager's close request
    struct Case
    {
        juce::StringArray labels;
        std::vector<std::pair<juce::KeyPress, int>> answers; // stays: the window is still up
    };
    // With one button, Return, Escape and a close request all answer 0. With OK and Cancel, Return
    // and 'o' give 1, while Escape, 'c' and a close request give 0. With three buttons, 'y' gives
    // 1, 'n' 2, and Escape or a close request 0.
    const Case cases[] = {
        { {}, { { escape, stays }, { ret, stays }, { space, stays }, { juce::KeyPress ('c'), stays }, { noKey, stays } } },
        { { "OK" }, { { escape, 0 }, { ret, 0 }, { space, stays }, { juce::KeyPress ('o'), stays }, { noKey, 0 } } },
        { { "OK", "Cancel" }, { { ret, 1 }, { escape, 0 }, { juce::KeyPress ('o'), 1 }, { juce::KeyPress ('c'), 0 }, { space, stays }, { noKey, 0 } } },
        { { "Yes", "No", "Cancel" },
          { { juce::KeyPress ('y'), 1 }, { juce::KeyPress ('n'), 2 }, { escape, 0 }, { ret, stays }, { space, stays }, { noKey, 0 } } },
    };

    for (const auto& c : cases)
    {
        for (const auto& [key, expected] : c.answers)
        {
            // Each pass builds a new window for one key, so the trace names the button count and
            // the key.
            SCOPED_TRACE (juce::String (c.labels.size()) + " buttons, " + (key.isValid() ? key.getTextDescription() : "close request"));
            std::unique_ptr<juce::AlertWindow> alert (lookAndFeel.createAlertWindow ("title", "message", c.labels[0], c.labels[1], c.labels[2],
                                                                                     juce::MessageBoxIconType::NoIcon, c.labels.size(), nullptr));
            juce::StringArray labels;
            // Button texts are collected in child order, so the order is compared as well as the
            // names.
            for (int i = 0; i < alert->getNumChildComponents(); ++i)
                if (auto* button = dynamic_cast<juce::Button*> (alert->getChildComponent (i)))
                    labels.add (button->getButtonText());
            EXPECT_EQ (labels.joinIntoString (", ").toStdString(), c.labels.joinIntoString (", ").toStdString());

            int answer = stays;
            // Modal without taking focus; the callback stores the result, so -1 remains if no
            // answer ever comes.
            alert->enterModalState (false, juce::ModalCallbackFunction::create ([&answer] (int result) { answer = result; }));
            // As the window's peer hands them on.
            juce::Component& window = *alert;
            // An invalid KeyPress stands for the window manager's close request and is routed to
            // userTriedToCloseWindow.
            if (key.isValid())
                window.keyPressed (key);
            else
                window.userTriedToCloseWindow();
            // The modal callback arrives through the message queue, so the posted messages are
            // delivered before the answer is read.
            ASSERT_TRUE (test_support::deliverPosted());

            EXPECT_EQ (answer, expected);
            EXPECT_EQ (alert->isCurrentlyModal (false), expected == stays);
            // Ends any modal state still open and delivers its callback, so the next pass starts
            // with no modal window and no pending message.
            alert->exitModalState (stays);
            ASSERT_TRUE (test_support::deliverPosted());
        }
    }
}

TEST_F (LookAndFeelDrawingTest, MessageBoxIconsStayInsideTheirColumn)
{
    // The box as the framework's message boxes make it: title, message, two
    // buttons. Its text begins right of an 80-pixel icon column.
    constexpr int iconColumnRight = 1 + 80;
    const juce::MessageBoxIconType icons[] = { juce::MessageBoxIconType::WarningIcon, juce::MessageBoxIconType::QuestionIcon,
                                               juce::MessageBoxIconType::InfoIcon };

    // The box's frame alone, at the size the box with an icon has.
    const auto draw = [this] (juce::MessageBoxIconType icon, juce::Rectangle<int> size) {
        std::unique_ptr<juce::AlertWindow> box (lookAndFeel.createAlertWindow (
            "Warning", "This operation will rewrite data on the device. Are you sure?", "OK", "Cancel", {}, icon, 2, nullptr));
        // An empty size keeps the box's own size; the box without an icon is given the icon box's
        // size so that their pixels line up.
        if (! size.isEmpty())
            box->setSize (size.getWidth(), size.getHeight());
        juce::Image image (juce::Image::ARGB, box->getWidth(), box->getHeight(), true);
        juce::Graphics g (image);
        juce::TextLayout nothing;
        lookAndFeel.drawAlertBox (g, *box, box->getLocalBounds(), nothing);
        return image;
    };

    for (const auto icon : icons)
    {
        SCOPED_TRACE ((int) icon);
        const auto withIcon = draw (icon, {});
        const auto without = draw (juce::MessageBoxIconType::NoIcon, withIcon.getBounds());
        ASSERT_EQ (withIcon.getBounds(), without.getBounds());

        // The icon is what differs from the same box without one.
        juce::Rectangle<int> iconArea;
        // The union of every differing pixel gives the icon's extent.
        for (int y = 0; y < withIcon.getHeight(); ++y)
            for (int x = 0; x < withIcon.getWidth(); ++x)
                if (withIcon.getPixelAt (x, y) != without.getPixelAt (x, y))
                    iconArea = iconArea.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : iconArea.getUnion ({ x, y, 1, 1 });

        ASSERT_FALSE (iconArea.isEmpty()) << "an icon is drawn";
        EXPECT_GE (iconArea.getX(), 4) << "clear of the left border: " << iconArea.toString();
        EXPECT_GE (iconArea.getY(), 4) << "clear of the top border: " << iconArea.toString();
        EXPECT_LE (iconArea.getRight(), iconColumnRight) << "left of the text: " << iconArea.toString();
        // The icon's bottom must stay above the button row, which takes the alert button height
        // from the bottom of the box.
        EXPECT_LE (iconArea.getBottom(), withIcon.getHeight() - lookAndFeel.getAlertWindowButtonHeight())
            << "above the buttons: " << iconArea.toString();
        // At least 32 pixels wide, so the icon is not squeezed to fit its column.
        EXPECT_GE (iconArea.getWidth(), 32) << "still an icon one sees";
    }
}

namespace
{
    /** In an English window, with the theme as the framework's default (as
        the program runs). */
    class UserTextFacesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The locale is set before the theme is installed and the cache is cleared, so faces
            // are resolved in English from an empty cache.
            locale.setLocale ("en_US.UTF-8");
            juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
            juce::Typeface::clearTypefaceCache();
        }

        void TearDown() override
        {
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
        }

        /** The names of the faces that drew the glyphs from `from` on
            (`count` of them, or all), one each. */
        static std::set<juce::String> facesOf (const drawn_text::GlyphCollector& drawn, size_t from = 0, size_t count = 1000)
        {
            // A set, so text drawn in a single face gives exactly one name; a glyph with no face
            // shows as (none) and fails any comparison with a real face name.
            std::set<juce::String> names;
            for (size_t i = from; i < drawn.faces.size() && i < from + count; ++i)
                names.insert (drawn.faces[i] != nullptr ? drawn.faces[i]->getName() : juce::String ("(none)"));
            return names;
        }

        // Spaces draw no glyph, so a text's glyph count is its length without spaces; "new
        // settings" gives 11.
        static size_t glyphCount (const juce::String& text) { return (size_t) text.removeCharacters (" ").length(); }

        EnvironmentGuard locale;
        ParameterLookAndFeel lookAndFeel;
        // Wide enough for every row, label, menu item and editor drawn in these tests.
        juce::Image scratch { juce::Image::ARGB, 600, 40, true };
        const juce::String settings { juce::CharPointer_UTF8 ("\xe8\xa8\xad\xe5\xae\x9a") };
        const juce::String japaneseFace { "Noto Sans CJK JP" };
    };
}

TEST_F (UserTextFacesTest, FileListRowsDrawTheNameInAFaceThatHasItsLettersAndTheColumnsInTheInterfaceFont)
{
    FileListDisplay files;

    const struct
    {
        juce::String name;
        juce::String nameFace;
    } cases[] = { { settings + ".brasko_data", japaneseFace }, { "settings.brasko_data", "Roboto" } };
    for (const auto& c : cases)
    {
        drawn_text::GlyphCollector drawn (scratch);
        {
            juce::Graphics g (drawn);
            lookAndFeel.drawFileBrowserRow (g, 600, 20, {}, c.name, nullptr, "888 KB", "1 Jan 2026", false, false, 0, files.display);
        }
        const auto nameGlyphs = glyphCount (c.name);
        // The row draws the name before its size and date, so the first glyphs are the name's.
        ASSERT_EQ (drawn.text.substring (0, (int) nameGlyphs), c.name) << "the name first";
        EXPECT_EQ (facesOf (drawn, 0, nameGlyphs), std::set<juce::String> { c.nameFace }) << c.name;
        EXPECT_EQ (facesOf (drawn, nameGlyphs), std::set<juce::String> { "Roboto" }) << "size and date beside " << c.name;
    }
}

TEST_F (UserTextFacesTest, LabelsAndMenuItemsShowingAPathDrawItInAFaceThatHasItsLetters)
{
    const struct
    {
        juce::String text;
        juce::String face;
    } cases[] = { { "/home/" + settings, japaneseFace }, { "/home/settings", "Roboto" } };

    for (const auto& c : cases)
    {
        juce::Label label;
        label.setLookAndFeel (&lookAndFeel);
        label.setBounds (0, 0, 300, 24);
        label.setText (c.text, juce::dontSendNotification);
        drawn_text::GlyphCollector drawnLabel (scratch);
        {
            juce::Graphics g (drawnLabel);
            // The call goes through Component&, and as a virtual call it still reaches the label's
            // own paint.
            static_cast<juce::Component&> (label).paint (g);
        }
        EXPECT_EQ (drawnLabel.text, c.text);
        EXPECT_EQ (facesOf (drawnLabel), std::set<juce::String> { c.face }) << "label " << c.text;
        label.setLookAndFeel (nullptr);

        drawn_text::GlyphCollector drawnItem (scratch);
        {
            juce::Graphics g (drawnItem);
            // The shortcut text follows the item text and must stay in Roboto whatever face the
            // item takes.
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, 600, 24 }, false, true, false, false, false, c.text, "Ctrl+O", nullptr, nullptr);
        }
        const auto itemGlyphs = glyphCount (c.text);
        ASSERT_EQ (drawnItem.text.substring (0, (int) itemGlyphs), c.text);
        EXPECT_EQ (facesOf (drawnItem, 0, itemGlyphs), std::set<juce::String> { c.face }) << "menu item " << c.text;
        EXPECT_EQ (facesOf (drawnItem, itemGlyphs), std::set<juce::String> { "Roboto" }) << "its shortcut";
    }
}

TEST_F (UserTextFacesTest, ATextEditorTakesAFaceForWhatIsTypedAndGivesItBackAfter)
{
    juce::TextEditor editor;
    editor.setLookAndFeel (&lookAndFeel);
    editor.setBounds (0, 0, 300, 24);
    const auto ownFont = editor.getFont();

    // Types each character as a key press carrying only text, so the editor's typing path runs
    // instead of setText.
    const auto type = [&] (const juce::String& text) {
        // Clears first, so each text is typed into an empty editor.
        editor.setText ({});
        for (const auto character : text)
            editor.keyPressed (juce::KeyPress (0, 0, character));
        ASSERT_EQ (editor.getText(), text);
    };
    // Paints the editor with its children, checks that every non-space character was drawn, and
    // returns the names of the faces used.
    const auto drawnFaces = [&] {
        drawn_text::GlyphCollector drawn (scratch);
        {
            juce::Graphics g (drawn);
            editor.paintEntireComponent (g, true);
        }
        EXPECT_EQ (drawn.text, editor.getText().removeCharacters (" "));
        return facesOf (drawn);
    };

    type ("new " + settings);
    EXPECT_EQ (drawnFaces(), std::set<juce::String> { japaneseFace }) << "the whole text in the one face";
    // The switch of face keeps the height of the editor's own font.
    EXPECT_FLOAT_EQ (editor.getFont().getHeight(), ownFont.getHeight());

    type ("new settings");
    EXPECT_EQ (drawnFaces(), std::set<juce::String> { "Roboto" });
    // Latin text alone brings back the editor's original font, equal in every property.
    EXPECT_EQ (editor.getFont(), ownFont) << "its own font again";

    // A font the program gives the editor meanwhile is its own from then on.
    type (settings);
    drawnFaces();
    const juce::Font larger (20.0f);
    // A font applied while another face is in use becomes the editor's own, so later Latin text
    // returns to it and not to ownFont.
    editor.applyFontToAllText (larger);
    EXPECT_EQ (drawnFaces(), std::set<juce::String> { japaneseFace });
    EXPECT_FLOAT_EQ (editor.getFont().getHeight(), 20.0f);
    type ("settings");
    EXPECT_EQ (drawnFaces(), std::set<juce::String> { "Roboto" });
    EXPECT_EQ (editor.getFont(), larger);

    editor.setLookAndFeel (nullptr);
}

TEST_F (UserTextFacesTest, NamesBeyondTheEmbeddedFacesHaveEachCharacterDrawnByAFaceThatHasIt)
{
    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };
    // Kanji outside JIS X 0208 (common in family names), simplified
    // Chinese, a kanji beyond the BMP, Hangul, a mix of them, a kanji with a
    // variation selector (which no face maps itself) and a character no font
    // has (U+50000 is unassigned).
    const juce::String names[] = {
        utf8 ("\xe9\xab\x99\xe6\xa9\x8b\xe3\x81\xa8\xe5\xb1\xb1\xef\xa8\x91.brasko_data"),
        utf8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87.brasko_data"),
        utf8 ("\xf0\xa0\xae\xb7\xe9\x87\x8e\xe5\xae\xb6.brasko_data"),
        utf8 ("\xed\x95\x9c\xea\xb8\x80\xed\x8c\x8c\xec\x9d\xbc.brasko_data"),
        utf8 ("Dvo\xc5\x99\xc3\xa1k \xed\x95\x9c\xea\xb8\x80 \xe9\xab\x99\xe6\xa9\x8b"),
        utf8 ("\xe8\x91\x9b\xf3\xa0\x84\x80\xe9\xa3\xbe.brasko_data"),
        utf8 ("x\xf1\x90\x80\x80y.brasko_data"),
    };
    using drawn_faces::expectEachGlyphFromAFaceThatHasIt;

    FileListDisplay files;
    // Each name is drawn under both locales, with the cache cleared after each switch so faces
    // resolved under the other locale are not reused.
    for (const auto* language : { "en_US.UTF-8", "ja_JP.UTF-8" })
    {
        SCOPED_TRACE (language);
        locale.setLocale (language);
        juce::Typeface::clearTypefaceCache();

        for (const auto& name : names)
        {
            {
                // The recorder keeps the face and file of every glyph, so each glyph can be
                // checked against the face it came from.
                drawn_faces::SourceRecorder drawn (scratch);
                juce::Graphics g (drawn);
                lookAndFeel.drawFileBrowserRow (g, 600, 20, {}, name, nullptr, "888 KB", "1 Jan 2026", false, false, 0, files.display);
                expectEachGlyphFromAFaceThatHasIt (drawn, name, "file list row");
            }
            {
                juce::Label pathBox;
                pathBox.setLookAndFeel (&lookAndFeel);
                pathBox.setBounds (0, 0, 600, 24);
                // The path prefix puts the name after other text, as a path box shows it.
                pathBox.setText ("/home/" + name, juce::dontSendNotification);
                drawn_faces::SourceRecorder drawn (scratch);
                {
                    juce::Graphics g (drawn);
                    static_cast<juce::Component&> (pathBox).paint (g);
                }
                expectEachGlyphFromAFaceThatHasIt (drawn, "/home/" + name, "path box");
                pathBox.setLookAndFeel (nullptr);
            }
            {
                drawn_faces::SourceRecorder drawn (scratch);
                juce::Graphics g (drawn);
                lookAndFeel.drawPopupMenuItem (g, { 0, 0, 600, 24 }, false, true, false, false, false, "/home/" + name, {}, nullptr, nullptr);
                expectEachGlyphFromAFaceThatHasIt (drawn, "/home/" + name, "recent folder");
            }
            {
                juce::TextEditor nameBox;
                nameBox.setLookAndFeel (&lookAndFeel);
                nameBox.setBounds (0, 0, 600, 24);
                // Set by the program rather than typed, so a name given from outside must also get
                // faces that have its letters.
                nameBox.setText (name);
                drawn_faces::SourceRecorder drawn (scratch);
                {
                    juce::Graphics g (drawn);
                    nameBox.paintEntireComponent (g, true);
                }
                expectEachGlyphFromAFaceThatHasIt (drawn, name, "name box");
                nameBox.setLookAndFeel (nullptr);
            }
        }
    }
}
