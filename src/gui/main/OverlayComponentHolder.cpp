/*
 * Makes a layer the size of its owner that fills itself with one colour behind a page centred on
 * it. On destruction the layer takes the page off without deleting it. It beeps at clicks that
 * land on the layer itself.
 */
#include "gui/main/OverlayComponentHolder.h"

OverlayComponentHolder::OverlayComponentHolder (juce::Component& owner, juce::Component& pageToShow, juce::Colour colour)
    : page (&pageToShow), fillColour (colour)
{
    addAndMakeVisible (pageToShow);
    setBounds (0, 0, owner.getWidth(), owner.getHeight());
    // The page is centred by halves of each size: a 200-wide page in an 800-wide owner sits at x =
    // 400 - 100 = 300.
    pageToShow.setTopLeftPosition (owner.getWidth() / 2 - pageToShow.getWidth() / 2,
                                   owner.getHeight() / 2 - pageToShow.getHeight() / 2);
    setVisible (true);
}

OverlayComponentHolder::~OverlayComponentHolder()
{
    if (auto* shown = page.getComponent())
        removeChildComponent (shown);
}

void OverlayComponentHolder::paint (juce::Graphics& g)
{
    g.fillAll (fillColour);
}

void OverlayComponentHolder::mouseDown (const juce::MouseEvent& event)
{
    // Only clicks on the dimmed area itself: the page answers its own.
    if (event.eventComponent == this)
        juce::LookAndFeel::getDefaultLookAndFeel().playAlertSound();
}
