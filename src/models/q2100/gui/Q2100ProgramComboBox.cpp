/*
 * Fills the box once with the flat program list and, on a press, builds a category menu that is
 * shown asynchronously. The constructor and createCategoryMenu both give program i the id i + 1,
 * so any id the menu returns can be selected on the box directly. showMenuAsync returns before the
 * user chooses, so the answer reaches the box only through a safe pointer.
 */
#include "models/q2100/gui/Q2100ProgramComboBox.h"

#include "models/q2100/Q2100ProgramList.h"

using namespace q2100;

Q2100ProgramComboBox::Q2100ProgramComboBox (const juce::String& name) : WheelSupportedComboBox (name)
{
    const int count = programCount();
    // A combo box cannot use item id 0, so ids start at 1.
    for (int i = 0; i < count; ++i)
        addItem (programText (i, programName (i)), i + 1);
}

Q2100ProgramComboBox::~Q2100ProgramComboBox() = default;

void Q2100ProgramComboBox::mouseDown (const juce::MouseEvent&)
{
    // A disabled box ignores the press, and the base class's mouse handling is never called.
    if (isEnabled())
        showPopup();
}

juce::PopupMenu Q2100ProgramComboBox::createCategoryMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    // The categories' lists joined in order are the flat list, so a program's
    // id here is its id in the box.
    int offset = 0;
    for (int category = 0; category < categoryCount(); ++category)
    {
        juce::PopupMenu programs;
        const int count = categoryProgramCount (category);
        for (int j = 0; j < count; ++j)
            programs.addItem (offset + j + 1, programText (offset + j, categoryProgramName (category, j)), true, false);
        menu.addSubMenu (categoryName (category), programs, true);
        // For example, categories of 5 and 3 programs give ids 1-5 and then 6-8.
        offset += count;
    }
    return menu;
}

juce::PopupMenu::Options Q2100ProgramComboBox::createMenuOptions()
{
    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withItemThatMustBeVisible (getSelectedId())
        .withMinimumWidth (getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight (itemHeightFor (getHeight()));
}

std::function<void (int)> Q2100ProgramComboBox::answerHandler (Q2100ProgramComboBox& box)
{
    return [watched = juce::Component::SafePointer<Q2100ProgramComboBox> (&box)] (int chosenId) {
        if (chosenId != 0 && watched != nullptr)
            watched->setSelectedId (chosenId, juce::sendNotificationAsync);
    };
}

void Q2100ProgramComboBox::showPopup()
{
    createCategoryMenu().showMenuAsync (createMenuOptions(), answerHandler (*this));
}
