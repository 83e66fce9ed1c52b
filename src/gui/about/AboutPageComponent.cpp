/*
 * Builds the about page: a black background with the stored picture, a version label and the
 * notice label, both passing clicks on to the page. A plain click posts the close message; the two
 * static tests decide which modifiers keep the page open and which double click opens the debug
 * window through the main-view services.
 */
#include "gui/about/AboutPageComponent.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "gui/lookandfeel/ImageResourceManager.h"
#include "gui/main/MainViewServices.h"

namespace
{
    // The maker's one-line notice: the years and the holder of the rights.
    const char* const legalNotice = "\xc2\xa9 2009-2024 TELM Corporation";
}

AboutPageComponent::AboutPageComponent()
{
    setName ("AboutPageComponent");

    // This placeholder stays when no application instance exists.
    versionLabel.setText ("Version 0.0.0", juce::dontSendNotification);
    versionLabel.setFont (juce::Font (17.0f, juce::Font::plain));
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setEditable (false, false, false);
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    versionLabel.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    versionLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    addAndMakeVisible (versionLabel);

    // The version the build gave the application, where there is one.
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        versionLabel.setText (application->getApplicationVersion(), juce::dontSendNotification);

    // Removed again in the destructor; both look the engine up, so neither acts when it is absent.
    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);

    noticeLabel.setText (juce::String::fromUTF8 (legalNotice), juce::dontSendNotification);
    noticeLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (noticeLabel);

    // Clicks anywhere on the page are the page's: the labels only show text.
    for (auto* label : { &versionLabel, &noticeLabel })
        label->setInterceptsMouseClicks (false, false);

    setSize (pageWidth, pageHeight);
}

AboutPageComponent::~AboutPageComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);
}

bool AboutPageComponent::keepsPageOpen (const juce::ModifierKeys& mods) noexcept
{
    return mods.isShiftDown() && mods.isAltDown() && ! mods.isCtrlDown();
}

bool AboutPageComponent::opensDebugWindow (const juce::ModifierKeys& mods, int y, int height) noexcept
{
    // On the page's 414 pixels, 414 * 7 / 10 is 289 in integer arithmetic, so the click must be at
    // y 290 or lower on the page.
    return y > height * 7 / 10 && mods.isMiddleButtonDown() && keepsPageOpen (mods);
}

void AboutPageComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    // The picture covers the black only when the image manager exists and has a valid
    // "AboutScreen" image.
    if (auto* images = ImageResourceManager::peek())
        if (const auto picture = images->getImage ("AboutScreen"); picture.isValid())
            g.drawImageAt (picture, 0, 0);
}

void AboutPageComponent::resized()
{
    versionLabel.setBounds (0, 258, getWidth(), 24);
    // The notice sits 40 pixels above the bottom, following the page's height, while the version
    // stays at a fixed y.
    noticeLabel.setBounds (0, getHeight() - 40, getWidth(), 24);
}

void AboutPageComponent::mouseDown (const juce::MouseEvent& event)
{
    if (! keepsPageOpen (event.mods))
        ::postMessage (new Message4Param (MessageType::closeAboutPage), this);
}

void AboutPageComponent::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! opensDebugWindow (event.mods, event.y, getHeight()))
        return;

    if (auto* services = MainViewServices::get())
        services->openDebugWindow();
}
