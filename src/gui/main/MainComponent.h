#pragma once

#include "gui/browser/BrowserComponent.h"
#include "gui/main/OverlayComponentHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class WheelSupportedComboBox;
class ParameterEditComponent;
class DeviceEnvironment;

/** A button that draws nothing: only its hit area counts (the tab row's
    pictures and labels are separate widgets). */
class InvisibleButton : public juce::Button
{
public:
    explicit InvisibleButton (const juce::String& name) : juce::Button (name) {}
    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InvisibleButton)
};

/**
    The content of the main window while a controller model is edited. From
    top to bottom: the scene selector (models with more than one scene), the
    panel picture, and a lower section with the parameter-type selector, the
    BROWSE / CONTROL tabs (file browser or controller list) and the edit page
    of the selected controllers. Pages (device select, global editor,
    companion-software web page; the about page separately) lie over the view
    in dimming overlays. Before a model is set only the splash picture shows.

    The GUI manager drives it; it does not act on messages itself. Files
    dropped on it, or dragged from its file browser, become messages 21, 22
    and 23 for the core.

    It reaches the application layer only through MainViewServices. Message
    thread only.
*/
class MainComponent : public juce::Component,
                      public juce::ApplicationCommandTarget,
                      public juce::ComboBox::Listener,
                      public juce::Button::Listener,
                      public juce::FileDragAndDropTarget,
                      public juce::DragAndDropTarget,
                      public juce::DragAndDropContainer,
                      public juce::MessageListener
{
public:
    static constexpr int defaultWidth = 754;
    static constexpr int defaultHeight = 576;
    static constexpr int lowerSectionWidth = 706;
    static constexpr int lowerSectionHeight = 347;
    static constexpr juce::uint32 dimmingColour = 0x9b000000;

    static constexpr int browseTab = 0;
    static constexpr int controlTab = 1;

    MainComponent();
    ~MainComponent() override;

    // Driven by the GUI manager ---------------------------------------------------
    void setModel (int modelId);
    void clearModel();
    void showEditPage (int editType);
    int getShownEditType() const noexcept { return shownEditType; }
    int getModelId() const noexcept { return modelId; }

    void showDeviceSelect();
    void hideDeviceSelect();
    bool isDeviceSelectShown() const noexcept { return deviceSelectPage != nullptr; }
    juce::Component* getDeviceSelectComponent() const noexcept { return deviceSelectPage.get(); }

    void showGlobalEdit();
    void hideGlobalEdit();
    bool isGlobalEditShown() const noexcept { return globalEditPage != nullptr; }

    void showAboutPage();
    void hideAboutPage();
    bool isAboutPageShown() const noexcept { return aboutPage != nullptr; }

    void showLicensePage();
    void hideLicensePage();
    bool isLicensePageShown() const noexcept { return licensePage != nullptr; }

    /** The shared overlay holds the device select page, the global editor or
        the web page; one at a time. */
    bool isSharedOverlayShown() const noexcept { return sharedOverlay != nullptr; }

    // Tabs -------------------------------------------------------------------------
    /** 0 BROWSE, 1 CONTROL; any other value shows neither. */
    void selectTab (int tab);
    int getSelectedTab() const noexcept { return selectedTab; }
    void updateTabImages();

    // Parts, for the window and for tests ---------------------------------------------
    bool isShowingSplash() const noexcept { return splash; }
    int getSceneSelectorHeight() const noexcept { return sceneSelectorHeight; }
    int getLowerSectionTop() const noexcept { return lowerSectionTop; }
    int getMargin() const noexcept { return margin; }
    int getPanelX() const noexcept { return panelX; }
    int getViewWidth() const noexcept { return viewWidth; }
    juce::Component* getSceneSelector() const noexcept { return sceneSelector.get(); }
    juce::Component* getPanel() const noexcept { return panel.get(); }
    juce::Component* getEditPage() const noexcept;
    juce::Viewport* getEditArea() const noexcept { return editArea.get(); }
    juce::ComboBox* getParameterTypeSelector() const noexcept;
    BrowserComponent* getFileBrowser() const noexcept;
    juce::Component* getControllerList() const noexcept { return controllerList.get(); }
    OverlayComponentHolder* getSharedOverlay() const noexcept { return sharedOverlay.get(); }
    OverlayComponentHolder* getAboutOverlay() const noexcept { return aboutOverlay.get(); }

    /** True while the picture of an edit page or overlay that went fades
        out over the view. */
    bool isFading() const noexcept { return animator.isAnimating(); }

    /** What a file dropped on the view stands for, for the open model. */
    enum class DroppedFileKind { none,
                                 sceneSet,
                                 sceneData,
                                 globalData };

    /** The drop rule for one file: it must exist as a file with a supported
        extension; a scene-set file of any model qualifies, scene-data and
        global-data files only when they belong to the open model. Needs the
        model registry; `none` without it. */
    static DroppedFileKind classifyDroppedFile (const juce::File& file, int openModelId);

    // Framework ----------------------------------------------------------------------
    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    bool isInterestedInDragSource (const SourceDetails& source) override;
    void itemDropped (const SourceDetails& source) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform (const InvocationInfo&) override { return true; }

    /** Registered with the message engine; the GUI manager drives the view, so
        messages need nothing of it. */
    void handleMessage (const juce::Message&) override {}

private:
    void deleteEditPage();
    void deleteModelParts();
    bool isFileDropPossible() const;
    bool browserFileQualifies (juce::File& file) const;
    void postFileMessage (const juce::File& file, DroppedFileKind kind) const;
    void removeTabWidgets();

    // Owned parts; the destructor deletes them in a fixed order.
    std::unique_ptr<juce::Component> sceneSelector;
    int sceneSelectorHeight = 0;
    std::unique_ptr<juce::Component> globalEditPage;
    std::unique_ptr<BrowserComponent> fileBrowser;
    std::unique_ptr<juce::Component> controllerList;
    std::unique_ptr<juce::Component> panel;
    std::unique_ptr<ParameterEditComponent> editPage;
    int shownEditType = 0;
    std::unique_ptr<OverlayComponentHolder> sharedOverlay;
    std::unique_ptr<OverlayComponentHolder> aboutOverlay;
    std::unique_ptr<juce::Component> deviceSelectPage;
    std::unique_ptr<juce::Component> aboutPage;
    std::unique_ptr<juce::Component> licensePage;
    std::unique_ptr<juce::Viewport> editArea;
    std::unique_ptr<WheelSupportedComboBox> parameterTypeSelector;

    juce::ComponentAnimator animator;

    int modelId = -1;
    int margin = 0;
    int panelX = 0;
    int viewWidth = defaultWidth;
    int lowerSectionTop = 0;
    int selectedTab = -1;
    bool splash = true;
    bool ready = false;

    InvisibleButton browseButton { "BrouseButton" };
    InvisibleButton controlButton { "ControlButton" };
    juce::Label browseLabel { "browse" };
    juce::Label controlLabel { "control" };
    juce::DrawableImage browseBackground;
    juce::DrawableImage controlBackground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
