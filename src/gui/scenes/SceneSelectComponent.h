#pragma once

#include "gui/panel/PanelCommandRouting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SceneSelectButtonComponent;

/** The strip's "Global" button: always draws that text, whatever its button
    text says. */
class GlobalButton : public juce::TextButton
{
public:
    GlobalButton() = default;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalButton)
};

/**
    The strip of scene buttons above the panel picture of a model with more
    than one scene, eight buttons a row, and for a model with global data a
    Global button at its right end that opens the global editor.

    A click on a scene button makes that scene current; dragging one onto
    another copies (Ctrl) or swaps the two scenes as one undo step; a scene-data
    file of the open model dropped on a button goes to the core as message 22
    for that scene. While it has the keyboard focus (and nothing else is the
    command manager's first target) it takes Cut, Copy, Paste and Clear of the
    current scene.

    Buttons read everything they show at paint time, so message 1 repaints
    them. Built by the main view each time a model is shown; the model is the
    current device environment's. Message thread only.
*/
class SceneSelectComponent : public juce::Component,
                             public EditCommandTarget,
                             public juce::Button::Listener,
                             public juce::MessageListener
{
public:
    static constexpr int buttonsPerRow = 8;
    static constexpr int buttonWidth = 80;
    static constexpr int buttonHeight = 24;
    static constexpr int columnStep = 88;
    static constexpr int rowStep = 30;

    /** The height the main view gives the strip. */
    static int heightFor (int numScenes) { return numScenes / 9 * 30 + 36; }

    SceneSelectComponent();
    ~SceneSelectComponent() override;

    int getNumSceneButtons() const noexcept { return sceneButtons.size(); }
    SceneSelectButtonComponent* getSceneButton (int index) const noexcept { return sceneButtons[index]; }

    /** Null for a model without global data. */
    GlobalButton* getGlobalButton() const noexcept { return globalButton.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void handleMessage (const juce::Message& message) override;

    bool perform (const InvocationInfo& info) override;

private:
    juce::OwnedArray<SceneSelectButtonComponent> sceneButtons;
    std::unique_ptr<GlobalButton> globalButton;
    juce::DropShadower shadower { juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 4, { 1, 1 }) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneSelectComponent)
};

/**
    One scene of the strip: its name (or "Scene n"), drawn in the current-scene
    colour when it is the current scene. A source and a target of scene drags,
    and a target of scene-data files dropped from the system or dragged from
    the file browser.

    Does not listen to the message engine: it is only the named sender of the
    message 22 it posts.
*/
class SceneSelectButtonComponent : public juce::Component,
                                   public juce::DragAndDropContainer,
                                   public juce::DragAndDropTarget,
                                   public juce::FileDragAndDropTarget,
                                   public juce::MessageListener
{
public:
    static constexpr const char* dragDescription = "PlavionSceneDataDrag";

    explicit SceneSelectButtonComponent (int sceneIndex);

    int getSceneIndex() const noexcept { return sceneIndex; }

    /** What the button shows for its scene. */
    juce::String getLabel() const;

    /** The one file of a drop that the button takes: the first path that is
        an existing scene-data file of the open model; a null file when there
        is none, no model registry or no environment. Both the interest test
        and the drop use it, so a drop never takes a file the test refused. */
    static juce::File findDroppableSceneFile (const juce::StringArray& paths);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent&) override {}

    bool isInterestedInDragSource (const SourceDetails& source) override;
    void itemDragExit (const SourceDetails& source) override;
    void itemDropped (const SourceDetails& source) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override {}
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Not registered with the message engine; never called. */
    void handleMessage (const juce::Message&) override {}

private:
    /** The file a drag from the main view's file browser carries, when it is
        one this button takes. */
    juce::File findDraggedBrowserFile (const SourceDetails& source) const;

    void copyScene (int sourceIndex);
    void swapScene (int sourceIndex);
    void postDroppedFile (const juce::File& file);

    const int sceneIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneSelectButtonComponent)
};
