/*
 * Answers the shared command-availability test; false while no services are installed.
 */
#include "gui/main/MainViewServices.h"

bool MainViewServices::commandsAvailable()
{
    auto* services = get();
    return services != nullptr && services->areCommandsAvailable();
}
