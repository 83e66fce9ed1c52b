#include "core/registry/ConnectedDeviceIdList.h"

#include "core/registry/SupportedModels.h"

#include <algorithm>

int ConnectedDeviceIdList::size() const
{
    const juce::ScopedLock sl (listLock);
    return (int) devices.size();
}

DeviceId ConnectedDeviceIdList::get (int index) const
{
    const juce::ScopedLock sl (listLock);

    if (index < 0 || index >= (int) devices.size())
        return {};

    return devices[(size_t) index];
}

bool ConnectedDeviceIdList::containsDevice (const DeviceId& id) const
{
    const juce::ScopedLock sl (listLock);
    return std::any_of (devices.begin(), devices.end(),
                        [&] (const DeviceId& entry) { return entry.equalsModelAndPorts (id); });
}

bool ConnectedDeviceIdList::containsModel (const DeviceId& id) const
{
    const juce::ScopedLock sl (listLock);
    return std::any_of (devices.begin(), devices.end(),
                        [&] (const DeviceId& entry) { return entry.equalsModel (id); });
}

void ConnectedDeviceIdList::clear()
{
    const juce::ScopedLock sl (listLock);
    devices.clear();
}

void ConnectedDeviceIdList::add (const DeviceId& id)
{
    const juce::ScopedLock sl (listLock);

    // The registry takes no lock of its own, so asking it here keeps the rule
    // that nothing else is locked while the list is.
    const auto* registry = SupportedModels::peek();
    if (registry == nullptr || registry->getModelInformation (id.getModelId()) == nullptr)
        return;

    devices.push_back (id);
}

void ConnectedDeviceIdList::sort()
{
    const juce::ScopedLock sl (listLock);
    std::stable_sort (devices.begin(), devices.end());
}
