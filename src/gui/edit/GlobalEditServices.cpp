/*
 * Keeps the one installed GlobalEditServices in a file-scope pointer: install replaces it, null
 * removes it.
 */
#include "gui/edit/GlobalEditServices.h"

namespace
{
    GlobalEditServices* installedServices = nullptr;
}

GlobalEditServices* GlobalEditServices::get() noexcept
{
    return installedServices;
}

void GlobalEditServices::install (GlobalEditServices* services) noexcept
{
    installedServices = services;
}
