#include "gui/panel/PanelCommandRouting.h"

#include "core/resources/CVWBResource.h"

namespace
{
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
void EditCommands::getAll (juce::Array<juce::CommandID>& commands)
{
    commands.addArray ({ cut, copy, paste, clear });
}

void EditCommands::getInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto category = getLocalizedString ("Menu_Category_Edit");

    switch (commandID)
    {
        case cut:
            result.setInfo (getLocalizedString ("Menu_Edit_Cut"), {}, category, 0);
            result.addDefaultKeypress ('x', juce::ModifierKeys::commandModifier);
            break;
        case copy:
            result.setInfo (getLocalizedString ("Menu_Edit_Copy"), {}, category, 0);
            result.addDefaultKeypress ('c', juce::ModifierKeys::commandModifier);
            break;
        case paste:
            result.setInfo (getLocalizedString ("Menu_Edit_Paste"), {}, category, 0);
            result.addDefaultKeypress ('v', juce::ModifierKeys::commandModifier);
            break;
        case clear:
            result.setInfo (getLocalizedString ("Menu_Edit_Clear"), {}, category, 0);
            break;
        default:
            break;
    }

    if (auto* routing = getPanelCommandRouting(); routing != nullptr && ! routing->areCommandsAvailable())
        result.setActive (false);
}

juce::ApplicationCommandTarget* EditCommands::getNextTarget()
{
    if (auto* routing = getPanelCommandRouting())
        return routing->getNextCommandTarget();

    return juce::JUCEApplication::getInstance();
}
