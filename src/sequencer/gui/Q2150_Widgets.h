#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/*
    The small widgets the step sequencer's pages share. They hold no device
    data and change none; owners read and write their few public members
    directly. Message thread only.
*/

/** One of the four page tabs. The selected tab flares into the page below
    through its two edge pictures; the others lie flat in the tab strip. */
class Q2150_TabButton : public juce::TextButton
{
public:
    /** The name is also the button's text. */
    explicit Q2150_TabButton (const juce::String& name);

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }

    void paintButton (juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

    static constexpr juce::uint32 selectedColour = 0xff646464;
    static constexpr juce::uint32 stripColour = 0xff2d2d2d;

private:
    juce::Image leftEdge, rightEdge;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_TabButton)
};

/** A flat text button (slots, banks, sections): its text in the accent
    colour while selected, else in the owner's colour. The owner repaints it
    after changing a member. */
class Q2150_SlotButton : public juce::Button
{
public:
    /** The text is also the button's name. */
    explicit Q2150_SlotButton (const juce::String& text);

    /** The text's width in the default typeface at the button's height. */
    int getTextWidth() const;

    void paint (juce::Graphics&) override;
    void paintButton (juce::Graphics&, bool, bool) override {}

    juce::Colour textColour { 0xff404040 };
    juce::String text;
    bool selected = false;

    static constexpr juce::uint32 selectedTextColour = 0xffdce442;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_SlotButton)
};

/** A name that may be unset: after an empty text was set it shows "Unset"
    in grey instead. Only setText here decides that; a text the user commits
    in the label's editor leaves it as it was. The undo and redo keys of its
    editor are the document's (DocumentTextEditor). */
class Q2150_TitleLabel : public juce::Label
{
public:
    Q2150_TitleLabel();

    void setText (const juce::String& newText, juce::NotificationType notification);

    void paint (juce::Graphics&) override;

    bool textIsEmpty = false;

    static constexpr juce::uint32 unsetColour = 0xff8e8e8e;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_TitleLabel)
};

/** The title line of the PROJECT and SCALE pages: a caption ("PROJECT
    NAME:") and the name, which the user edits in place. The owner reads the
    new name from nameLabel inside onRename. */
class Q2150_TitleWithRenameComponent : public juce::Component,
                                       public juce::Label::Listener
{
public:
    Q2150_TitleWithRenameComponent();
    ~Q2150_TitleWithRenameComponent() override;

    void setCaption (const juce::String& caption);

    /** Puts the name into nameLabel (not the component's own name). */
    void setName (const juce::String& name) override;

    void paint (juce::Graphics&) override;
    void labelTextChanged (juce::Label*) override;

    std::function<void()> onRename;
    juce::Label captionLabel;
    Q2150_TitleLabel nameLabel;

    static constexpr juce::uint32 backgroundColour = 0xff2d2d2d;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_TitleWithRenameComponent)
};

/** The GLOBAL page's viewport: sends a change message whenever its visible
    area changes, and leaves the wheel to a combo box of the global grid it
    is over instead of scrolling. */
class Q2150_Viewport : public juce::Viewport,
                       public juce::ChangeBroadcaster
{
public:
    Q2150_Viewport();

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibleAreaChanged (const juce::Rectangle<int>&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_Viewport)
};

/** The about overlay: the program's picture with its version over the
    dimmed editor. Any press on it calls onClick, with which the owner takes
    it away again. */
class Q2150_AboutComponent : public juce::Component
{
public:
    Q2150_AboutComponent();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onClick;
    juce::Label versionLabel;
    juce::Image picture;

    static constexpr juce::uint32 dimColour = 0x40000000;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_AboutComponent)
};

/** An embedded picture by resource name ("AboutScreen_png"), through the
    framework's image cache; a null image when there is none. */
juce::Image getQ2150Picture (const char* resourceName);
