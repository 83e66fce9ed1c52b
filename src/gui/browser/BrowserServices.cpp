/*
 * Stores the installed BrowserServices in one file-local pointer, null until install sets it.
 */
#include "gui/browser/BrowserServices.h"

namespace
{
    BrowserServices* installedServices = nullptr;
}

BrowserServices* BrowserServices::get() noexcept
{
    return installedServices;
}

void BrowserServices::install (BrowserServices* services) noexcept
{
    installedServices = services;
}
