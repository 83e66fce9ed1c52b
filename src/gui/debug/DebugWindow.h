#pragma once

#include "gui/debug/DebugCoreObjects.h"
#include "gui/lookandfeel/CommonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class DebugCoreComponent;
class DebugConnectedComponent;
class DebugSceneComponent;
class DebugFocusComponent;
class DebugLogComponent;

/** The debug window's content: five tabs, the first shown at start. */
class DebugMainComponent : public juce::Component
{
public:
    static constexpr int tabBarDepth = 25;

    explicit DebugMainComponent (DebugCoreSource source);
    ~DebugMainComponent() override;

    juce::TabbedComponent& getTabs() noexcept { return tabs; }

    DebugCoreComponent* getCorePage() const;
    DebugConnectedComponent* getConnectedPage() const;
    DebugSceneComponent* getScenePage() const;
    DebugFocusComponent* getFocusPage() const;
    DebugLogComponent* getLogPage() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    OverlayComponentLookAndFeel tabLook; // outlives the tabs
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugMainComponent)
};

/**
    The hidden diagnostic window for the makers' support: the core's objects,
    the devices found, the bytes of the open scenes, the keyboard focus and
    the debug logger's lines, refreshed twice a second. Opened by the about
    page's gesture; nothing in it changes data except "clear logs".

    Its close button posts message 20 with the window as sender; the core
    deletes the window then (and at shutdown). The window never deletes itself.
    It is a MessageListener only to name itself as that sender; it is not
    registered with the MessageEngine. Message thread only.
*/
class DebugWindow : public juce::DocumentWindow,
                    public juce::MessageListener
{
public:
    explicit DebugWindow (DebugCoreSource source);
    ~DebugWindow() override;

    DebugMainComponent* getMainComponent() const;

    void closeButtonPressed() override;
    void handleMessage (const juce::Message&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugWindow)
};
