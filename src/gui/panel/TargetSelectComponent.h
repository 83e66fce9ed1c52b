#pragma once

#include "gui/panel/PanelCommandRouting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ParameterDisplayComponent;
class ParameterDisplayComponentHolder;

/**
    The panel picture of the open model with one box per controller laid over
    it at the model's coordinates + (1, 20); when the panel is made wider
    than its picture, picture and boxes move to its middle together.
    Clicking a box selects it alone, a lasso over the background selects the
    boxes it catches (Shift adds, Ctrl/Alt toggles) and a click on the
    background clears the selection.
    While it exists it is the command manager's first target for Cut, Copy,
    Paste and Clear of the selected controllers.

    Keeps its boxes in step with message 1 (repaint, visibility) and message
    15 (selection made elsewhere). Created by the main view each time a model
    is shown. Message thread only.
*/
class TargetSelectComponent : public juce::Component,
                              public juce::LassoSource<ParameterDisplayComponent*>,
                              public EditCommandTarget,
                              public juce::MessageListener
{
public:
    /** Takes the model from the current device environment. */
    TargetSelectComponent();
    ~TargetSelectComponent() override;

    /** Null when no device environment existed at construction. */
    ParameterDisplayComponentHolder* getHolder() const noexcept { return holder.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    void findLassoItemsInArea (juce::Array<ParameterDisplayComponent*>& itemsFound, const juce::Rectangle<int>& area) override;
    juce::SelectedItemSet<ParameterDisplayComponent*>& getLassoSelection() override;

    bool perform (const InvocationInfo& info) override;

    void handleMessage (const juce::Message& message) override;

    /** Where boxes and picture sit relative to the component. */
    static constexpr int pictureLeft = 1;
    static constexpr int pictureTop = 20;

    /** The picture size used when the model has no panel picture. */
    static constexpr int defaultPictureWidth = 670;
    static constexpr int defaultPictureHeight = 210;

private:
    std::unique_ptr<ParameterDisplayComponentHolder> holder;
    juce::LassoComponent<ParameterDisplayComponent*> lasso;
    juce::Image panelImage;
    std::vector<juce::Point<int>> boxPositions; ///< on the picture, in holder order
    bool dragged = false;
    juce::SelectedItemSet<ParameterDisplayComponent*> emptySelection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TargetSelectComponent)
};
