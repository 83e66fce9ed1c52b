#pragma once

#include "gui/window/MainView.h"
#include "gui/window/NativeDocumentWindow.h"

#include <memory>

class DataCenter;

/**
    The program's one top-level window. It shows either the controllers' main
    view under the core's menu bar, or a model's own main component (the step
    sequencer's, key 0) under that model's menu bar. It keeps its title up to
    date on messages 1 and 2, and its close handling asks the save questions before
    the program quits.

    The window always uses the system's title bar, so its bounds are its client
    area: content sizes are used as they are, with nothing taken off for a
    caption.

    The window reaches the core only through MainWindow::Core, which the GUI
    manager implements; this keeps the window free of the application layer
    and lets tests drive it. Message thread only.
*/
class MainWindow : public NativeDocumentWindow,
                   public juce::MessageListener
{
public:
    /** What the window asks of the core. */
    class Core
    {
    public:
        virtual ~Core() = default;

        /** The open document, or null while no device or file was chosen. */
        virtual const DataCenter* getDataCenter() const = 0;

        /** Re-registers the core's commands and refreshes its menu bar. */
        virtual void registerCommandsAndMenus() = 0;
        virtual juce::ApplicationCommandManager* getCommandManager() const = 0;
        virtual juce::MenuBarModel* getCoreMenuBar() const = 0;

        /** A model's own main component and menu bar, and the component's
            minimum client size; null / 0 for a key no model supplies. */
        virtual std::unique_ptr<juce::Component> createModelComponent (int key) = 0;
        virtual std::unique_ptr<juce::MenuBarModel> createModelMenuBar (int key) = 0;
        virtual int getModelComponentWidth (int key) const = 0;
        virtual int getModelComponentHeight (int key) const = 0;

        /** The step sequencer has something to lose: undo history, data
            received from the device, or data loaded from a file. */
        virtual bool hasUnsavedStepSequencerData() const = 0;

        /** Saves the step sequencer's data; 0 only when it was written. */
        virtual int saveStepSequencerData() = 0;

        /** The three-button question: 1 Yes, 2 No, 0 Cancel, -1 when it could
            not be shown because another box is open. */
        virtual int askYesNoCancel (const juce::String& title, const juce::String& message) = 0;

        /** Runs the save questions of the controllers' scene and global data;
            true only when the program may go on and drop them. */
        virtual bool confirmDiscardOfDocument() = 0;

        /** Asks the application to quit. */
        virtual void quit() = 0;

        /** A box or dialog of the program is up (a transfer's window, a
            message box, a file chooser, the preferences), or a transfer
            still runs where none is (between two of its boxes): the
            program must not close now. */
        virtual bool isBoxOrTransferOpen() const = 0;
    };

    explicit MainWindow (Core& core);
    ~MainWindow() override;

    /** The controllers' main view, or null while a model component is shown. */
    MainView* getMainComponent() const noexcept { return mainView.get(); }

    /** The model component shown instead of the main view, or null. */
    juce::Component* getModelComponent() const noexcept { return modelComponent.get(); }
    bool isShowingModelComponent() const noexcept { return modelContent; }
    int getContentKey() const noexcept { return contentKey; }

    const juce::String& getBaseTitle() const noexcept { return baseTitle; }

    /** Title of a document: base, " - ", the file's name or "Untitled", and
        " *" when the scene data was modified. Global data never marks it. */
    static juce::String makeTitle (const juce::String& base, const juce::File& file, bool sceneDataModified);

    /** Sets the title from the open document; without one it is the base
        title alone. Done on messages 1 (document changed) and 2 (another
        environment), so it follows every switch of the environment. */
    void refreshTitle();

    void handleMessage (const juce::Message& message) override;

    /** The close button, the window manager's close request and the
        application's quit request. While a box or a transfer is open it
        only brings the box to the front; else it asks the save questions
        and quits. */
    void closeButtonPressed() override;

    /** Shows a model's own main component under its menu bar; 1 when it is
        shown. 0 when no model supplies a component for the key: then only the
        menu bar changes (to the model's, or back to the core's) and the
        content stays as it was. */
    int showModelMainComponent (int key);

    /** Goes back to a new controllers' main view. */
    void showCommonMainComponent();

    /** Makes the core's command table and menu bar current for this window. */
    void useCommonMenuBar();

private:
    void setTitleBarButtons (int buttons);
    void deleteContent();

    Core& core;
    std::unique_ptr<MainView> mainView;
    std::unique_ptr<juce::Component> modelComponent;
    std::unique_ptr<juce::MenuBarModel> modelMenuBar;
    juce::KeyListener* installedKeyMappings = nullptr;
    juce::String baseTitle;
    int contentKey = -1;
    bool modelContent = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
