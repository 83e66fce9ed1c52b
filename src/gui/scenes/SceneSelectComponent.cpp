/*
 * Builds the scene strip: one button per scene when the open model has more than one, plus a
 * Global button when the model has global data. Pressing a scene button makes that scene current.
 * Dragging it onto another button copies the scene (Ctrl) or swaps the two, each as one undo
 * transaction. A scene file dropped from the system or from the browser is posted as a
 * sceneFileDropped message for the core to handle. The strip repaints its labels on
 * documentChanged and sends edit commands to the current scene.
 */
#include "gui/scenes/SceneSelectComponent.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/registry/SupportedModels.h"
#include "core/resources/CVWBResource.h"
#include "core/roles/SceneDataAccessor.h"
#include "core/undo/UndoActions.h"
#include "gui/browser/BrowserComponent.h"
#include "gui/lookandfeel/ColorTable.h"
#include "gui/lookandfeel/FontLibrary.h"
#include "gui/main/MainComponent.h"
#include "gui/main/MainViewServices.h"
#include "gui/panel/PanelCommandRouting.h"

namespace
{
    constexpr juce::uint32 inactiveText = 0xff646464;

    // Returns null without the registry or an environment; otherwise it looks up the model id of
    // the current device.
    const ModelInformation* openModelInformation()
    {
        auto* registry = SupportedModels::peek();
        auto* environment = getCurrentDeviceEnvironment();
        if (registry == nullptr || environment == nullptr)
            return nullptr;

        return registry->getModelInformation (environment->getDeviceId().getModelId());
    }
}

//==============================================================================
void GlobalButton::paintButton (juce::Graphics& g, bool, bool down)
{
    const auto& colours = *ColorTable::getInstance();

    g.fillAll (colours[ColorTable::darkBackground]);
    // The label is drawn in the table's text colour only while the button is held down, and in
    // grey otherwise.
    g.setColour (down ? colours[ColorTable::text] : juce::Colour (inactiveText));
    // The face says what the button does; the localised text is only its name.
    g.drawFittedText ("Global", getLocalBounds(), juce::Justification::centred, 1);
}

//==============================================================================
SceneSelectComponent::SceneSelectComponent()
{
    setName ("SceneSelectComponent");
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);

    const auto* model = openModelInformation();

    // A model with a single scene gets no scene buttons at all.
    if (model != nullptr && model->getNumScenes() > 1)
    {
        for (int i = 0; i < model->getNumScenes(); ++i)
            addAndMakeVisible (sceneButtons.add (new SceneSelectButtonComponent (i)));
    }

    setOpaque (true);
    shadower.setOwner (this);

    // The Global button exists only for models with global data; elsewhere globalButton stays null
    // and resized skips it.
    if (model != nullptr && model->hasGlobalData())
    {
        globalButton = std::make_unique<GlobalButton>();
        globalButton->setButtonText (getLocalizedString ("SceneSelect_GlobalButton"));
        globalButton->addListener (this);
        addAndMakeVisible (*globalButton);
    }

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

SceneSelectComponent::~SceneSelectComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    sceneButtons.clear();
    globalButton.reset();
    // The shadower lets go of the strip as it is destroyed (before the strip's
    // own base); the framework's setOwner (nullptr) would dereference it.
}

void SceneSelectComponent::paint (juce::Graphics& g)
{
    g.fillAll ((*ColorTable::getInstance())[ColorTable::darkBackground]);
}

void SceneSelectComponent::resized()
{
    // Button i goes to column i % buttonsPerRow of row i / buttonsPerRow. If buttonsPerRow were 8,
    // button 10 would sit at x = 2 · columnStep + 8, y = rowStep + 6.
    for (int i = 0; i < sceneButtons.size(); ++i)
        sceneButtons[i]->setBounds ((i % buttonsPerRow) * columnStep + 8, (i / buttonsPerRow) * rowStep + 6,
                                    buttonWidth, buttonHeight);

    // The Global button's left edge is columnStep in from the right, and its top is 12 above the
    // vertical middle.
    if (globalButton != nullptr)
        globalButton->setBounds (getWidth() - columnStep, getHeight() / 2 - 12, buttonWidth, buttonHeight);
}

void SceneSelectComponent::buttonClicked (juce::Button* button)
{
    if (button != globalButton.get())
        return;

    // The global editor opens only when a host and a GUI manager are both present.
    if (auto* services = MainViewServices::get(); services != nullptr && services->hasHost() && services->hasGuiManager())
        services->showGlobalEditor();
}

void SceneSelectComponent::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);

    // Scene names can change with the document, so every button repaints its label.
    if (m != nullptr && m->type == MessageType::documentChanged)
        for (auto* button : sceneButtons)
            button->repaint();
}

bool SceneSelectComponent::perform (const InvocationInfo& info)
{
    return performOnCurrentScene (info.commandID);
}

//==============================================================================
SceneSelectButtonComponent::SceneSelectButtonComponent (int sceneIndexToShow)
    : sceneIndex (sceneIndexToShow)
{
    // Scene index 0 gives the name "Scene0Button".
    setName ("Scene" + juce::String (sceneIndex) + "Button");
}

juce::String SceneSelectButtonComponent::getLabel() const
{
    auto* environment = getCurrentDeviceEnvironment();
    auto* accessor = environment != nullptr ? environment->getSceneDataAccessor() : nullptr;
    auto* scene = environment != nullptr ? environment->getSceneData (sceneIndex) : nullptr;

    if (accessor != nullptr && scene != nullptr)
        if (const auto name = accessor->getName (*scene); name.isNotEmpty())
            return name;

    // An empty or missing name falls back to a 1-based label: index 0 shows "Scene 1".
    return "Scene " + juce::String (sceneIndex + 1);
}

void SceneSelectButtonComponent::paint (juce::Graphics& g)
{
    auto* environment = getCurrentDeviceEnvironment();
    // Without an environment, scene 0 is drawn as the current one.
    const int current = environment != nullptr ? environment->getCurrentScene() : 0;

    g.setColour (sceneIndex == current ? (*ColorTable::getInstance())[ColorTable::currentScene] : juce::Colour (inactiveText));

    // A scene's name may come from a file or a dump in any letters, and a
    // mark for bytes that are none: each is drawn by a face that has it.
    const auto label = getLabel();
    g.setFont (getFontForText (g.getCurrentFont(), label));
    g.drawFittedText (label, getLocalBounds(), juce::Justification::centred, 1, 0.0f);
}

void SceneSelectButtonComponent::mouseDown (const juce::MouseEvent&)
{
    // The scene becomes current on the press itself, so starting a drag also selects the dragged
    // scene.
    if (auto* environment = getCurrentDeviceEnvironment())
        environment->setCurrentScene (sceneIndex);
}

void SceneSelectButtonComponent::mouseDrag (const juce::MouseEvent&)
{
    // The framework ignores this while a drag is already running.
    startDragging (dragDescription, this, juce::ScaledImage(), true);
}

//==============================================================================
juce::File SceneSelectButtonComponent::findDroppableSceneFile (const juce::StringArray& paths)
{
    auto* environment = getCurrentDeviceEnvironment();
    // Classifying a dropped file needs both the model registry and the open model's id.
    if (SupportedModels::peek() == nullptr || environment == nullptr)
        return {};

    const int modelId = environment->getDeviceId().getModelId();

    for (auto& path : paths)
    {
        // Relative paths are skipped; the first absolute path classified as scene data for this
        // model wins.
        if (! juce::File::isAbsolutePath (path))
            continue;

        const juce::File file (path);
        if (MainComponent::classifyDroppedFile (file, modelId) == MainComponent::DroppedFileKind::sceneData)
            return file;
    }

    return {};
}

juce::File SceneSelectButtonComponent::findDraggedBrowserFile (const SourceDetails& source) const
{
    auto* services = MainViewServices::get();
    auto* view = findParentComponentOfClass<MainComponent>();
    auto* browser = view != nullptr ? view->getFileBrowser() : nullptr;

    if (services == nullptr || ! services->hasHost() || ! services->hasGuiManager() || browser == nullptr)
        return {};

    const auto file = browser->getDraggedFile (source);
    // A file dragged from the browser passes the same test as a file dropped from the system.
    return file != juce::File() ? findDroppableSceneFile ({ file.getFullPathName() }) : juce::File();
}

bool SceneSelectButtonComponent::isInterestedInDragSource (const SourceDetails& source)
{
    if (source.description == juce::var (dragDescription))
    {
        // Ctrl is read when interest is checked and only sets the cursor; the drop reads it again
        // to choose between copy and swap.
        const bool copying = juce::ModifierKeys::currentModifiers.isCtrlDown();
        setMouseCursor (copying ? juce::MouseCursor::CopyingCursor : juce::MouseCursor::DraggingHandCursor);
        return true;
    }

    if (source.description == juce::var (BrowserComponent::dragDescription))
        return findDraggedBrowserFile (source) != juce::File();

    return false;
}

void SceneSelectButtonComponent::itemDragExit (const SourceDetails&)
{
    // The drag cursor is only for the drag; hovering later should not show it.
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void SceneSelectButtonComponent::itemDropped (const SourceDetails& source)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);

    if (source.description == juce::var (dragDescription))
    {
        auto* from = dynamic_cast<SceneSelectButtonComponent*> (source.sourceComponent.get());
        // Dropping a scene on its own button does nothing.
        if (from == nullptr || from->sceneIndex == sceneIndex)
            return;

        if (juce::ModifierKeys::currentModifiers.isCtrlDown())
            copyScene (from->sceneIndex);
        else
            swapScene (from->sceneIndex);
        return;
    }

    if (source.description == juce::var (BrowserComponent::dragDescription))
        if (const auto file = findDraggedBrowserFile (source); file != juce::File())
            postDroppedFile (file);
}

void SceneSelectButtonComponent::copyScene (int sourceIndex)
{
    auto* services = MainViewServices::get();
    auto* environment = getCurrentDeviceEnvironment();
    auto* undoManager = getCurrentUndoManager();
    auto* source = environment != nullptr ? environment->getSceneData (sourceIndex) : nullptr;

    if (services == nullptr || ! services->hasHost() || undoManager == nullptr || source == nullptr)
        return;

    // The copy is one undo step, and the target scene becomes current afterwards.
    undoManager->beginNewTransaction ("DragCopySceneData");
    undoManager->perform (new SetSceneDataAction (sceneIndex, *source), "DragCopySceneData");
    environment->setCurrentScene (sceneIndex);
}

void SceneSelectButtonComponent::swapScene (int sourceIndex)
{
    auto* services = MainViewServices::get();
    auto* environment = getCurrentDeviceEnvironment();
    auto* undoManager = getCurrentUndoManager();
    auto* dataCenter = environment != nullptr ? environment->getDataCenter() : nullptr;

    if (services == nullptr || ! services->hasHost() || undoManager == nullptr || dataCenter == nullptr)
        return;

    auto* source = environment->getSceneData (sourceIndex);
    auto* target = environment->getSceneData (sceneIndex);
    // The temporary scene is made by the data center to hold the target's old contents.
    const auto temp = dataCenter->createSceneData();

    if (source == nullptr || target == nullptr || temp == nullptr)
        return;

    // The first action overwrites the target, so its old contents travel in a copy.
    temp->copyFrom (*target);
    // Both writes share one transaction, so one undo restores both scenes. Dragging scene 2 onto
    // scene 5 gives 5 the data of 2, gives 2 the old data of 5 from temp, and makes 5 current.
    undoManager->beginNewTransaction ("DragSwapSceneData");
    undoManager->perform (new SetSceneDataAction (sceneIndex, *source), "DragSwapSceneData1");
    undoManager->perform (new SetSceneDataAction (sourceIndex, *temp), "DragSwapSceneData2");
    environment->setCurrentScene (sceneIndex);
}

//==============================================================================
bool SceneSelectButtonComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Only files that findDroppableSceneFile accepts make the button a drop target.
    return findDroppableSceneFile (files) != juce::File();
}

void SceneSelectButtonComponent::filesDropped (const juce::StringArray& files, int, int)
{
    if (const auto file = findDroppableSceneFile (files); file != juce::File())
        postDroppedFile (file);
}

void SceneSelectButtonComponent::postDroppedFile (const juce::File& file)
{
    // Without an environment the drop is ignored and nothing is posted.
    if (getCurrentDeviceEnvironment() == nullptr)
        return;

    // The core owns the file object from here on, checks the file and stores it as one undo step.
    ::postMessage (new Message4Param (MessageType::sceneFileDropped, sceneIndex, 0, new juce::File (file)), this);
}
