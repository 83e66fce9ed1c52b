/*
 * Builds the debug window: a DocumentWindow that owns a DebugMainComponent, whose tabbed component
 * holds the five debug pages, each owned by its tab. The page getters find each page by its tab
 * position and downcast it, so they depend on the order of the addTab calls. Closing only posts
 * debugWindowClosed with the window as sender. The window's destructor deletes the content first,
 * and the main component takes its look-and-feel off the tabs as it goes.
 */
#include "gui/debug/DebugWindow.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "gui/debug/DebugPages.h"

namespace
{
    // The background colour passed to every tab.
    const juce::Colour tabColour (0xffd3d3d3);
}

DebugMainComponent::DebugMainComponent (DebugCoreSource source)
{
    // The program's look draws the tabs dark whatever their colour: their
    // names must stand out from that.
    tabLook.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xffd3d3d3));
    tabLook.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xffffffff));
    // tabLook is declared before tabs, so it is destroyed after them; the destructor still
    // detaches it.
    tabs.setLookAndFeel (&tabLook);

    tabs.setTabBarDepth (tabBarDepth);
    // The final true makes the tabbed component own each page and delete it with the tab.
    tabs.addTab ("Core Classes", tabColour, new DebugCoreComponent (source), true);
    tabs.addTab ("ConnectedDevices", tabColour, new DebugConnectedComponent(), true);
    tabs.addTab ("SceneParameters", tabColour, new DebugSceneComponent (source), true);
    tabs.addTab ("KeyboardFocus", tabColour, new DebugFocusComponent(), true);
    tabs.addTab ("Logs", tabColour, new DebugLogComponent(), true);
    tabs.setCurrentTabIndex (0);
    addAndMakeVisible (tabs);

    // This is only the content's starting size: the window's own setSize below resizes it to fit.
    setSize (debug_pages::pageWidth, debug_pages::pageHeight);
}

DebugMainComponent::~DebugMainComponent()
{
    tabs.setLookAndFeel (nullptr);
}

DebugCoreComponent* DebugMainComponent::getCorePage() const
{
    // Index 0 must match the first addTab call; if that tab holds another type, the cast gives
    // null.
    return dynamic_cast<DebugCoreComponent*> (tabs.getTabContentComponent (0));
}

DebugConnectedComponent* DebugMainComponent::getConnectedPage() const
{
    return dynamic_cast<DebugConnectedComponent*> (tabs.getTabContentComponent (1));
}

DebugSceneComponent* DebugMainComponent::getScenePage() const
{
    return dynamic_cast<DebugSceneComponent*> (tabs.getTabContentComponent (2));
}

DebugFocusComponent* DebugMainComponent::getFocusPage() const
{
    return dynamic_cast<DebugFocusComponent*> (tabs.getTabContentComponent (3));
}

DebugLogComponent* DebugMainComponent::getLogPage() const
{
    return dynamic_cast<DebugLogComponent*> (tabs.getTabContentComponent (4));
}

void DebugMainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffffff));
}

void DebugMainComponent::resized()
{
    tabs.setBounds (getLocalBounds());
}

//==============================================================================
DebugWindow::DebugWindow (DebugCoreSource source)
    : juce::DocumentWindow ("DebugWindow", juce::Colour (0xffd3d3d3),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setContentOwned (new DebugMainComponent (std::move (source)), true);
    // Set after the content was added, so the window is 500 x 300 and the 600 x 400 content is
    // shrunk to fit inside it.
    setSize (500, 300);
    setTopLeftPosition (50, 50);
    setUsingNativeTitleBar (false);
    setResizable (true, false);
    setName ("Debug Window");
    setVisible (true);
}

DebugWindow::~DebugWindow()
{
    // Deletes the owned main component, and with it every page, while the window is still whole.
    clearContentComponent();
}

DebugMainComponent* DebugWindow::getMainComponent() const
{
    return dynamic_cast<DebugMainComponent*> (getContentComponent());
}

// Nothing is hidden or deleted here; whatever handles debugWindowClosed decides what happens to
// this window.
void DebugWindow::closeButtonPressed()
{
    ::postMessage (new Message4Param (MessageType::debugWindowClosed), this);
}
