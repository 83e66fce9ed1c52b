/*
 * A panel box that paints its operator's lines over a fill showing selection, steps its
 * controller's parameter with the wheel, and moves controller data by drag and drop. The box never
 * stores its controller: getTarget looks it up by index at each use, so every handler re-checks
 * for null. Selection always goes through the holder as selectOnly followed by commitSelection, so
 * the model learns of it. Parameter and block changes go to the current undo manager as actions.
 */
#include "gui/panel/ParameterDisplayComponent.h"

#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GuiController.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/undo/UndoActions.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "gui/panel/ParameterDisplayComponentHolder.h"
#include "gui/panel/ParameterDisplayOperator.h"

ParameterDisplayComponent::ParameterDisplayComponent (int x, int y, ParameterDisplayComponentHolder* holderToUse,
                                                      ParameterDisplayOperator* operatorToOwn, int boxIndex)
    : holder (holderToUse),
      displayOperator (operatorToOwn),
      index (boxIndex)
{
    setName ("ParameterDisplayComponent " + juce::String (index));
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    setBounds (x, y, boxWidth, boxHeight);
    // The timer only counts down the wheel join window; it runs for the box's whole life and is
    // stopped in the destructor.
    startTimer (timerPeriodMilliseconds);
}

ParameterDisplayComponent::~ParameterDisplayComponent()
{
    stopTimer();
}

ParameterInformation* ParameterDisplayComponent::getTarget() const
{
    auto* environment = getCurrentDeviceEnvironment();
    // Null while there is no environment or GUI controller, or when this index has no controller.
    auto* guiController = environment != nullptr ? environment->getGuiController() : nullptr;
    return guiController != nullptr ? guiController->getController (index) : nullptr;
}

void ParameterDisplayComponent::paint (juce::Graphics& g)
{
    auto* environment = getCurrentDeviceEnvironment();

    if (environment == nullptr)
        return;

    juce::StringArray lines;

    // With no operator the box is still filled but shows no text.
    if (displayOperator != nullptr)
        displayOperator->getDisplayLines (lines, environment->getParameterType(), getTarget(), environment);

    const bool selected = holder != nullptr && holder->isSelected (this);
    g.setColour (juce::Colour (selected ? selectedColour : unselectedColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);

    g.setColour (juce::Colour (textColour));
    g.setFont (FontLibrary::getTargetSelectItemFont());

    const auto width = getWidth();

    // No least horizontal scale: a line is squeezed as far as it takes to be
    // shown whole. (The framework takes 0 for its own least scale of 70 %,
    // and cuts a line with "..." beyond it.)
    constexpr float noLeastScale = 0.01f;

    // One line is centred in the whole box. With two or more lines, the first two split the height
    // and any further lines are dropped. In the 29-pixel box half is 14, so the second line takes
    // rows 14 to 27.
    if (lines.size() == 1)
    {
        g.drawFittedText (lines[0], getLocalBounds(), juce::Justification::centred, 1, noLeastScale);
    }
    else if (lines.size() >= 2)
    {
        const auto half = getHeight() / 2;
        g.drawFittedText (lines[0], 0, 0, width, half, juce::Justification::centred, 1, noLeastScale);
        g.drawFittedText (lines[1], 0, half, width, half, juce::Justification::centred, 1, noLeastScale);
    }
}

void ParameterDisplayComponent::mouseDown (const juce::MouseEvent&)
{
    // Each press clears the flag, so mouseUp can tell a plain click from the end of a drag.
    dragStarted = false;
}

void ParameterDisplayComponent::mouseUp (const juce::MouseEvent&)
{
    // A release that ends a drag leaves the selection to the drag (a drop
    // selects the box it fell on). The framework's own click test will not
    // do: it takes a press held still for 300 ms for a drag too, and such a
    // slow click selected nothing.
    if (holder == nullptr || dragStarted)
        return;

    holder->selectOnly (this);
    holder->commitSelection();
}

void ParameterDisplayComponent::mouseDrag (const juce::MouseEvent&)
{
    // The flag stops the coming release from selecting. The drag itself makes this box the only
    // one selected and commits that before dragging starts.
    dragStarted = true;
    if (holder != nullptr)
    {
        holder->selectOnly (this);
        holder->commitSelection();
    }

    // The framework ignores this while a drag is already running.
    startDragging (dragDescription, this, juce::ScaledImage(), true);
}

void ParameterDisplayComponent::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    auto* undoManager = getCurrentUndoManager();
    auto* environment = getCurrentDeviceEnvironment();

    // A zero vertical delta, such as a purely horizontal scroll, does nothing.
    if (undoManager == nullptr || environment == nullptr || wheel.deltaY == 0.0f)
        return;

    auto* scene = environment->getCurrentSceneData();
    auto* accessor = environment->getSceneDataAccessor();
    auto* target = getTarget();

    if (scene == nullptr || accessor == nullptr || target == nullptr)
        return;

    const auto type = target->controllerType;
    const auto controllerIndex = target->controllerIndex;

    int parameterId = 0;
    // The wheel acts on the controller's parameter of the shown type. A controller without one, or
    // with it disabled, ignores the wheel.
    if (! accessor->findParameterOfType (parameterId, scene, type, controllerIndex, environment->getParameterType()))
        return;

    if (! accessor->isParameterEnabled (scene, type, controllerIndex, parameterId))
        return;

    const auto value = accessor->getValue (scene, type, controllerIndex, parameterId);
    const auto minimum = accessor->getMinValue (scene, type, controllerIndex, parameterId);
    const auto maximum = accessor->getMaxValue (scene, type, controllerIndex, parameterId);

    // One step per event, whatever the size of the wheel's movement.
    const auto newValue = wheel.deltaY > 0.0f ? juce::jmin (value + 1, maximum)
                                              : juce::jmax (value - 1, minimum);

    // At a bound the step clamps back to the current value, so no action is made and the join
    // window is not renewed. Value 127 with maximum 127 and an upward turn stops here.
    if (newValue == value)
        return;

    // Only a step after the window ran out opens a new transaction; later steps join it. Each step
    // restarts the 500 ms window, so a steady scroll forms one undo step.
    if (wheelCountdown == 0)
        undoManager->beginNewTransaction();

    wheelCountdown = wheelJoinMilliseconds;

    undoManager->perform (new SetParameterAction (environment->getCurrentScene(), type, controllerIndex, parameterId, newValue),
                          "SetParameterByParamDisplay");
}

void ParameterDisplayComponent::focusGained (FocusChangeType)
{
    repaint();
}

void ParameterDisplayComponent::focusLost (FocusChangeType)
{
    repaint();
}

void ParameterDisplayComponent::timerCallback()
{
    // Each tick takes one period off the window and floors it at zero, the value mouseWheelMove
    // tests for.
    wheelCountdown = juce::jmax (0, wheelCountdown - timerPeriodMilliseconds);
}

bool ParameterDisplayComponent::isInterestedInDragSource (const SourceDetails& details)
{
    const auto description = details.description.toString();
    // List drags are accepted for hovering too, but itemDropped acts only on box drags.
    return description == dragDescription || description == listDragDescription;
}

void ParameterDisplayComponent::itemDropped (const SourceDetails& details)
{
    if (details.description.toString() != dragDescription)
        return;

    auto* sourceBox = dynamic_cast<ParameterDisplayComponent*> (details.sourceComponent.get());
    if (sourceBox == nullptr)
        return;

    auto* source = sourceBox->getTarget();
    auto* dest = getTarget();

    // Only controllers of the same edit type trade data; a drop onto a box for the same controller
    // is ignored.
    if (source == nullptr || dest == nullptr || source->editType != dest->editType)
        return;

    if (source->controllerType == dest->controllerType && source->controllerIndex == dest->controllerIndex)
        return;

    auto* environment = getCurrentDeviceEnvironment();
    auto* undoManager = getCurrentUndoManager();
    auto* scene = environment != nullptr ? environment->getCurrentSceneData() : nullptr;
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;

    if (scene == nullptr || accessor == nullptr || undoManager == nullptr)
        return;

    const auto sceneIndex = environment->getCurrentScene();

    // With Ctrl held, the source block is copied onto the destination. Otherwise the two blocks
    // are swapped as two actions in one transaction, so one undo reverts both.
    if (juce::ModifierKeys::getCurrentModifiers().isCtrlDown())
    {
        const auto block = accessor->getParameterBlock (scene, *source);
        undoManager->beginNewTransaction ("DragCopyController");
        undoManager->perform (new SetBlockDataAction (sceneIndex, block, *dest), "DragCopyController");
    }
    else
    {
        // Both blocks are read before either controller is written.
        const auto blockA = accessor->getParameterBlock (scene, *source);
        const auto blockB = accessor->getParameterBlock (scene, *dest);
        undoManager->beginNewTransaction ("DragCopyController");
        undoManager->perform (new SetBlockDataAction (sceneIndex, blockA, *dest), "DragSwapController1");
        undoManager->perform (new SetBlockDataAction (sceneIndex, blockB, *source), "DragSwapController2");
    }

    if (holder != nullptr)
    {
        // After the drop the target is the only selected box, and the model is told.
        holder->selectOnly (this);
        holder->commitSelection();
    }
}
