#include "gui/panel/PanelCommandRouting.h"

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
