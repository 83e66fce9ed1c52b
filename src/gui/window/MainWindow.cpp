#include "gui/window/MainWindow.h"

#include "core/MessageEngine.h"
#include "core/data/DataCenter.h"
#include "core/resources/CVWBResource.h"
#include "gui/window/LocalisedText.h"

namespace
{
    constexpr int sizeLimit = 32768;
    constexpr int controllerButtons = juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton;
    constexpr int modelButtons = juce::DocumentWindow::allButtons;
}

MainWindow::MainWindow (Core& coreToUse)
    : NativeDocumentWindow ("MainWindow", juce::Colour (0xffd3d3d3), controllerButtons, true),
      core (coreToUse)
{
    // The system's title bar from the start: X11 windows that switch to it later
    // keep their size as the new client area, which would squeeze the view.
    setUsingNativeTitleBar (true);
    setResizeLimits (1, 1, sizeLimit, sizeLimit);

    // The menu bar before the content, so the window is fitted around both.
    useCommonMenuBar();
    mainView = std::make_unique<MainView>();
    setFullScreen (false);
    setContentNonOwned (mainView.get(), true);
    setResizable (false, false);
    setTitleBarButtons (controllerButtons);
    centreWithSize (getWidth(), getHeight());

    baseTitle = localisedTextOr ("Common_ApplicationName", "TELM PLAVION Editor");
    setName (baseTitle);

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);

    setVisible (true);
}

MainWindow::~MainWindow()
{
    setMenuBar (nullptr);
    if (installedKeyMappings != nullptr)
        removeKeyListener (installedKeyMappings);

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    deleteContent();
    modelMenuBar.reset();
}

juce::String MainWindow::makeTitle (const juce::String& base, const juce::File& file, bool sceneDataModified)
{
    auto title = base + " - "
        + (file == juce::File() ? localisedTextOr ("Common_UntitledFileName", "Untitled") : file.getFileName());

    if (sceneDataModified)
        title << " " << localisedTextOr ("Common_WindowTitleModified", "*");

    return title;
}

void MainWindow::refreshTitle()
{
    // A model component (the step sequencer's editor) keeps the title of its
    // own document up to date.
    if (modelContent)
        return;

    // Without a document of its own (the step sequencer, a model whose data
    // the program does not edit) the title names no file: keeping the old one
    // would show the previous model's document as if it were still open.
    if (const auto* dataCenter = core.getDataCenter())
        setName (makeTitle (baseTitle, dataCenter->getFile(), dataCenter->isModified()));
    else
        setName (baseTitle);
}

void MainWindow::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const Message4Param*> (&message);
    if (m != nullptr && (m->type == MessageType::documentChanged || m->type == MessageType::environmentReplaced))
        refreshTitle();
}

void MainWindow::closeButtonPressed()
{
    // Other systems keep a window from closing while a box it owns is up;
    // an X window manager passes the request on all the same. Asking now
    // would put a question over the box, and quitting would cut a transfer
    // off half way.
    if (core.isBoxOrTransferOpen())
    {
        juce::Logger::writeToLog ("Main window: close request refused while a box or transfer is open");
        juce::ModalComponentManager::getInstance()->bringModalComponentsToFront();
        return;
    }

    if (modelContent)
    {
        if (contentKey != 0)
            return;

        if (core.hasUnsavedStepSequencerData())
        {
            const int answer = core.askYesNoCancel (localisedTextOr ("FileDiscardCheck_Title", "Confirm"),
                                                    localisedTextOr ("FileDiscardCheck_Message",
                                                                     "Do you want to save the changes?"));
            if (answer == 1)
            {
                if (core.saveStepSequencerData() != 0)
                    return;
            }
            else if (answer != 2)
            {
                return; // Cancel, or no answer because another box is open
            }
        }

        core.quit();
        return;
    }

    if (core.confirmDiscardOfDocument())
        core.quit();
}

int MainWindow::showModelMainComponent (int key)
{
    // Asked first, so that a key without a component leaves the window's
    // content (the controllers' view) in place instead of an empty window.
    auto component = core.createModelComponent (key);

    if (auto newMenuBar = core.createModelMenuBar (key))
    {
        setMenuBar (nullptr);
        modelMenuBar = std::move (newMenuBar);
        setMenuBar (modelMenuBar.get());
        modelMenuBar->menuItemsChanged();
        if (auto* commandManager = core.getCommandManager())
            modelMenuBar->setApplicationCommandManagerToWatch (commandManager);
        contentKey = key;
    }
    else
    {
        useCommonMenuBar();
    }

    if (component == nullptr)
        return 0;

    deleteContent();
    setResizeLimits (core.getModelComponentWidth (key), core.getModelComponentHeight (key), sizeLimit, sizeLimit);

    modelContent = true;
    contentKey = key;
    modelComponent = std::move (component);
    setContentNonOwned (modelComponent.get(), true);
    setResizable (true, true);
    setTitleBarButtons (modelButtons);
    centreWithSize (getWidth(), getHeight());
    return 1;
}

void MainWindow::showCommonMainComponent()
{
    deleteContent();
    setResizeLimits (1, 1, sizeLimit, sizeLimit);

    mainView = std::make_unique<MainView>();
    setFullScreen (false);
    centreWithSize (mainView->getWidth(), mainView->getHeight());
    setContentNonOwned (mainView.get(), true);
    mainView->setVisible (true);
    modelContent = false;
    setResizable (false, false);
    setTitleBarButtons (controllerButtons);
}

void MainWindow::useCommonMenuBar()
{
    core.registerCommandsAndMenus();

    auto* commandManager = core.getCommandManager();
    auto* coreMenuBar = core.getCoreMenuBar();
    if (commandManager == nullptr || coreMenuBar == nullptr)
        return;

    if (installedKeyMappings != nullptr)
        removeKeyListener (installedKeyMappings);
    installedKeyMappings = commandManager->getKeyMappings();
    addKeyListener (installedKeyMappings);

    setMenuBar (coreMenuBar);
}

void MainWindow::setTitleBarButtons (int buttons)
{
    setTitleBarButtonsRequired (buttons, false);
}

void MainWindow::deleteContent()
{
    // The content is not owned by the framework window: detach it before it goes.
    clearContentComponent();
    mainView.reset();
    modelComponent.reset();
}
