/*
 * Shows the open model's panel picture with one selectable box per controller laid over it. The
 * constructor builds a ParameterDisplayComponentHolder from the current environment's GUI
 * controller and records each box's position on the picture. It also registers with the message
 * engine and the command manager, and the destructor undoes both. The mouse handlers drive the
 * lasso, which finds boxes through findLassoItemsInArea and changes the set returned by
 * getLassoSelection. handleMessage keeps box visibility and selection in step with the model on
 * documentChanged and selectionChanged.
 */
#include "gui/panel/TargetSelectComponent.h"

#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GuiController.h"
#include "gui/panel/PanelCommandRouting.h"
#include "gui/panel/ParameterDisplayComponent.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"

TargetSelectComponent::TargetSelectComponent()
{
    setName ("TargetSelectComponent");
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);

    // Without a device environment no holder is made and the component keeps its default size, so
    // every later method checks holder for null.
    if (auto* environment = getCurrentDeviceEnvironment())
    {
        auto* guiController = environment->getGuiController();
        holder = std::make_unique<ParameterDisplayComponentHolder> (guiController);

        for (int i = 0; i < holder->getNumDisplays(); ++i)
        {
            auto* box = holder->getDisplay (i);
            if (box == nullptr)
                continue;

            // Sizing the vector to the display count keeps boxPositions[i] paired with holder
            // display i; a null display leaves a value-initialised point at its index.
            boxPositions.resize ((size_t) holder->getNumDisplays());
            boxPositions[(size_t) i] = box->getPosition();
            // A box the model puts at (0, 0) on the picture lands at (1, 20) in the component.
            box->setTopLeftPosition (box->getPosition().translated (pictureLeft, pictureTop));
            addAndMakeVisible (box);
        }

        if (guiController != nullptr)
            panelImage = guiController->getPanelImage();

        const auto pictureWidth = panelImage.isValid() ? panelImage.getWidth() : defaultPictureWidth;
        const auto pictureHeight = panelImage.isValid() ? panelImage.getHeight() : defaultPictureHeight;
        // A 670 × 210 picture, which is also the default without one, gives a 672 × 245 component.
        setSize (pictureWidth + 2, pictureHeight + 35);
    }

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);

    if (auto* routing = getPanelCommandRouting())
    {
        if (auto* commandManager = routing->getCommandManager())
        {
            commandManager->registerAllCommandsForTarget (this);
            // Cut, Copy, Paste and Clear reach this component first while it exists; the
            // destructor hands first target back to nullptr.
            commandManager->setFirstCommandTarget (this);
        }
    }
}

void TargetSelectComponent::resized()
{
    // The main view widens the panel under a row of scene buttons wider than
    // the picture and the picture is drawn centred: the boxes go with it.
    if (holder == nullptr || ! panelImage.isValid())
        return;

    // For a 900-wide panel over a 670-wide picture, pictureX is 115 and a box stored at (40, 30)
    // moves to (155, 50). At the constructor's width of picture + 2, pictureX is 1, the same as
    // pictureLeft.
    const auto pictureX = (getWidth() - panelImage.getWidth()) / 2;
    for (int i = 0; i < holder->getNumDisplays() && i < (int) boxPositions.size(); ++i)
        if (auto* box = holder->getDisplay (i))
            box->setTopLeftPosition (boxPositions[(size_t) i].translated (pictureX, pictureTop));
}

TargetSelectComponent::~TargetSelectComponent()
{
    if (auto* routing = getPanelCommandRouting())
        if (auto* commandManager = routing->getCommandManager())
            commandManager->setFirstCommandTarget (nullptr);

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    // The boxes are owned by the holder, not by the component tree.
    removeAllChildren();
}

void TargetSelectComponent::paint (juce::Graphics& g)
{
    if (panelImage.isValid())
        g.drawImageAt (panelImage, (getWidth() - panelImage.getWidth()) / 2, pictureTop);
}

void TargetSelectComponent::mouseDown (const juce::MouseEvent& event)
{
    // Cleared on each press so that mouseUp can tell a plain click from a lasso drag.
    dragged = false;
    // The lasso is a child only for the length of one press.
    addChildComponent (lasso);
    lasso.beginLasso (event, this);
}

void TargetSelectComponent::mouseDrag (const juce::MouseEvent& event)
{
    dragged = true;
    lasso.toFront (false);
    lasso.dragLasso (event);

    if (holder != nullptr)
    {
        // The selection is committed and redrawn on every drag step, not only on release.
        holder->commitSelection();
        holder->repaintAll();
    }
}

void TargetSelectComponent::mouseUp (const juce::MouseEvent&)
{
    lasso.endLasso();
    removeChildComponent (&lasso);

    // A press and release with no drag in between empties the selection and commits the empty set.
    if (! dragged && holder != nullptr)
    {
        holder->deselectAll();
        holder->commitSelection();
    }
}

void TargetSelectComponent::findLassoItemsInArea (juce::Array<ParameterDisplayComponent*>& itemsFound,
                                                  const juce::Rectangle<int>& area)
{
    // An empty area finds nothing, which is the case at the first drag step of a zero-size lasso.
    if (holder == nullptr || area.isEmpty())
        return;

    // Hidden boxes count too: the lasso selects controllers, not what is drawn.
    for (int i = 0; i < holder->getNumDisplays(); ++i)
        if (auto* box = holder->getDisplay (i); box != nullptr && ! box->getBounds().isEmpty() && box->getBounds().intersects (area))
            itemsFound.add (box);
}

juce::SelectedItemSet<ParameterDisplayComponent*>& TargetSelectComponent::getLassoSelection()
{
    // Without a model there is nothing to select, but the lasso still needs a set.
    if (holder == nullptr)
        return emptySelection;

    return holder->getSelection();
}

bool TargetSelectComponent::perform (const InvocationInfo& info)
{
    return performOnSelectedControllers (info.commandID);
}

void TargetSelectComponent::handleMessage (const juce::Message& message)
{
    // Only Message4Param messages are acted on; any other message, or a missing holder, is
    // ignored.
    const auto* m = dynamic_cast<const Message4Param*> (&message);

    if (m == nullptr || holder == nullptr)
        return;

    auto* environment = getCurrentDeviceEnvironment();
    auto* guiController = environment != nullptr ? environment->getGuiController() : nullptr;

    if (m->type == MessageType::documentChanged)
    {
        holder->repaintAll();

        if (guiController == nullptr)
            return;

        // Box i and controller i share an index; each box's visibility follows the model's rule
        // for its controller.
        for (int i = 0; i < holder->getNumDisplays(); ++i)
        {
            auto* box = holder->getDisplay (i);
            auto* controller = guiController->getController (i);

            if (box != nullptr && controller != nullptr)
                box->setVisible (guiController->isControllerVisible (*controller));
        }
    }
    else if (m->type == MessageType::selectionChanged)
    {
        auto* modelSelection = guiController != nullptr ? guiController->getSelection() : nullptr;

        if (modelSelection == nullptr)
            return;

        for (int i = 0; i < guiController->getNumControllers(); ++i)
        {
            auto* box = holder->getDisplay (i);
            if (box == nullptr)
                continue;

            // Only boxes whose state differs from the model are changed, then one repaint covers
            // them all.
            const bool wanted = modelSelection->isSelected (i);

            if (wanted != holder->isSelected (box))
            {
                if (wanted)
                    holder->addToSelection (box);
                else
                    holder->deselect (box);
            }
        }

        holder->repaintAll();
    }
}
