/*
 * Keeps flags for the page the main view would show. The shared overlay's pages refuse to open
 * over one another, and the about page waits until setModel or showDeviceSelect has run.
 */
#include "gui/window/MainViewPlaceholder.h"

#include "core/MessageEngine.h"

MainViewPlaceholder::MainViewPlaceholder()
{
    setSize (defaultWidth, defaultHeight);
}

void MainViewPlaceholder::setModel (int newModelId)
{
    modelId = newModelId;
    ready = true;
    repaint();
}

void MainViewPlaceholder::showDeviceSelect()
{
    if (isSharedOverlayShown())
        return;

    deviceSelect = true;
    ready = true;
    // Any selection is cleared by a posted message, not at once.
    postMessage (new Message4Param (MessageType::clearSelection), this);
    repaint();
}

void MainViewPlaceholder::showGlobalEdit()
{
    if (! isSharedOverlayShown())
        globalEdit = true;
}

void MainViewPlaceholder::showAboutPage()
{
    if (ready)
        aboutPage = true;
}

void MainViewPlaceholder::showLicensePage()
{
    if (! isSharedOverlayShown())
        licensePage = true;
}

void MainViewPlaceholder::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff646464));
    // Darkened while an overlay or the about page is up.
    if (isSharedOverlayShown() || aboutPage)
        g.fillAll (juce::Colour (0x9b000000));
}
