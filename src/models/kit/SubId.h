#pragma once

#include "core/registry/ModelTraits.h"

#include <optional>

/** The sub id a model's messages carry now: its fixed sub id, or the member
    code (low byte) of the open device's DeviceId. Nothing for a model that
    takes it from the device while no environment is open. Message thread. */
std::optional<int> findCurrentSubId (const ModelTraits& traits);

/** The sub id a new command starts with: as above, with the traits' fallback
    while no environment is open (the command learns the device's own from
    its identity reply). */
int getCommandSubId (const ModelTraits& traits);
