#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The program's picture with its version and the maker's notice, laid over
    the main view. Any click closes it (message 11; the GUI manager fades it
    out), except a click with Shift and Alt held and Ctrl not: that is the
    start of the support gesture, a middle-button double click with Shift and
    Alt in the lowest three tenths of the page, which opens the debug window.
    Keys pass on to the window.

    Registered with the MessageEngine while it lives; it acts on no message.
    Message thread only.
*/
class AboutPageComponent : public juce::Component,
                           public juce::MessageListener
{
public:
    static constexpr int pageWidth = 281;
    static constexpr int pageHeight = 414;

    AboutPageComponent();
    ~AboutPageComponent() override;

    const juce::Label& getVersionLabel() const noexcept { return versionLabel; }
    const juce::Label& getNoticeLabel() const noexcept { return noticeLabel; }

    /** Whether a mouse-down with these modifiers leaves the page open. */
    static bool keepsPageOpen (const juce::ModifierKeys& mods) noexcept;

    /** Whether a double click with these modifiers at height y opens the
        debug window on a page of the given height. */
    static bool opensDebugWindow (const juce::ModifierKeys& mods, int y, int height) noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void handleMessage (const juce::Message&) override {}

private:
    juce::Label versionLabel { "VersionLabel" };
    juce::Label noticeLabel { "foo" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPageComponent)
};
