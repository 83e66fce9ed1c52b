/*
 * Builds and lays out the controller editor's main view and routes file drops to the core.
 * setModel creates the scene selector, panel and parameter-type selector for a model and clears
 * the splash; resized then stacks them top to bottom and derives lowerSectionTop, which paint and
 * updateTabImages use to place the tab row and separators. showEditPage, the show/hide page pairs
 * and selectTab replace owned child parts and call resized so layout and z-order follow. Dropped
 * or dragged files are judged by classifyDroppedFile and turned into messages by postFileMessage,
 * guarded by checks on the installed MainViewServices.
 */
#include "gui/main/MainComponent.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/preferences/PreferencesData.h"
#include "core/registry/SupportedModels.h"
#include "core/roles/GuiController.h"
#include "gui/about/AboutPageComponent.h"
#include "gui/deviceselect/DeviceSelectComponent.h"
#include "gui/edit/GlobalEditComponent.h"
#include "gui/edit/ParameterEditComponent.h"
#include "gui/lookandfeel/ColorTable.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/main/MainViewServices.h"
#include "gui/panel/TargetListComponent.h"
#include "gui/panel/TargetSelectComponent.h"
#include "gui/scenes/SceneSelectComponent.h"
#include "gui/web/SoftwareLicensePageComponent.h"
#include "gui/widgets/WheelSupportedComboBox.h"
#include "platform/FileNames.h"

namespace
{
    constexpr int editPageFadeMilliseconds = 150;
    constexpr int overlayFadeMilliseconds = 300;
    constexpr int defaultBrowserContent = 2; // neither tab

    // Returns a null image when no image manager exists, so paint checks isValid before drawing.
    juce::Image loadImage (const char* name)
    {
        auto* images = ImageResourceManager::peek();
        return images != nullptr ? images->getImage (name) : juce::Image();
    }

    // Yields 0 without a registry or a known model, which setModel treats like a one-scene model:
    // no scene selector and a zero-width scene row.
    int numScenesOf (int modelId)
    {
        auto* registry = SupportedModels::peek();
        auto* model = registry != nullptr ? registry->getModelInformation (modelId) : nullptr;
        return model != nullptr ? model->getNumScenes() : 0;
    }

    // Yields -1 while no device environment is open; the drop rules compare file model ids against
    // this value.
    int openModelId()
    {
        auto* environment = getCurrentDeviceEnvironment();
        return environment != nullptr ? environment->getDeviceId().getModelId() : -1;
    }
}

//==============================================================================
MainComponent::MainComponent()
{
    // Only registers when the engine exists; the destructor removes it again under the same check.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);

    // Both lists exist for the whole life of the view, so resized and selectTab dereference them
    // without null checks.
    fileBrowser = std::make_unique<BrowserComponent>();
    controllerList = std::make_unique<TargetListComponent>();

    auto* preferences = PreferencesData::peek();
    // Tab value 2 matches neither branch of selectTab, so at first neither list is added;
    // updateTabImages also returns early because splash is still true.
    selectTab (preferences != nullptr ? preferences->lastBrowserContent : defaultBrowserContent);

    for (auto* label : { &browseLabel, &controlLabel })
    {
        label->setFont (juce::Font (16.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        label->setVisible (false);
    }

    browseLabel.setText (TRANS ("BROWSE"), juce::dontSendNotification);
    controlLabel.setText (TRANS ("CONTROL"), juce::dontSendNotification);

    setSize (defaultWidth, defaultHeight);
    // With the default width 754 and lower section 706 this gives a margin of 24.
    margin = (viewWidth - lowerSectionWidth) / 2;
}

MainComponent::~MainComponent()
{
    // Overlays and pages go before the model parts, and the engine listener is removed last.
    parameterTypeSelector.reset();
    sharedOverlay.reset();
    licensePage.reset();
    aboutOverlay.reset(); // before its page, so it never holds a deleted one
    aboutPage.reset();
    globalEditPage.reset();
    deviceSelectPage.reset();

    sceneSelector.reset();
    fileBrowser.reset();
    controllerList.reset();
    panel.reset();
    editPage.reset();
    editArea.reset();

    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

juce::Component* MainComponent::getEditPage() const noexcept
{
    return editPage.get();
}

BrowserComponent* MainComponent::getFileBrowser() const noexcept
{
    return fileBrowser.get();
}

juce::ComboBox* MainComponent::getParameterTypeSelector() const noexcept
{
    return parameterTypeSelector.get();
}

//==============================================================================
void MainComponent::deleteEditPage()
{
    editPage.reset();
    editArea.reset();
    // Zero also marks "no page shown" for the fade test in showEditPage.
    shownEditType = 0;
}

void MainComponent::clearModel()
{
    // Leaves the scene selector, parameter-type selector and splash flag as they are.
    deleteEditPage();
    panel.reset();
}

void MainComponent::setModel (int newModelId)
{
    // Every model part is dropped first, so calling setModel again rebuilds the view from nothing.
    modelId = newModelId;

    deleteEditPage();
    sceneSelector.reset();
    sceneSelectorHeight = 0;
    panel.reset();
    parameterTypeSelector.reset();

    // Commands and menus are refreshed after the old parts are gone and before the new ones exist.
    if (auto* services = MainViewServices::get())
        services->registerCommandsAndMenus();

    // Cleared before selectTab below, so updateTabImages no longer returns early and the tab row
    // gets built.
    splash = false;

    const int numScenes = numScenesOf (modelId);

    if (numScenes > 1)
    {
        sceneSelector = std::make_unique<SceneSelectComponent>();
        sceneSelectorHeight = SceneSelectComponent::heightFor (numScenes);
        addAndMakeVisible (*sceneSelector);
    }

    panel = std::make_unique<TargetSelectComponent>();
    addAndMakeVisible (*panel);

    // Room for a row of up to eight scene buttons above a narrow panel.
    const int sceneRowWidth = juce::jmin (numScenes, 8) * 88;
    // Example: 4 scenes give a row of 352; a 400-wide panel leaves 312, so the panel widens to
    // 440.
    if (panel->getWidth() - 88 < sceneRowWidth)
        panel->setSize (sceneRowWidth + 88, panel->getHeight());

    // Continuing the example: viewWidth is max(440, 706) + 40 = 746, margin (746 - 706) / 2 = 20,
    // panelX (746 - 440) / 2 + 2 = 155.
    viewWidth = juce::jmax (panel->getWidth(), lowerSectionWidth) + 40;
    margin = (viewWidth - lowerSectionWidth) / 2;
    panelX = (viewWidth - panel->getWidth()) / 2 + 2;

    // The parameter-type selector is only built while a device environment is open; resized skips
    // it otherwise.
    if (auto* environment = getCurrentDeviceEnvironment())
    {
        parameterTypeSelector = std::make_unique<WheelSupportedComboBox> ("EditTypeSelector");
        parameterTypeSelector->setEditableText (false);
        parameterTypeSelector->addListener (this);
        addAndMakeVisible (*parameterTypeSelector);

        if (auto* gui = environment->getGuiController())
        {
            // Item ids are i + 1 because a JUCE ComboBox reserves id 0 for "nothing selected";
            // types with an empty name get no item.
            for (int i = 0; i < gui->getNumParameterTypes(); ++i)
                if (const auto name = gui->getParameterTypeName (i); name.isNotEmpty())
                    parameterTypeSelector->addItem (name, i + 1);

            environment->setParameterType (gui->getDefaultParameterType());
        }

        // Set without notification so comboBoxChanged does not write the type straight back.
        parameterTypeSelector->setSelectedItemIndex (environment->getParameterType(), juce::dontSendNotification);
    }

    if (selectedTab != controlTab)
        selectTab (controlTab);

    // JUCE's listener list ignores a listener already present, so repeated setModel calls do not
    // register twice.
    browseButton.addListener (this);
    controlButton.addListener (this);
    // Marks the view as able to show the about page.
    ready = true;

    // The explicit resized call lays out the parts even when setSize finds the size unchanged and
    // sends no resize.
    setSize (viewWidth, panel->getHeight() + lowerSectionHeight + sceneSelectorHeight + 25);
    resized();
}

void MainComponent::showEditPage (int editType)
{
    auto* environment = getCurrentDeviceEnvironment();
    if (environment == nullptr)
        return;

    // Only a switch to type 0 from a different shown type fades the old area; the animator fades a
    // snapshot, so the area can be deleted right after.
    if (editPage != nullptr)
    {
        if (editType == 0 && editType != shownEditType && editArea != nullptr)
            animator.fadeOut (editArea.get(), editPageFadeMilliseconds);
    }

    // The old page is always dropped, so on any early return below no edit page remains.
    deleteEditPage();

    auto* gui = environment->getGuiController();
    if (gui == nullptr)
        return;

    auto* selection = gui->getSelection();
    juce::Array<ParameterInformation*> targets;

    // Collects the controllers the selection marks, by index; selected indices without a
    // controller are skipped.
    for (int i = 0; i < gui->getNumControllers(); ++i)
        if (selection->isSelected (i))
            if (auto* controller = gui->getController (i))
                targets.add (controller);

    // The created page is owned here; the viewport below is told not to delete it.
    editPage.reset (gui->createEditComponent (editType, targets));
    if (editPage == nullptr)
        return;

    editArea = std::make_unique<juce::Viewport> ("ParameterEditArea");
    addAndMakeVisible (*editArea);
    editArea->setViewedComponent (editPage.get(), false);
    shownEditType = editType;
    resized();
}

//==============================================================================
void MainComponent::showDeviceSelect()
{
    // The shared overlay holds one page at a time, so a second request while any shared page is up
    // does nothing.
    if (sharedOverlay != nullptr || deviceSelectPage != nullptr)
        return;

    deviceSelectPage = std::make_unique<DeviceSelectComponent>();
    sharedOverlay = std::make_unique<OverlayComponentHolder> (*this, *deviceSelectPage, juce::Colour (dimmingColour));
    addAndMakeVisible (*sharedOverlay);

    ::postMessage (new Message4Param (MessageType::clearSelection), this);
    // Setting ready here lets the about page open even before a model is set.
    ready = true;
}

void MainComponent::hideDeviceSelect()
{
    if (deviceSelectPage == nullptr)
        return;

    // The overlay goes before the page it holds.
    sharedOverlay.reset();
    deviceSelectPage.reset();
}

void MainComponent::showGlobalEdit()
{
    auto* services = MainViewServices::get();
    auto* environment = getCurrentDeviceEnvironment();

    if (sharedOverlay != nullptr || globalEditPage != nullptr
        || services == nullptr || ! services->hasHost() || environment == nullptr)
        return;

    auto* gui = environment->getGuiController();
    if (gui == nullptr)
        return;

    // Held in a local first so globalEditPage stays null and blocks nothing when the controller
    // creates no page.
    std::unique_ptr<juce::Component> page (gui->createGlobalEditComponent());
    if (page == nullptr)
        return;

    globalEditPage = std::move (page);
    sharedOverlay = std::make_unique<OverlayComponentHolder> (*this, *globalEditPage, juce::Colour (dimmingColour));
    addAndMakeVisible (*sharedOverlay);
}

void MainComponent::hideGlobalEdit()
{
    auto* services = MainViewServices::get();
    if (globalEditPage == nullptr || services == nullptr || ! services->hasHost())
        return;

    // The snapshot keeps fading after the overlay is deleted on the next line.
    if (sharedOverlay != nullptr)
        animator.fadeOut (sharedOverlay.get(), overlayFadeMilliseconds);

    sharedOverlay.reset();
    globalEditPage.reset();
}

void MainComponent::showAboutPage()
{
    auto* services = MainViewServices::get();
    // The about page has its own overlay, so it can open on top of a shared page, but not before
    // setModel or showDeviceSelect set ready.
    if (! ready || aboutPage != nullptr || aboutOverlay != nullptr || services == nullptr || ! services->hasHost())
        return;

    aboutPage = std::make_unique<AboutPageComponent>();
    aboutOverlay = std::make_unique<OverlayComponentHolder> (*this, *aboutPage, juce::Colour (dimmingColour));
    addAndMakeVisible (*aboutOverlay);
}

void MainComponent::hideAboutPage()
{
    auto* services = MainViewServices::get();
    if (aboutPage == nullptr || services == nullptr || ! services->hasHost())
        return;

    if (aboutOverlay != nullptr)
        animator.fadeOut (aboutOverlay.get(), overlayFadeMilliseconds);

    aboutOverlay.reset();
    aboutPage.reset();
}

void MainComponent::showLicensePage()
{
    auto* services = MainViewServices::get();
    if (sharedOverlay != nullptr || licensePage != nullptr || services == nullptr || ! services->hasHost())
        return;

    licensePage = std::make_unique<SoftwareLicensePageComponent>();
    // Sized to the whole view before the overlay wraps it; resized later only re-centres it.
    licensePage->setSize (getWidth(), getHeight());
    sharedOverlay = std::make_unique<OverlayComponentHolder> (*this, *licensePage, juce::Colour (dimmingColour));
    addAndMakeVisible (*sharedOverlay);
}

void MainComponent::hideLicensePage()
{
    auto* services = MainViewServices::get();
    if (licensePage == nullptr || services == nullptr || ! services->hasHost())
        return;

    sharedOverlay.reset();
    licensePage.reset();
}

//==============================================================================
void MainComponent::selectTab (int tab)
{
    // Re-selecting the current tab does no relayout.
    if (tab == selectedTab)
        return;

    selectedTab = tab;

    // The parent checks make show and hide idempotent, so a list is never added or removed twice.
    auto show = [this] (juce::Component& part) {
        if (part.getParentComponent() != this)
            addAndMakeVisible (part);
    };

    auto hide = [this] (juce::Component& part) {
        if (part.getParentComponent() == this)
        {
            part.setVisible (false);
            removeChildComponent (&part);
        }
    };

    // A value other than browseTab or controlTab changes neither list's visibility.
    if (tab == browseTab)
    {
        hide (*controllerList);
        show (*fileBrowser);
    }
    else if (tab == controlTab)
    {
        hide (*fileBrowser);
        show (*controllerList);
    }

    updateTabImages();
    resized();
}

void MainComponent::removeTabWidgets()
{
    for (juce::Component* widget : std::initializer_list<juce::Component*> { &browseButton, &controlButton, &browseLabel,
                                                                             &controlLabel, &browseBackground, &controlBackground })
        removeChildComponent (widget);
}

void MainComponent::updateTabImages()
{
    if (splash)
        return;

    // Widgets are removed and re-added because addAndMakeVisible brings a child to the front; the
    // add order below sets the stacking.
    removeTabWidgets();

    const auto tabOn = loadImage ("tab_on");
    const auto tabOff = loadImage ("tab_off");
    const bool browseActive = selectedTab == browseTab;

    browseBackground.setImage (browseActive ? tabOn : tabOff);
    controlBackground.setImage (browseActive ? tabOff : tabOn);
    browseLabel.setEnabled (browseActive);
    controlLabel.setEnabled (selectedTab == controlTab);

    // The active tab lies on top of the other.
    if (browseActive)
    {
        // The two backgrounds overlap between x 139 and 174, so the one added second covers that
        // strip.
        addAndMakeVisible (controlBackground);
        addAndMakeVisible (browseBackground);
    }
    else
    {
        addAndMakeVisible (browseBackground);
        addAndMakeVisible (controlBackground);
    }

    addAndMakeVisible (browseLabel);
    addAndMakeVisible (controlLabel);
    addAndMakeVisible (browseButton);
    addAndMakeVisible (controlButton);

    // Pages over the view stay over it.
    if (sharedOverlay != nullptr)
        sharedOverlay->toFront (false);
    if (aboutOverlay != nullptr)
        aboutOverlay->toFront (false);

    // Positions are fixed offsets from the current lowerSectionTop, so the tab row follows the
    // panel's height.
    const int top = lowerSectionTop;
    browseBackground.setBounds (59, top + 4, 115, 32);
    controlBackground.setBounds (139, top + 4, 115, 32);
    browseLabel.setBounds (89, top + 17, 115, 15);
    controlLabel.setBounds (165, top + 17, 115, 15);
    browseButton.setBounds (68, top + 6, 84, 32);
    controlButton.setBounds (155, top + 6, 84, 32);
}

//==============================================================================
void MainComponent::resized()
{
    // Example: a 60-high scene selector over a 300-high panel puts lowerSectionTop at 360.
    const int sceneHeight = sceneSelector != nullptr ? sceneSelectorHeight : 0;
    const int panelHeight = panel != nullptr ? panel->getHeight() : 0;
    lowerSectionTop = sceneHeight + panelHeight;
    const int top = lowerSectionTop;
    const int width = viewWidth;

    if (sceneSelector != nullptr)
        sceneSelector->setBounds (0, 0, width, sceneHeight);

    if (panel != nullptr)
        panel->setTopLeftPosition (panelX, sceneHeight);

    if (parameterTypeSelector != nullptr)
        parameterTypeSelector->setBounds (width - margin - 191, top + 9, 180, 22);

    // The browser and the list share one rectangle; selectTab keeps only one of them as a child.
    fileBrowser->setBounds (margin + 4, top + 58, 174, 271);
    controllerList->setBounds (margin + 4, top + 58, 174, 271);

    // The edit area starts right of the list column, past the second separator paint draws at
    // margin + 190.
    if (editArea != nullptr)
        editArea->setBounds (margin + 193, top + 60, 495, 265);

    // The dimming layers cover the whole view whatever its size.
    for (auto* overlay : { sharedOverlay.get(), aboutOverlay.get() })
    {
        if (overlay == nullptr)
            continue;

        // Each page is centred: a 400-wide page in a 746-wide view starts at x 173.
        overlay->setBounds (getLocalBounds());
        if (auto* page = overlay->getPage())
            page->setTopLeftPosition (getWidth() / 2 - page->getWidth() / 2, getHeight() / 2 - page->getHeight() / 2);
    }

    // Rebuilding the tab row last also restacks the overlays above it.
    updateTabImages();
}

void MainComponent::paint (juce::Graphics& g)
{
    // Before a model is set only the splash image is drawn, centred; nothing is painted if it is
    // missing.
    if (splash)
    {
        const auto image = loadImage ("SplashScreen");
        if (image.isValid())
            g.drawImageAt (image, getWidth() / 2 - image.getWidth() / 2, getHeight() / 2 - image.getHeight() / 2);
        return;
    }

    const auto& colours = *ColorTable::getInstance();
    const int top = lowerSectionTop;

    g.fillAll (colours[ColorTable::mainBackground]);

    g.setColour (colours[ColorTable::editorArea]);
    // The editor area starts 36 pixels below lowerSectionTop, under the tab row, and runs to the
    // bottom.
    g.fillRect (0, top + 36, getWidth(), getHeight() - top - 36);

    g.setColour (colours[ColorTable::separator]);
    // The two separators flank the list column, between margin + 4 and margin + 178.
    g.drawVerticalLine (margin, (float) (top + 56), (float) (getHeight() - 30));
    g.drawVerticalLine (margin + 190, (float) (top + 56), (float) (getHeight() - 30));
}

//==============================================================================
void MainComponent::buttonClicked (juce::Button* button)
{
    if (button == &browseButton)
        selectTab (browseTab);
    else if (button == &controlButton)
        selectTab (controlTab);
}

void MainComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    // Only the parameter-type selector has this view as listener; anything else is ignored.
    if (comboBox != parameterTypeSelector.get())
        return;

    const int index = comboBox->getSelectedItemIndex();
    if (index < 0)
        return; // nothing chosen: keep what the boxes show

    // The item index, not the item id, is passed on as the parameter type.
    if (auto* environment = getCurrentDeviceEnvironment())
        environment->setParameterType (index);
}

//==============================================================================
MainComponent::DroppedFileKind MainComponent::classifyDroppedFile (const juce::File& file, int openModel)
{
    auto* registry = SupportedModels::peek();
    // A file whose name is not text counts as there: opening it says why it
    // cannot be.
    if (registry == nullptr || ! platform::existsAsFileOrNameNotText (file))
        return DroppedFileKind::none;

    // A scene-set extension is accepted before the model check, so scene sets of any model
    // qualify; scene and global data must carry the open model's id.
    const auto formats = registry->createSupportedFileFormats();
    const auto extension = file.getFileExtension();

    if (formats == nullptr || ! formats->isSupported (extension))
        return DroppedFileKind::none;

    if (formats->isSceneSetFile (extension))
        return DroppedFileKind::sceneSet;

    if (formats->getModelId (extension) != openModel)
        return DroppedFileKind::none;

    if (formats->isSceneDataFile (extension))
        return DroppedFileKind::sceneData;

    if (formats->isGlobalDataFile (extension))
        return DroppedFileKind::globalData;

    return DroppedFileKind::none;
}

void MainComponent::postFileMessage (const juce::File& file, DroppedFileKind kind) const
{
    switch (kind)
    {
        case DroppedFileKind::sceneSet:
            ::postMessage (new Message4Param (MessageType::fileDropped, 0, 0, new juce::File (file)), this);
            break;

        case DroppedFileKind::sceneData:
        {
            auto* environment = getCurrentDeviceEnvironment();
            // The scene file is aimed at the current scene, or 0 without an environment.
            const int scene = environment != nullptr ? environment->getCurrentScene() : 0;
            ::postMessage (new Message4Param (MessageType::sceneFileDropped, scene, 0, new juce::File (file)), this);
            break;
        }

        case DroppedFileKind::globalData:
            ::postMessage (new Message4Param (MessageType::globalFileDropped, 0, 0, new juce::File (file)), this);
            break;

        case DroppedFileKind::none:
            break;
    }
}

bool MainComponent::isFileDropPossible() const
{
    auto* services = MainViewServices::get();
    // Only the shared overlay blocks a drop here; a shown about page does not.
    return services != nullptr && services->hasHost() && services->hasGuiManager()
        && getCurrentDeviceEnvironment() != nullptr
        && sharedOverlay == nullptr
        && ! services->isModalActive()
        && SupportedModels::peek() != nullptr;
}

bool MainComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (! isFileDropPossible())
        return false;

    // Returns true as soon as one absolute path qualifies; relative paths never do.
    const int model = openModelId();
    for (auto& path : files)
        if (juce::File::isAbsolutePath (path) && classifyDroppedFile (juce::File (path), model) != DroppedFileKind::none)
            return true;

    return false;
}

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    auto* services = MainViewServices::get();
    // These checks differ from isFileDropPossible: the file manager is required, while the GUI
    // manager and the modal flag are not checked.
    if (sharedOverlay != nullptr || services == nullptr || ! services->hasHost() || ! services->hasFileManager()
        || SupportedModels::peek() == nullptr || getCurrentDeviceEnvironment() == nullptr)
        return;

    const int model = openModelId();

    for (auto& path : files)
    {
        if (! juce::File::isAbsolutePath (path))
            continue;

        const juce::File file (path);
        const auto kind = classifyDroppedFile (file, model);
        postFileMessage (file, kind);

        // A scene set or a scene replaces what is open: later files would land
        // on data the user has not seen yet.
        if (kind == DroppedFileKind::sceneSet || kind == DroppedFileKind::sceneData)
            return;
    }
}

bool MainComponent::browserFileQualifies (juce::File& file) const
{
    auto* services = MainViewServices::get();
    if (services == nullptr || ! services->hasHost() || getCurrentDeviceEnvironment() == nullptr
        || SupportedModels::peek() == nullptr || fileBrowser == nullptr)
        return false;

    // The out-parameter is filled with the browser's selection even when it does not qualify, but
    // left untouched on the early false.
    file = fileBrowser->getSelectedFile();
    return classifyDroppedFile (file, openModelId()) != DroppedFileKind::none;
}

bool MainComponent::isInterestedInDragSource (const SourceDetails&)
{
    juce::File file;
    return browserFileQualifies (file);
}

void MainComponent::itemDropped (const SourceDetails& source)
{
    auto* tree = fileBrowser != nullptr ? fileBrowser->getFileTree() : nullptr;
    // Only drags that start in the browser's own file tree are accepted.
    if (tree == nullptr || source.sourceComponent.get() != tree)
        return;

    juce::File file;
    // The file is classified again to choose which message to post.
    if (browserFileQualifies (file))
        postFileMessage (file, classifyDroppedFile (file, openModelId()));
}

//==============================================================================
juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    // With a host the command table follows this view; otherwise the search climbs to the nearest
    // parent target.
    if (auto* services = MainViewServices::get(); services != nullptr && services->hasHost())
        return services->getCommandTable();

    return findFirstTargetParentComponent();
}
