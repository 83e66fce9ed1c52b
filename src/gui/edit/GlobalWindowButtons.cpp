/*
 * Creates the five buttons of a global-data window and forwards their clicks. Receive, Write, Open
 * and Save each call one member function of the installed GlobalEditServices, and Close posts
 * message 17 to the window. The buttons become children of the window and use this object's
 * look-and-feel.
 */
#include "gui/edit/GlobalWindowButtons.h"

#include "core/MessageEngine.h"
#include "gui/edit/GlobalEditServices.h"

namespace
{
    // Takes a member-function pointer so the four service buttons share one null check. The result
    // is dropped, because the services report their own failures.
    void runService (bool (GlobalEditServices::*operation)())
    {
        if (auto* services = GlobalEditServices::get())
            (services->*operation)();
    }
}

GlobalWindowButtons::GlobalWindowButtons (juce::Component& window)
{
    receive.onClick = [] { runService (&GlobalEditServices::receiveGlobalData); };
    write.onClick = [] { runService (&GlobalEditServices::writeGlobalData); };
    open.onClick = [] { runService (&GlobalEditServices::openGlobalData); };
    save.onClick = [] { runService (&GlobalEditServices::saveGlobalData); };
    // Captures the window by reference, so the window must outlive these buttons.
    close.onClick = [&window] { ::postMessage (new Message4Param (MessageType::closeGlobalEditor), &window); };

    for (auto* button : getButtons())
    {
        // Each button's caption is its component name.
        button->setButtonText (button->getName());
        button->setLookAndFeel (&lookAndFeel);
        window.addAndMakeVisible (button);
    }
}

GlobalWindowButtons::~GlobalWindowButtons()
{
    // Detaches the look-and-feel from every button before lookAndFeel is destroyed.
    for (auto* button : getButtons())
        button->setLookAndFeel (nullptr);
}

std::array<juce::TextButton*, 5> GlobalWindowButtons::getButtons() noexcept
{
    // The order here sets which entry of lefts each button takes in place.
    return { &receive, &write, &open, &save, &close };
}

void GlobalWindowButtons::place (const std::array<int, 5>& lefts, int top)
{
    const auto buttons = getButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (lefts[i], top, width, height);
}

void GlobalWindowButtons::setEnabled (bool shouldBeEnabled)
{
    for (auto* button : getButtons())
        button->setEnabled (shouldBeEnabled);
}
