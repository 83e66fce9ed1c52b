#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The editor's dark theme over the framework's V4 look: buttons, text
    editors, scroll bars, menus, combo boxes, labels, tabs, group outlines
    and file-browser rows. Every look-and-feel of the program derives from it.

    Fonts are chosen by the user's language, whatever their name: for a
    Japanese user every font is drawn with the embedded Japanese typeface
    (which also covers Latin text); otherwise a font named "Noto Sans JP" gets
    the language typeface and every other font the embedded Roboto typeface.
    Texts the user gave (file names in file lists, labels and menu items
    showing a path, what is typed into an editor) whose characters that face
    lacks are drawn with the embedded face that has them, or character by
    character with faces that have them (getFontForText).
*/
class CommonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CommonLookAndFeel();
    ~CommonLookAndFeel() override;

    // Typeface choice
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // Scroll bars
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
    bool areScrollbarButtonsVisible() override { return false; }
    int getDefaultScrollbarWidth() override { return 10; }

    // Buttons
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // Text editors
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    // File browser
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File& file,
                             const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;

    // Alert windows
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2, const juce::String& button3,
                                          juce::MessageBoxIconType iconType, int numButtons,
                                          juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Pop-up menus and the menu bar
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar,
                          juce::MenuBarComponent&) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;

    // Combo boxes and labels
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // Sliders
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    // Tabs
    int getTabButtonOverlap (int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    // Groups and progress bars
    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text,
                                    const juce::Justification&, juce::GroupComponent&) override;
    bool isProgressBarOpaque (juce::ProgressBar&) override { return false; }

protected:
    /** Label drawing shared with the slider text box: the text in the given
        colour, fitted into the label's text area. A one-line text that would
        be cut even squeezed as far as the label allows is drawn at the
        height of the pages' labels (15) when its font is taller. */
    static void drawLabelText (juce::Graphics&, juce::Label&, juce::Colour textColour);

private:
    // Front tab left and right edge, rear tab left and right edge.
    juce::Image frontTabLeft, frontTabRight, rearTabLeft, rearTabRight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommonLookAndFeel)
};

/** The application's default look-and-feel; installed by the core at start. */
class ParameterLookAndFeel : public CommonLookAndFeel
{
};

/** Set by the pages laid over the main view on their own buttons. */
class OverlayComponentLookAndFeel : public CommonLookAndFeel
{
};

/**
    The small "+" and "-" buttons of value sliders and their text box.
    One shared instance, made on first use and deleted at shutdown.
*/
class IncDecSliderLookAndFeel : public CommonLookAndFeel,
                                public juce::DeletedAtShutdown
{
public:
    /** The shared instance; message thread only. */
    static IncDecSliderLookAndFeel& getSharedInstance();

    ~IncDecSliderLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    IncDecSliderLookAndFeel() = default;

    static IncDecSliderLookAndFeel* sharedInstance;
};
