/*
 * Builds the licence page overlay: a black background, the web view over all but the bottom 53
 * pixels, and a Close button in that strip whose click posts a webPageClosed message. The
 * constructor points the view at the access settings and takes the Copy and Paste key presses off
 * the command manager so that the view gets them. The destructor takes the view down and then
 * restores the mappings and clears the first target.
 */
#include "gui/web/SoftwareLicensePageComponent.h"

#include "core/Message4Param.h"
#include "core/MessageEngine.h"
#include "core/web/LicensePageAccessController.h"
#include "gui/main/CommandIds.h"
#include "gui/main/MainViewServices.h"

SoftwareLicensePageComponent::SoftwareLicensePageComponent()
    : SoftwareLicensePageComponent (std::make_unique<SoftwareLicensePageWebBrowser>())
{
}

SoftwareLicensePageComponent::SoftwareLicensePageComponent (std::unique_ptr<SoftwareLicensePageWebBrowser> webViewToUse)
    : lookAndFeel (std::make_unique<OverlayComponentLookAndFeel>()),
      webView (std::move (webViewToUse))
{
    // Every later step dereferences the view, so a null one is a broken precondition.
    jassert (webView != nullptr);
    setName ("SoftwareLicensePageComponent");

    closeButton.setButtonText ("Close");
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    addAndMakeVisible (*webView);

    closeButton.setLookAndFeel (lookAndFeel.get());
    setSize (initialWidth, initialHeight);

    if (auto* engine = MessageEngine::peek())
        engine->addListener (this);

    // Without the settings nothing is allowed: the view stays empty and every
    // address goes to the system's browser.
    if (auto* settings = LicensePageAccessController::peek())
    {
        // The domains go in before the first navigation so that the start address is judged
        // against them.
        webView->setAllowedDomains (settings->getAllowedDomains());

        if (const auto& address = settings->getAccessUrl(); address.isNotEmpty())
            webView->goToURL (address);
    }

    if (auto* commands = findCommandManager())
    {
        auto* keys = commands->getKeyMappings();
        // Only the key presses are removed, not the commands themselves.
        for (const auto id : { CommandIds::editCopy, CommandIds::editPaste })
            keys->clearAllKeyPresses (id);

        commands->setFirstCommandTarget (webView.get());
    }
}

SoftwareLicensePageComponent::~SoftwareLicensePageComponent()
{
    if (auto* engine = MessageEngine::peek())
        engine->removeListener (this);

    // The button drops the look-and-feel before anything is destroyed, and the children are
    // removed before the view is reset, so the component never lists a deleted child.
    closeButton.setLookAndFeel (nullptr);
    removeAllChildren();
    webView.reset();

    if (auto* commands = findCommandManager())
    {
        // This restores every mapping to its defaults, not only Copy and Paste, so any other
        // mapping change made while the page was open is lost too.
        commands->getKeyMappings()->resetToDefaultMappings();
        commands->setFirstCommandTarget (nullptr);
    }
}

juce::ApplicationCommandManager* SoftwareLicensePageComponent::findCommandManager()
{
    // Null when there are no main view services; callers then make no key or target change.
    auto* services = MainViewServices::get();
    return services != nullptr ? services->getCommandManager() : nullptr;
}

void SoftwareLicensePageComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void SoftwareLicensePageComponent::resized()
{
    // The 70x24 button sits 15 px in from the right and bottom edges, and the view ends 53 px
    // above the bottom. At the 620x430 start size this puts the button at (535, 391) and makes the
    // view 620x377, leaving a 14 px gap.
    closeButton.setBounds (getWidth() - 85, getHeight() - 39, 70, 24);
    webView->setBounds (0, 0, getWidth(), getHeight() - 53);
}

void SoftwareLicensePageComponent::buttonClicked (juce::Button* button)
{
    // This only posts the message, with this component as sender. Removing the page is left to the
    // message's handler.
    if (button == &closeButton)
        ::postMessage (new Message4Param (MessageType::webPageClosed), this);
}
