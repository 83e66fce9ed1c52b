/*
 * A list with one row per GUI controller that mirrors and edits the model's controller selection.
 * Row count and text are read from the current environment at each call, so content is refreshed
 * only when the environment is replaced. Selection flows both ways. selectedRowsChanged writes the
 * list's rows into the model and tags the update with this list. handleMessage pulls the model's
 * selection back in when another source changed it. Edit commands act on the selected controllers.
 */
#include "gui/panel/TargetListComponent.h"

#include "core/MessageEngine.h"
#include "core/data/Data.h"
#include "core/environment/ControllerSelection.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/roles/GuiController.h"
#include "core/roles/SceneDataAccessor.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "gui/panel/PanelCommandRouting.h"

namespace
{
    constexpr juce::uint32 background = 0xff2d2d2d;
    constexpr juce::uint32 selectedText = 0xffdce442;
    constexpr juce::uint32 inactiveRowText = 0xff646464;

    GuiController* currentGuiController()
    {
        auto* environment = getCurrentDeviceEnvironment();
        return environment != nullptr ? environment->getGuiController() : nullptr;
    }
}

TargetListComponent::TargetListComponent()
{
    setName ("TargetListComponent");
    list.setRowHeight (rowHeight);
    list.setMultipleSelectionEnabled (true);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour (background));
    addAndMakeVisible (list);

    // The rows are taken from the model before the list starts listening, so the first view
    // matches the model.
    syncFromModel();

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

TargetListComponent::~TargetListComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    removeChildComponent (&list);
}

void TargetListComponent::resized()
{
    list.setBounds (getLocalBounds());
}

//==============================================================================
int TargetListComponent::getNumRows()
{
    auto* gui = currentGuiController();
    return gui != nullptr ? gui->getNumControllers() : 0;
}

juce::String TargetListComponent::getRowText (int row)
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    auto* gui = environment != nullptr ? environment->getGuiController() : nullptr;
    auto* controller = gui != nullptr ? gui->getController (row) : nullptr;

    if (accessor == nullptr || controller == nullptr)
        return {};

    const auto* scene = environment->getCurrentSceneData();
    const auto name = accessor->getControllerName (scene, controller->controllerType);
    const auto number = accessor->getControllerNumberText (scene, controller->controllerType, controller->controllerIndex);

    // Without a number text only the name is shown; otherwise the two are joined, as "Name - 3".
    return number.isEmpty() ? name : name + " - " + number;
}

void TargetListComponent::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    g.fillAll (juce::Colour (background));

    g.setColour (juce::Colour (rowIsSelected ? selectedText : inactiveRowText));
    g.setFont (FontLibrary::getTargetListFont());
    // The text is fitted to one line, drawn one pixel short of the row height.
    g.drawFittedText (getRowText (rowNumber), 0, 0, width, height - 1, juce::Justification::centred, 1);
}

void TargetListComponent::selectedRowsChanged (int)
{
    auto* gui = currentGuiController();
    auto* selection = gui != nullptr ? gui->getSelection() : nullptr;

    if (selection == nullptr)
        return;

    // The model's selection is rebuilt from scratch for every controller index; rows beyond the
    // controller count are never read.
    selection->clear();
    for (int i = 0; i < gui->getNumControllers(); ++i)
        if (list.isRowSelected (i))
            selection->select (i);

    // handleMessage skips selectionChanged messages whose data is this list.
    updateSelection (*gui, this);
}

juce::SparseSet<int> TargetListComponent::selectedRowsOfModel()
{
    juce::SparseSet<int> rows;
    auto* gui = currentGuiController();
    auto* selection = gui != nullptr ? gui->getSelection() : nullptr;

    if (selection != nullptr)
        for (int i = 0; i < gui->getNumControllers(); ++i)
            if (selection->isSelected (i))
                rows.addRange ({ i, i + 1 });

    return rows;
}

void TargetListComponent::syncFromModel()
{
    if (currentGuiController() == nullptr)
        return;

    const auto rows = selectedRowsOfModel();
    // This is sent with notification, so selectedRowsChanged writes the same rows back into the
    // model.
    list.setSelectedRows (rows, juce::sendNotification);

    // Scrolls to the first selected row only; an empty selection leaves the scroll position as it
    // is.
    if (! rows.isEmpty())
        list.scrollToEnsureRowIsOnscreen (rows[0]);
}

//==============================================================================
void TargetListComponent::handleMessage (const juce::Message& message)
{
    // Messages of other classes, and Message4Param types not handled below, are ignored.
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m == nullptr)
        return;

    switch (m->type)
    {
        case MessageType::environmentReplaced:
            list.updateContent();
            // Rows left selected from the model before would stand for other
            // controllers; the new model's selection is what counts.
            list.setSelectedRows (selectedRowsOfModel(), juce::dontSendNotification);
            list.repaint();
            break;

        case MessageType::selectionChanged:
            if (m->data != this)
                syncFromModel();
            break;

        case MessageType::clearSelection:
            list.deselectAllRows();
            break;

        default:
            break;
    }
}

//==============================================================================
bool TargetListComponent::perform (const InvocationInfo& info)
{
    // The list's edit commands act on the selected controllers, not on the scene as a whole.
    return performOnSelectedControllers (info.commandID);
}
