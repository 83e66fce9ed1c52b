#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GuiController;
class ParameterDisplayComponent;

/**
    Owns the panel boxes (in the model's controller order, so a box's position
    equals its index) and the set of selected boxes, and writes that set into
    the model's controller selection. Message thread only.
*/
class ParameterDisplayComponentHolder
{
public:
    using Selection = juce::SelectedItemSet<ParameterDisplayComponent*>;

    /** Asks the GUI controller (when given) to create its boxes and takes them. */
    explicit ParameterDisplayComponentHolder (GuiController* guiController);
    virtual ~ParameterDisplayComponentHolder();

    Selection& getSelection() noexcept { return selection; }

    int getNumDisplays() const noexcept { return displays.size(); }

    /** Null for an index out of range. */
    ParameterDisplayComponent* getDisplay (int i) const noexcept { return displays[i]; }

    /** Repaints every box, as the one area of their parent that holds them all. */
    void repaintAll();

    void addToSelection (ParameterDisplayComponent* box);

    /** Leaves only this box selected. */
    void selectOnly (ParameterDisplayComponent* box);

    bool isSelected (ParameterDisplayComponent* box) const;
    void deselect (ParameterDisplayComponent* box);
    void deselectAll();

    /** Copies the selected boxes' indices into the model's selection and lets
        the GUI controller update the edit type (posting message 15). */
    void commitSelection();

private:
    // Declared after the boxes so that it is destroyed before them.
    juce::OwnedArray<ParameterDisplayComponent> displays;
    Selection selection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterDisplayComponentHolder)
};
