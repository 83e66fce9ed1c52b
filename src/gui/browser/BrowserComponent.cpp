/*
 * Shows a folder chooser above a file tree whose listing is filtered by the open device's model.
 * The chooser's choice becomes the tree's root and is stored in the preferences' history. Engine
 * messages about a replaced environment or a saved file update the model, save the tree's openness
 * and refresh it, and a timer puts that openness back once the root's listing changes. Double
 * clicks open supported files through the browser services and the current undo manager.
 */
#include "gui/browser/BrowserComponent.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/undo/UndoActions.h"
#include "gui/browser/BrowserServices.h"
#include "gui/lookandfeel/ColorTable.h"
#include "gui/window/FileDialogFolders.h"
#include "platform/FileNames.h"

namespace
{
    constexpr int chooserHeight = 24;
    constexpr int treeTop = 32;
    constexpr int indentSize = 18;
    constexpr int scrollBarThickness = 12;

    int currentModelId()
    {
        auto* environment = getCurrentDeviceEnvironment();
        // -1 stands for no device environment; the filter turns it into no model.
        return environment != nullptr ? environment->getDeviceId().getModelId() : -1;
    }
}

//==============================================================================
BrowserComponent::BrowserComponent()
    : filter ([this]() -> std::optional<int> {
          // openModel is read atomically because the reader's thread calls this filter while the
          // message thread updates the value; a negative value gives nullopt.
          const int model = openModel.load();
          return model >= 0 ? std::optional<int> (model) : std::nullopt;
      }),
      reader (filter)
{
    setName ("BrowserComponent");
    // The model is set before setRoot builds the first tree, so its first listing already uses it.
    updateOpenModel();

    const auto documents = FileDialogFolders::getDocumentsFolder();

    folderChooser = std::make_unique<BrowserFilenameComponent> ("RootDirectorySelector", documents, true, true, false,
                                                                juce::String(), juce::String(), juce::String());
    folderChooser->addListener (this);
    folderChooser->setMaxNumberOfRecentFiles (maxHistory);

    if (auto* preferences = PreferencesData::peek())
        folderChooser->setRecentlyUsedFilenames (preferences->getFileBrowserHistories());

    addAndMakeVisible (*folderChooser);

    // The tree starts at the documents folder, the same one the chooser shows.
    setRoot (documents);

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);
}

BrowserComponent::~BrowserComponent()
{
    // The timer stops first, so no callback can reach a tree that is being deleted.
    stopTimer();

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    // The chooser stops reporting to this component before the tree and then the chooser are
    // deleted.
    folderChooser->removeListener (this);
    tree.reset();
    folderChooser.reset();
    // The reader goes next: it stops its thread, waiting for it without a
    // limit, before the filter the thread uses is deleted.
}

//==============================================================================
void BrowserComponent::setRoot (const juce::File& folder)
{
    if (tree != nullptr)
    {
        // The old tree's listener and child link are removed before it is deleted, so its root
        // contents cannot report here afterwards.
        tree->getRootContents().removeChangeListener (this);
        removeChildComponent (tree.get());
        tree.reset();
    }

    tree = std::make_unique<BrowserFileTree> (reader, folder);
    tree->setName ("FileBrowser");
    tree->addListener (this);
    tree->setIndentSize (indentSize);
    tree->setDragAndDropDescription (dragDescription);
    // Each change of the root's listing restarts the openness timer; see changeListenerCallback.
    tree->getRootContents().addChangeListener (this);

    auto* viewport = tree->getViewport();
    viewport->setScrollBarsShown (true, true, false, false);
    viewport->setScrollBarThickness (scrollBarThickness);

    addAndMakeVisible (*tree);
    // A new tree has no bounds until resized places it below the chooser.
    resized();
    repaint();
}

juce::File BrowserComponent::getSelectedFile() const
{
    // A selected folder counts as no selection, so callers get an empty file.
    if (tree == nullptr || tree->getNumSelectedItems() == 0 || tree->isSelectedItemFolder())
        return {};

    return tree->getSelectedFile();
}

juce::File BrowserComponent::getDraggedFile (const juce::DragAndDropTarget::SourceDetails& source) const
{
    // Only drags that start in this component's current tree give a file.
    if (tree == nullptr || source.sourceComponent.get() != tree.get())
        return {};

    const auto file = getSelectedFile();
    return platform::existsAsFileOrNameNotText (file) ? file : juce::File();
}

//==============================================================================
void BrowserComponent::filenameComponentChanged (BrowserFilenameComponent* chooser)
{
    // A folder typed or pasted with a mark, or stored so by an older
    // settings file: its bytes are not text, and its path could only lead to
    // another folder. Said in words; the tree and the history stay.
    if (const auto folder = chooser->getCurrentFile(); platform::pathHasNameNotText (folder))
    {
        if (auto* services = BrowserServices::get())
            services->refuseNameNotText (folder);
        if (auto* preferences = PreferencesData::peek())
            chooser->setRecentlyUsedFilenames (preferences->getFileBrowserHistories());
        // Without a notification the chooser shows the tree's root again and this handler is not
        // entered a second time.
        chooser->setCurrentFile (tree != nullptr ? tree->getRoot() : juce::File(), false, juce::dontSendNotification);
        return;
    }

    if (auto* preferences = PreferencesData::peek())
    {
        // The folder and the chooser's history are stored before the tree is rebuilt.
        preferences->lastFileBrowserFolder = chooser->getCurrentFile().getFullPathName();
        preferences->setFileBrowserHistories (chooser->getRecentlyUsedFilenames());
    }

    setRoot (chooser->getCurrentFile());
}

void BrowserComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // startTimer restarts a running countdown, so a burst of listing changes leads to one restore
    // after the delay.
    if (tree != nullptr && source == &tree->getRootContents())
        startTimer (opennessRestoreDelayMilliseconds);
}

void BrowserComponent::timerCallback()
{
    stopTimer();

    // The saved openness stays: it is put back after every change of the
    // root's listing, for as long as it names this root.
    if (tree != nullptr && savedOpenness != nullptr
        && savedOpenness->getStringAttribute ("id") == tree->getRoot().getFullPathName())
        tree->restoreOpennessState (*savedOpenness, false);
}

void BrowserComponent::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    // Only these two messages change which files the tree should list.
    if (m == nullptr || (m->type != MessageType::environmentReplaced && m->type != MessageType::fileSaved))
        return;

    // Another model lists other files.
    updateOpenModel();

    if (tree == nullptr)
        return;

    // The openness is taken before the refresh, and timerCallback puts it back once the new
    // listing arrives.
    savedOpenness = tree->getOpennessState (true);
    tree->refresh();
}

void BrowserComponent::updateOpenModel()
{
    openModel.store (currentModelId());
}

//==============================================================================
void BrowserComponent::fileDoubleClicked (const juce::File& file)
{
    auto* services = BrowserServices::get();
    auto* environment = getCurrentDeviceEnvironment();
    auto* registry = SupportedModels::peek();

    // Nothing happens unless every service the three kinds of file need is present and the file
    // exists.
    if (services == nullptr || ! services->hasFileManager() || environment == nullptr || registry == nullptr
        || getCurrentUndoManager() == nullptr || environment->getDataCenter() == nullptr
        || ! platform::existsAsFileOrNameNotText (file)) // the readers say why such a file cannot be opened
        return;

    const auto formats = registry->createSupportedFileFormats();
    const auto extension = file.getFileExtension();

    if (! formats->isSupported (extension))
        return;

    // Scene data and global data are opened only when their extension's model is the open
    // device's; a scene set opens whatever its model.
    const bool ofOpenModel = formats->getModelId (extension) == environment->getDeviceId().getModelId();

    if (formats->isSceneSetFile (extension))
    {
        services->openSceneSetFile (file);
    }
    else if (ofOpenModel && formats->isSceneDataFile (extension))
    {
        openSceneDataFile (file);
    }
    else if (ofOpenModel && formats->isGlobalDataFile (extension))
    {
        // Global edits cannot be undone: modified global data is only
        // replaced after the save question.
        if (services->replaceGlobalData (file))
            services->showGlobalEditor();
    }
}

void BrowserComponent::openSceneDataFile (const juce::File& file)
{
    auto* services = BrowserServices::get();
    auto* environment = getCurrentDeviceEnvironment();
    auto* undoManager = getCurrentUndoManager();
    auto* document = environment != nullptr ? environment->getDataCenter() : nullptr;

    if (services == nullptr || undoManager == nullptr || document == nullptr)
        return;

    // Read into a scene of its own, so that a file that cannot be read
    // changes nothing; the undo action keeps its own copy.
    const auto scene = document->createSceneData();
    // A scene that cannot be created or read leaves the current scene untouched and begins no undo
    // transaction.
    if (scene == nullptr || ! services->readSceneDataFile (file, *scene))
        return;

    // The new transaction keeps this replacement as one undo step of its own.
    undoManager->beginNewTransaction (undoTransactionName);
    undoManager->perform (new SetSceneDataAction (environment->getCurrentScene(), *scene), undoTransactionName);
}

//==============================================================================
void BrowserComponent::paint (juce::Graphics& g)
{
    if (tree == nullptr)
        return;

    g.setColour ((*ColorTable::getInstance())[ColorTable::mainBackground]);
    // The background is filled one pixel beyond the tree on each side, framing it.
    g.fillRect (tree->getBounds().expanded (1));
}

void BrowserComponent::resized()
{
    folderChooser->setBounds (0, 0, getWidth(), chooserHeight);

    // The tree fills everything below treeTop, leaving eight pixels under the chooser's 24.
    if (tree != nullptr)
        tree->setBounds (0, treeTop, getWidth(), getHeight() - treeTop);
}
