/*
 * Draws the device picture scaled to the component's width and maps the layout's pad, knob and
 * bank areas from image pixels into component pixels. The project view lights the pads of existing
 * projects from an overlay image and marks the host's current, copy-source and cut-source
 * projects. In that view a press selects a project, and a drag duplicates it onto the pad where it
 * is released. The control view marks the control editor's selection, the knob bank and the copied
 * item, and selects items by click or lasso. It listens to the control editor while it lives. With
 * no host, the drawing stops after the picture and the mouse does nothing.
 */
#include "sequencer/gui/Q2150_ProductComponent.h"

#include "sequencer/data/ApplicationHost.h"
#include "sequencer/data/Container.h"
#include "sequencer/gui/Q2150_Widgets.h"

using namespace plavion_editor::q2150;
namespace layout = Q2150_ProductLayout;

namespace
{
    void fillMark (juce::Graphics& g, juce::Rectangle<int> area)
    {
        g.setColour (juce::Colour (Q2150_ProductPicture::accentColour).withAlpha (0.3f));
        g.fillRect (area);
    }

    void fillAndOutlineMark (juce::Graphics& g, juce::Rectangle<int> area)
    {
        fillMark (g, area);
        g.setColour (juce::Colour (Q2150_ProductPicture::accentColour));
        g.drawRoundedRectangle (area.toFloat(), 1.0f, 1.0f);
    }

    bool projectExists (int project)
    {
        return juce::isPositiveAndBelow (project, numProjects) && data::getProjects()[project].exists();
    }
} // namespace

//==============================================================================
double Q2150_ProductPicture::getScale (const juce::Component& picture) noexcept
{
    // The scale follows the width only, so the height is assumed to be in proportion; a component
    // twice imageWidth wide gives 2.0.
    return (double) picture.getWidth() / (double) layout::imageWidth;
}

juce::Rectangle<int> Q2150_ProductPicture::mapArea (layout::Area area, double scale) noexcept
{
    // Each field is truncated on its own: x 10 at scale 1.5 gives 15, width 7 gives 10 (from
    // 10.5).
    return { (int) (area.x * scale), (int) (area.y * scale), (int) (area.width * scale), (int) (area.height * scale) };
}

// Fits the largest 911:321 rectangle into the box and centres it along the axis with room to
// spare. For a 1822 x 400 box, sy is about 1.246 and below sx 2.0, so the width becomes 1135 and x
// moves right by 343.5, truncated when returned. Equal ratios leave the box as it is.
juce::Rectangle<int> Q2150_ProductPicture::fitIntoBox (double x, double y, double width, double height) noexcept
{
    constexpr double aspectWidth = 911.0, aspectHeight = 321.0;
    const double sx = width / aspectWidth, sy = height / aspectHeight;
    if (sx > sy)
    {
        // The fitted length is truncated to whole pixels before the leftover space is split.
        const auto fitted = (double) (int) (sy * aspectWidth);
        x += (width - fitted) / 2.0;
        width = fitted;
    }
    else if (sy > sx)
    {
        const auto fitted = (double) (int) (sx * aspectHeight);
        y += (height - fitted) / 2.0;
        height = fitted;
    }
    return { (int) x, (int) y, (int) width, (int) height };
}

//==============================================================================
Q2150_ProductComponent_Project::Q2150_ProductComponent_Project()
    : baseImage (getQ2150Picture ("q2150_product_image_top_project_disabled_png")),
      overlayImage (getQ2150Picture ("q2150_product_image_top_png"))
{
}

// Pads are tested in index order, so an overlap goes to the lower index; a point on no pad gives
// -1.
int Q2150_ProductComponent_Project::hitTestProject (int x, int y) const
{
    const auto scale = Q2150_ProductPicture::getScale (*this);
    for (int project = 0; project < layout::numPads; ++project)
        if (Q2150_ProductPicture::mapArea (layout::padArea (project), scale).contains (x, y))
            return project;
    return -1;
}

void Q2150_ProductComponent_Project::paint (juce::Graphics& g)
{
    const auto scale = Q2150_ProductPicture::getScale (*this);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (baseImage, 0, 0, getWidth(), getHeight(), 0, 0, baseImage.getWidth(), baseImage.getHeight());

    // The lit pads sit a little lower on the device than the dark ones, the
    // more so the nearer the row is to the front.
    for (int project = 0; project < layout::numPads; ++project)
    {
        // projectExists also rejects indices outside 0 to numProjects, so a pad with no project
        // stays dark.
        if (! projectExists (project))
            continue;

        const auto area = layout::padArea (project);
        // The row is the pad index divided by padsPerRow.
        const auto offset = layout::litPadRowOffset (project / layout::padsPerRow);
        const auto transform = juce::AffineTransform::scale ((float) scale)
                                   .translated ((float) (area.x * scale), (float) (area.y * scale + scale * offset));
        // Cuts the pad's area out of the overlay in image pixels, then scales it and moves it to
        // the pad's mapped position plus the scaled row offset.
        g.drawImageTransformed (overlayImage.getClippedImage ({ area.x, area.y, area.width, area.height }), transform);
    }

    if (const auto* host = ApplicationHost::peekInstance())
    {
        const auto markOf = [scale] (int project) { return Q2150_ProductPicture::mapArea (layout::padArea (project), scale); };

        // A value of -1 means no project, so nothing is marked.
        if (const auto current = host->currentProject.get(); current != -1)
            fillAndOutlineMark (g, markOf (current));
        if (const auto copySource = host->copySourceProject.get(); copySource != -1)
            fillMark (g, markOf (copySource));
        if (const auto cutSource = host->cutSourceProject.get(); cutSource != -1)
            fillMark (g, markOf (cutSource));
    }

    // The ghost is the source pad's overlay area, scaled to pad size and centred on the pointer at
    // half opacity.
    if (dragging)
    {
        const auto area = layout::padArea (dragSource);
        const auto width = (int) (area.width * scale), height = (int) (area.height * scale);
        g.setOpacity (0.5f);
        g.drawImage (overlayImage, dragX - width / 2, dragY - height / 2, width, height, area.x, area.y, area.width, area.height);
        g.setOpacity (1.0f);
    }
}

void Q2150_ProductComponent_Project::mouseDown (const juce::MouseEvent& e)
{
    // A press off every pad sets -1 and clears the current project.
    if (auto* host = ApplicationHost::peekInstance())
        host->currentProject.set (hitTestProject (e.x, e.y));
}

void Q2150_ProductComponent_Project::mouseDrag (const juce::MouseEvent& e)
{
    const auto* host = ApplicationHost::peekInstance();
    if (host == nullptr)
        return;

    // Only the existing project the press selected can be dragged.
    const auto current = host->currentProject.get();
    if (current == -1 || ! projectExists (current))
        return;

    // Each drag event moves the ghost to the pointer and repaints.
    dragging = true;
    dragSource = current;
    dragX = e.x;
    dragY = e.y;
    repaint();
}

void Q2150_ProductComponent_Project::mouseUp (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Releasing off any pad ends the drag with no duplicate. A release on the source pad still
    // passes equal source and target to duplicateProject.
    const auto target = hitTestProject (e.x, e.y);
    if (target >= 0)
        if (auto* host = ApplicationHost::peekInstance())
            host->projectEditor.duplicateProject (dragSource, target);

    endDrag();
}

void Q2150_ProductComponent_Project::endDrag()
{
    dragging = false;
    // -1 marks the source and ghost position as unset until the next drag.
    dragSource = dragX = dragY = -1;
    repaint();
}

//==============================================================================
Q2150_ProductComponent_Control::Q2150_ProductComponent_Control()
    : image (getQ2150Picture ("q2150_product_image_top_png"))
{
    // The lasso stays hidden until beginLasso is called on a press.
    addChildComponent (lasso);
    // If the control editor does not exist yet, no listener is added and the selection is not
    // redrawn on its changes.
    if (auto* editor = ApplicationHost::peekControlEditor())
        editor->addChangeListener (this);
}

Q2150_ProductComponent_Control::~Q2150_ProductComponent_Control()
{
    if (auto* editor = ApplicationHost::peekControlEditor())
        editor->removeChangeListener (this);
}

// Returns every item whose area holds the point, so overlapping items are all selected; the array
// is empty off every item.
juce::Array<int> Q2150_ProductComponent_Control::findItemsAt (juce::Point<int> point) const
{
    const auto scale = Q2150_ProductPicture::getScale (*this);
    juce::Array<int> items;
    for (int item = 0; item < layout::numItems; ++item)
        if (Q2150_ProductPicture::mapArea (layout::itemArea (item), scale).contains (point))
            items.add (item);
    return items;
}

// An equal selection leaves the editor untouched.
void Q2150_ProductComponent_Control::select (const juce::Array<int>& items)
{
    if (auto* editor = ApplicationHost::peekControlEditor())
        if (items != editor->getSelection())
            editor->setSelection (items);
}

void Q2150_ProductComponent_Control::paint (juce::Graphics& g)
{
    const auto scale = Q2150_ProductPicture::getScale (*this);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());

    auto* host = ApplicationHost::peekInstance();
    if (host == nullptr)
        return;

    const auto& editor = host->controlEditor;
    const auto bank = host->getKnobBank();
    const auto areaOf = [scale] (int item) {
        // A knob is drawn at its position in the bank shown.
        const auto shown = item >= layout::firstTrack ? item : item % layout::knobsPerBank;
        return Q2150_ProductPicture::mapArea (layout::itemArea (shown), scale);
    };

    for (auto item : editor.getSelection())
        fillAndOutlineMark (g, areaOf (item));

    // The bank frame is drawn only while the selection holds knobs alone.
    if (editor.getSelectionKind() == control::Q2150_ControlEditor::onlyKnobs)
        fillAndOutlineMark (g, Q2150_ProductPicture::mapArea (layout::bankArea (bank), scale));

    // A copied knob is marked only while its own bank is shown.
    const auto copied = editor.getClipboardItemIndex();
    // The copied item is marked only for the mapping slot it was copied from.
    if (copied >= 0 && editor.getClipboardSlot() == host->getMappingSlot()
        && (copied >= layout::firstTrack || copied / layout::knobsPerBank == bank))
        fillMark (g, areaOf (copied));
}

void Q2150_ProductComponent_Control::mouseDown (const juce::MouseEvent& e)
{
    auto* host = ApplicationHost::peekInstance();
    if (host == nullptr)
        return;

    const auto position = e.getPosition();
    const auto scale = Q2150_ProductPicture::getScale (*this);

    // While only knobs are selected, a press on a bank area switches the bank and ends there,
    // without changing the selection or starting a lasso.
    if (host->controlEditor.getSelectionKind() == control::Q2150_ControlEditor::onlyKnobs)
    {
        for (int bank = 0; bank < layout::numBanks; ++bank)
        {
            if (Q2150_ProductPicture::mapArea (layout::bankArea (bank), scale).contains (position))
            {
                // The control editor follows the bank and moves the selected knobs there.
                host->setKnobBank (bank);
                return;
            }
        }
    }

    // A press on empty space selects an empty array and clears the selection; the lasso started
    // here widens it as the mouse drags.
    const auto items = findItemsAt (position);
    lasso.beginLasso (e, this);
    select (items);
}

void Q2150_ProductComponent_Control::mouseDrag (const juce::MouseEvent& e)
{
    lasso.dragLasso (e);
}

void Q2150_ProductComponent_Control::mouseUp (const juce::MouseEvent&)
{
    lasso.endLasso();
}

// The passed array is ignored: the items are sent straight to the control editor, so the selection
// follows the lasso on every drag event.
void Q2150_ProductComponent_Control::findLassoItemsInArea (juce::Array<int>&, const juce::Rectangle<int>& area)
{
    const auto scale = Q2150_ProductPicture::getScale (*this);
    juce::Array<int> items;
    for (int item = 0; item < layout::numItems; ++item)
    {
        const auto itemArea = Q2150_ProductPicture::mapArea (layout::itemArea (item), scale);
        // The first drag events carry a lasso of no size: its corner counts.
        if (itemArea.intersects (area) || itemArea.contains (area.getPosition()))
            items.add (item);
    }
    // The lasso replaces the selection, not adds to it, and any item it touches counts.
    select (items);
}
