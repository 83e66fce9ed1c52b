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

    // Model and input name alone leave devices that answer on one input (a
    // merger's) in the order their answers happened to arrive; the ports
    // they were asked on put them in one order on every scan.
    std::stable_sort (devices.begin(), devices.end(), [] (const DeviceId& a, const DeviceId& b) {
        if (a < b || b < a)
            return a < b;
        if (a.getMidiOutName() != b.getMidiOutName())
            return a.getMidiOutName() < b.getMidiOutName();
        if (a.getMidiOutIndex() != b.getMidiOutIndex())
            return a.getMidiOutIndex() < b.getMidiOutIndex();
        return a.getMidiInIndex() < b.getMidiInIndex();
    });
}
