#pragma once

#include "gui/widgets/WheelSupportedComboBox.h"

#include <functional>

/**
    A choice of one of the Q2100's sound programs. The box holds the flat
    program list, item i (id i + 1) shown as "[nnn] name" of program i, so
    the item index is the program index and the wheel walks across the
    categories. A press opens a menu of the categories instead of the long
    list, each a submenu whose items carry the same ids as the box's own;
    choosing one selects it with an asynchronous change notification, and
    dismissing the menu changes nothing.

    The menu is rebuilt on every opening (the list is the current
    environment's). The box may be deleted while its menu is open (the page
    that owns it closes): the answer then finds no box and is dropped.
    Message thread only.
*/
class Q2100ProgramComboBox : public WheelSupportedComboBox
{
public:
    explicit Q2100ProgramComboBox (const juce::String& name);
    ~Q2100ProgramComboBox() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void showPopup() override;

    /** The menu a press opens: one submenu per category, in order. */
    juce::PopupMenu createCategoryMenu() const;

    /** Where and how the menu is shown: at the box, no narrower than it, one
        column, the chosen program in view, items as high as the box within
        12 to 24 pixels. */
    juce::PopupMenu::Options createMenuOptions();

    /** What is done with the menu's answer: a chosen id is selected on the
        box, if the box still exists; 0 (dismissed) does nothing. */
    static std::function<void (int)> answerHandler (Q2100ProgramComboBox& box);

    static int itemHeightFor (int boxHeight) { return juce::jlimit (12, 24, boxHeight); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2100ProgramComboBox)
};
