/*
 * Keeps the one published command routing in a file-level pointer and builds the shared Edit
 * command target on top of it. getCommandInfo and getNextCommandTarget read the routing on every
 * call, so publishing or withdrawing a routing takes effect at once. The two perform helpers look
 * up the current device environment at each call. They map each edit id onto the matching
 * parameter or scene operation.
 */
#include "gui/panel/PanelCommandRouting.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"
#include "core/resources/CVWBResource.h"

namespace
{
    // Null until a routing is published, and null again after it is withdrawn; the setter asserts
    // it is on the message thread.
    PanelCommandRouting* currentRouting = nullptr;
}

void setPanelCommandRouting (PanelCommandRouting* routing)
{
    JUCE_ASSERT_MESSAGE_THREAD
    currentRouting = routing;
}

PanelCommandRouting* getPanelCommandRouting()
{
    return currentRouting;
}

//==============================================================================
void EditCommandTarget::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.addArray ({ cutCommand, copyCommand, pasteCommand, clearCommand });
}

void EditCommandTarget::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    // All four ids share the one localized category; for an unknown id no info is set, though it
    // can still be made inactive below.
    const auto category = getLocalizedString ("Menu_Category_Edit");

    switch (commandID)
    {
        case cutCommand:
            result.setInfo (getLocalizedString ("Menu_Edit_Cut"), {}, category, 0);
            result.addDefaultKeypress ('x', juce::ModifierKeys::commandModifier);
            break;
        case copyCommand:
            result.setInfo (getLocalizedString ("Menu_Edit_Copy"), {}, category, 0);
            result.addDefaultKeypress ('c', juce::ModifierKeys::commandModifier);
            break;
        case pasteCommand:
            result.setInfo (getLocalizedString ("Menu_Edit_Paste"), {}, category, 0);
            result.addDefaultKeypress ('v', juce::ModifierKeys::commandModifier);
            break;
        // Clear gets a name but no default keypress, unlike Cut, Copy and Paste.
        case clearCommand:
            result.setInfo (getLocalizedString ("Menu_Edit_Clear"), {}, category, 0);
            break;
        default:
            break;
    }

    // Commands are disabled only when a routing exists and forbids them; with no routing they stay
    // active.
    if (auto* routing = getPanelCommandRouting(); routing != nullptr && ! routing->areCommandsAvailable())
        result.setActive (false);
}

juce::ApplicationCommandTarget* EditCommandTarget::getNextCommandTarget()
{
    if (auto* routing = getPanelCommandRouting())
        return routing->getNextCommandTarget();

    // Without a routing, commands this target does not handle go straight to the application
    // object.
    return juce::JUCEApplication::getInstance();
}

bool EditCommandTarget::performOnSelectedControllers (juce::CommandID commandID)
{
    auto* environment = getCurrentDeviceEnvironment();

    if (environment == nullptr)
        return false;

    switch (commandID)
    {
        // Each known id returns true once it is dispatched, whatever the environment's operation
        // then does.
        case cutCommand: environment->cutParameters(); return true;
        case copyCommand: environment->copyParameters(); return true;
        case pasteCommand: environment->pasteParameters(); return true;
        case clearCommand: environment->clearParameters(); return true;
        default: return false;
    }
}

bool EditCommandTarget::performOnCurrentScene (juce::CommandID commandID)
{
    auto* environment = getCurrentDeviceEnvironment();

    if (environment == nullptr)
        return false;

    switch (commandID)
    {
        case cutCommand: environment->cutSceneData(); return true;
        case copyCommand: environment->copySceneData(); return true;
        case pasteCommand: environment->pasteSceneData(); return true;
        case clearCommand: environment->clearSceneData(); return true;
        default: return false;
    }
}
