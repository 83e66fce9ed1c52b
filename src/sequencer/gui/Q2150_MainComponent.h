#pragma once

#include "sequencer/data/EditorView.h"
#include "sequencer/gui/Q2150_CommandTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Q2150_AboutComponent;
class Q2150_ControlPage;
class Q2150_GlobalPage;
class Q2150_ProjectPage;
class Q2150_ScalePage;
class Q2150_TabButton;
class Q2150_TransferDialogs;

/** What the step-sequencer editor posts to itself: the two halves of a
    transfer's completion and title updates. */
class Q2150JuceMessage : public juce::Message
{
public:
    enum Type {
        transferEnded = 0,
        transferFinished = 1,
        titleUpdate = 2
    };

    Q2150JuceMessage (juce::int32 messageType, juce::int32 completionCode) noexcept
        : type (messageType), code (completionCode)
    {
    }

    const juce::int32 type;
    const juce::int32 code; ///< the transfer's completion code (0 success)
};

/**
    The main window's content while the step sequencer is edited: four tabs
    (PROJECT, SCALE, CONTROL, GLOBAL) over four pages, the editor's command
    target, the about overlay and the preferences dialog. It starts the
    device communicator and turns each transfer's completion into the two
    messages it handles here: the error box and the closed ports first, then
    the reset selections, the refreshed pages and the chain's next phase.
    It answers the core's messages 16 (Receive All when automatic receive is
    on) and 27 (a handed-over ".ostr" file), takes one dropped ".ostr" file,
    and is the view through which every data change reaches the screen. It
    keeps no device data; that is in the data container and the host.

    Registered with the MessageEngine while it lives. Message thread only,
    except onCommunicationFinished.
*/
class Q2150_MainComponent : public juce::Component,
                            public juce::MessageListener,
                            public juce::ChangeListener,
                            public juce::ChangeBroadcaster,
                            public juce::FileDragAndDropTarget,
                            public juce::Button::Listener,
                            public plavion_editor::q2150::EditorView
{
public:
    static constexpr int defaultWidth = 1282;
    static constexpr int defaultHeight = 702;
    static constexpr int tabWidth = 150;
    static constexpr int tabHeight = 30;
    static constexpr const char* fileExtension = ".ostr";

    static constexpr juce::uint32 pageColour = 0xff646464;
    static constexpr juce::uint32 stripColour = 0xff2d2d2d;

    Q2150_MainComponent();
    ~Q2150_MainComponent() override;

    //==============================================================================
    // EditorView: every data change of the editor reaches the screen here.
    int getCurrentPage() const override { return currentPage; }
    void selectPage (int page) override;
    void onProjectLoaded() override;
    void onScaleLoaded() override;
    void onControlMappingLoaded() override;
    void onGlobalLoaded() override;
    void onProjectDuplicated() override;
    void onProjectReplaced() override;
    void onProjectsChanged() override;
    void onScalesChanged() override;
    void onGlobalChanged() override;
    void postTitleUpdate() override;

    //==============================================================================
    /** The preferences dialog; after OK the settings are written and the
        devices scanned again. */
    void showPreferences();

    /** Lays the about overlay over the editor (nothing while it is shown). */
    void showAbout();
    bool isAboutShown() const noexcept { return aboutShown; }

    /** The completion callback of the device communicator: posts the two
        completion messages. Any thread. */
    void onCommunicationFinished (int code);

    /** The whole-device file the data belongs to; none for the factory data
        or unsaved data. */
    juce::File getOpenFile() const;

    //==============================================================================
    Q2150_TabButton& getTab (int page) const;
    juce::Component& getPage (int page) const;
    Q2150_ProjectPage& getProjectPage() const noexcept { return *projectPageComponent; }
    Q2150_ScalePage& getScalePage() const noexcept { return *scalePageComponent; }
    Q2150_ControlPage& getControlPage() const noexcept { return *controlPageComponent; }
    Q2150_GlobalPage& getGlobalPage() const noexcept { return *globalPageComponent; }
    Q2150_AboutComponent& getAboutComponent() const noexcept { return *about; }
    plavion_editor::q2150::ApplicationCommandTarget& getCommandTarget() noexcept { return commandTarget; }

    //==============================================================================
    void handleMessage (const juce::Message&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override {}
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Exactly one existing file (not a folder) whose extension is ".ostr"
        as written, in this letter case. */
    static bool isStepSequencerFile (const juce::StringArray& files);

private:
    void registerCommandTarget();
    void commandStatusChanged();
    void closeAbout();
    void refreshPage (int page);
    void itemLoaded (int page);
    void updateTitle();

    void onMappingSlotSelected (int slot);
    void onKnobBankSelected (int bank);
    void onMappingDataChanged();
    void onProjectSelected (int project);

    void handleTransferEnded (int code);
    void handleTransferFinished (int code);
    void startAutomaticReceive();
    void openHandedOverFile();

    int currentPage = -1;
    std::array<juce::Button*, 4> tabs {};
    std::array<juce::Component*, 4> pageComponents {};

    std::unique_ptr<Q2150_ProjectPage> projectPageComponent;
    std::unique_ptr<Q2150_ScalePage> scalePageComponent;
    std::unique_ptr<Q2150_ControlPage> controlPageComponent;
    std::unique_ptr<Q2150_GlobalPage> globalPageComponent;

    plavion_editor::q2150::ApplicationCommandTarget commandTarget { *this };
    std::unique_ptr<Q2150_AboutComponent> about;
    bool aboutShown = false;

    std::unique_ptr<Q2150_TabButton> projectTab, scaleTab, controlTab, globalTab;
    std::shared_ptr<Q2150_TransferDialogs> transferDialogs;

    // A file handed over while a transfer was pending, opened once it is done.
    bool handedOverFileWaiting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q2150_MainComponent)
};
