#include "gui/main/MainViewServices.h"

namespace
{
    MainViewServices* installedServices = nullptr;
}

MainViewServices* MainViewServices::get() noexcept
{
    return installedServices;
}

void MainViewServices::install (MainViewServices* services) noexcept
{
    installedServices = services;
}

bool MainViewServices::commandsAvailable()
{
    return installedServices != nullptr && installedServices->areCommandsAvailable();
}
