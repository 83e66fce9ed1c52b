#pragma once

#include "sequencer/data/EditorView.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The step sequencer's main window content. This form is a thin one until
    the step-sequencer editor's pages land: it holds the editor's host and
    reports to it as the editor's view, starts from the file the core holds
    for it (a ".ostr" file named at boot, by an open request or chosen while
    the device select page was shown) or from the factory data, answers
    message 27 by opening the next such file, keeps the window title, and
    shows which file is open.

    Registered with the MessageEngine while it lives. Message thread only.
*/
class Q2150_MainComponent : public juce::Component,
                            public juce::MessageListener,
                            public plavion_editor::q2150::EditorView
{
public:
    static constexpr int defaultWidth = 1282;
    static constexpr int defaultHeight = 702;
    static constexpr const char* fileExtension = ".ostr";

    Q2150_MainComponent();
    ~Q2150_MainComponent() override;

    /** The whole-device file the data belongs to; none for the factory data
        or unsaved data. */
    juce::File getOpenFile() const;

    void paint (juce::Graphics&) override;
    void handleMessage (const juce::Message&) override;

    // EditorView: this form has no pages, so every notification only
    // repaints and updates the title.
    int getCurrentPage() const override { return currentPage; }
    void selectPage (int page) override;
    void onProjectLoaded() override { changed(); }
    void onScaleLoaded() override { changed(); }
    void onControlMappingLoaded() override { changed(); }
    void onGlobalLoaded() override { changed(); }
    void onProjectDuplicated() override { changed(); }
    void onProjectReplaced() override { changed(); }
    void onProjectsChanged() override { changed(); }
    void onScalesChanged() override { changed(); }
    void onGlobalChanged() override { changed(); }
    void postTitleUpdate() override;

private:
    struct TitleUpdate : juce::Message
    {
    };

    void changed();

    int currentPage = projectPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_MainComponent)
};
