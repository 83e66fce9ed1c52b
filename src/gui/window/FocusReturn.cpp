#include "gui/window/FocusReturn.h"

FocusReturn::FocusReturn()
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
    {
        component = focused;
        window = focused->getTopLevelComponent();
        // As the window system would tell the window if it said so in
        // time: the component is the one the window gives the focus to when
        // it gets it back.
        if (auto* peer = window->getPeer())
            peer->handleFocusLoss();
        return;
    }

    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && peer->isFocused())
            window = &peer->getComponent();
}

void FocusReturn::giveBack()
{
    if (window == nullptr || ! window->isShowing() || window->isCurrentlyBlockedByAnotherModalComponent())
        return;

    if (component != nullptr && component->isShowing() && window->isParentOf (component))
        component->grabKeyboardFocus();
    else
        window->grabKeyboardFocus();
}
