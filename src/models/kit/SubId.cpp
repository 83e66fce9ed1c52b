/*
 * Works out the sub id a model's messages use: either fixed by the traits or read from the open
 * device's identity.
 */
#include "models/kit/SubId.h"

#include "core/environment/CurrentEnvironment.h"
#include "core/environment/DeviceEnvironment.h"

std::optional<int> findCurrentSubId (const ModelTraits& traits)
{
    if (traits.subId.kind == SubIdSource::Kind::fixed)
        return traits.subId.value;

    const auto* environment = getCurrentDeviceEnvironment();
    if (environment == nullptr)
        return std::nullopt;

    // Only the low byte is kept; for example, a member code of 0x1234 gives sub id 0x34.
    return environment->getDeviceId().getMemberCode() & 0xff;
}

int getCommandSubId (const ModelTraits& traits)
{
    // With no open environment, the traits' own value is used.
    return findCurrentSubId (traits).value_or (traits.subId.value);
}
