/*
 * Builds a tabbed global-edit window from a list of tab descriptions. Only tabs whose required
 * modifier keys are held at construction are kept. Each kept tab gets its own heap copy of its
 * target, and its page receives a pointer to that copy. The modifier source can be replaced
 * through a function-local static, and an optional rule enables or disables the buttons when a
 * chosen message type arrives.
 */
#include "gui/edit/TabbedGlobalEditComponent.h"

namespace
{
    std::function<juce::ModifierKeys()>& modifiersSource()
    {
        // Empty by default, which selects the framework's realtime modifiers; it is shared by
        // every window.
        static std::function<juce::ModifierKeys()> source;
        return source;
    }
}

juce::ModifierKeys TabbedGlobalEditComponent::getModifiersNow()
{
    if (const auto& source = modifiersSource())
        return source();
    return juce::ModifierKeys::getCurrentModifiersRealtime();
}

void TabbedGlobalEditComponent::setModifiersNowForTesting (std::function<juce::ModifierKeys()> source)
{
    modifiersSource() = std::move (source);
}

TabbedGlobalEditComponent::TabbedGlobalEditComponent (const std::vector<Tab>& tabs)
{
    const juce::Colour tabColour (0xff2d2d2d);
    tabbedPages.setOutline (0);
    tabbedPages.setColour (juce::TabbedComponent::outlineColourId, juce::Colours::white);

    const auto held = getModifiersNow().getRawFlags();
    for (const auto& tab : tabs)
    {
        // Every required flag must be held: with shift and ctrl required and only shift held, the
        // tab is skipped; 0 always passes.
        if ((held & tab.onlyWithModifiers) != tab.onlyWithModifiers)
            continue;

        // The unique_ptr keeps the target's address fixed when the vector grows, so earlier pages
        // keep valid pointers.
        auto* target = targets.emplace_back (std::make_unique<ParameterInformation> (tab.target)).get();
        // The tabbed component takes ownership of the released page and deletes it when the tab is
        // removed.
        tabbedPages.addTab (tab.text, tabColour, tab.makePage (target).release(), true);
    }

    tabbedPages.setCurrentTabIndex (0, false);
    tabbedPages.setBounds (20, 20, 550, 300);
    addAndMakeVisible (tabbedPages);

    buttons.place ({ 74, 162, 266, 354, 441 }, 350);
    setSize (width, height);
}

TabbedGlobalEditComponent::~TabbedGlobalEditComponent()
{
    tabbedPages.clearTabs(); // the pages point at the targets
}

void TabbedGlobalEditComponent::enableButtonsOn (int messageType, std::function<bool()> buttonsEnabled)
{
    buttonsMessage = messageType;
    buttonsRule = std::move (buttonsEnabled);
}

bool TabbedGlobalEditComponent::handleOtherMessage (const Message4Param& message)
{
    // The rule stays null until enableButtonsOn is called, so other messages are ignored.
    if (buttonsRule != nullptr && message.type == buttonsMessage)
        buttons.setEnabled (buttonsRule());
    return false;
}

void TabbedGlobalEditComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff646464));
    g.setColour (juce::Colour (0xff2d2d2d));
    g.drawRect (getLocalBounds(), 1);
}
