#pragma once

#include "gui/panel/PanelBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class ParameterDisplayComponentHolder;
class ParameterDisplayOperator;
class ParameterInformation;

/**
    One controller box over the panel picture (31 x 29 pixels). It shows the
    lines its operator gives for the current parameter type, is drawn yellow
    while selected, steps the shown parameter with the mouse wheel (steps
    less than 500 ms apart form one undo transaction), and can be dragged onto
    a box of the same edit type: a drop copies the dragged controller onto
    this one with Ctrl held, else swaps the two.

    Created by the model's GuiController::createParameterDisplays; owned by
    its holder. Message thread only.
*/
class ParameterDisplayComponent : public juce::Component,
                                  public juce::DragAndDropContainer,
                                  public juce::DragAndDropTarget
{
public:
    /** Takes ownership of the operator; (x, y) is the top-left corner in panel-picture pixels. */
    ParameterDisplayComponent (int x, int y, ParameterDisplayComponentHolder* holder,
                               ParameterDisplayOperator* displayOperator, int index);
    ~ParameterDisplayComponent() override;

    /** The controller of this box in the current environment, or null. */
    ParameterInformation* getTarget() const;

    int getIndex() const noexcept { return index; }
    ParameterDisplayComponentHolder* getHolder() const noexcept { return holder; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    static constexpr int boxWidth = panelBoxWidth;
    static constexpr int boxHeight = panelBoxHeight;
    static constexpr int wheelJoinMilliseconds = 500;

    static constexpr juce::uint32 selectedColour = 0xffdce442;
    static constexpr juce::uint32 unselectedColour = 0xff8e8e8e;
    static constexpr juce::uint32 textColour = 0xff000000;

    static constexpr const char* dragDescription = "PlavionControllerDrag";
    static constexpr const char* listDragDescription = "PlavionControllerListDrag";

private:
    ParameterDisplayComponentHolder* const holder;
    const std::unique_ptr<ParameterDisplayOperator> displayOperator;
    const int index;
    // When the last wheel step changed a value: a step within the join
    // time of it joins its undo step. Measured on the clock, since timer
    // callbacks are dropped on a busy machine.
    std::optional<juce::uint32> lastWheelStep;
    bool dragStarted = false; // since the last press

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterDisplayComponent)
};
