#pragma once

#include "sequencer/gui/Q2150_ProductLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

/*
    The device picture of the PROJECT and CONTROL pages. Both draw the
    device scaled to their own width and hit-test in picture pixels through
    the layout's areas; neither keeps device data: what they show comes from
    the data container, the host's selections and the control editor.
    Message thread only.
*/

/** How the pictures map picture pixels to their own: every value scaled by
    component width / picture width and cut to an integer on its own, so the
    height of the component does not enter. */
namespace Q2150_ProductPicture
{
    double getScale (const juce::Component& picture) noexcept;
    juce::Rectangle<int> mapArea (Q2150_ProductLayout::Area area, double scale) noexcept;

    /** The pages' place for a picture: the box narrowed or lowered to the
        pictures' shape 911 : 321, centred in the direction it gave up, each
        value cut to an integer at the end. */
    juce::Rectangle<int> fitIntoBox (double x, double y, double width, double height) noexcept;

    /** The accent colour of the marks. */
    inline constexpr juce::uint32 accentColour = 0xffdce442;
} // namespace Q2150_ProductPicture

/** The PROJECT picture: one pad per project, lit while the project exists.
    A click selects the project under it (or none), and dragging an existing
    project onto another pad duplicates it there. */
class Q2150_ProductComponent_Project : public juce::Component,
                                       public juce::ChangeListener
{
public:
    Q2150_ProductComponent_Project();

    /** The project 0-63 whose pad holds the point (component pixels), or -1. */
    int hitTestProject (int x, int y) const;

    bool isDragging() const noexcept { return dragging; }
    int getDragSource() const noexcept { return dragSource; }

    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { repaint(); }

private:
    void endDrag();

    bool dragging = false;
    int dragSource = -1;
    int dragX = -1, dragY = -1;
    juce::Image baseImage, overlayImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ProductComponent_Project)
};

/** The CONTROL picture: the knobs of the bank shown, the track keys and the
    pads of the current mapping. A click or a lasso selects items in the
    control editor; while only knobs are selected the bank areas switch the
    knob bank instead. */
class Q2150_ProductComponent_Control : public juce::Component,
                                       public juce::LassoSource<int>,
                                       public juce::ChangeListener
{
public:
    Q2150_ProductComponent_Control();
    ~Q2150_ProductComponent_Control() override;

    /** The items 0-83 whose areas hold the point (component pixels), in
        ascending order: none or one. */
    juce::Array<int> findItemsAt (juce::Point<int> point) const;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { repaint(); }

    /** Applies the area to the control editor's selection itself; results
        stay as they are, so the lasso's own merging changes nothing. */
    void findLassoItemsInArea (juce::Array<int>& results, const juce::Rectangle<int>& area) override;
    juce::SelectedItemSet<int>& getLassoSelection() override { return lassoSelection; }

    const juce::LassoComponent<int>& getLasso() const noexcept { return lasso; }

private:
    /** Hands the items to the control editor unless they are its selection already. */
    static void select (const juce::Array<int>& items);

    juce::Image image;
    juce::LassoComponent<int> lasso;
    juce::SelectedItemSet<int> lassoSelection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_ProductComponent_Control)
};
