#pragma once

#include "core/CVWBSingleton.h"
#include "core/registry/DeviceId.h"

#include <vector>

/**
    The devices the last scan found. The scan thread writes it, the message
    thread reads it.

    Every operation holds the list's lock for its whole run. The lock is
    re-entrant: a caller that must see the list unchanged across several calls
    (walking it, or testing and then adding) holds lock() around them and may
    call the operations meanwhile. No other lock is taken while it is held.
*/
class ConnectedDeviceIdList : public CVWBSingleton<ConnectedDeviceIdList>
{
public:
    ConnectedDeviceIdList() = default;
    ~ConnectedDeviceIdList() = default;

    int size() const;

    /** A copy of entry i; a default id (model -1) for an index out of range. */
    DeviceId get (int index) const;

    /** Some entry has the same model and port names (the connected flag is not compared). */
    bool containsDevice (const DeviceId& id) const;

    /** Some entry has the same model. */
    bool containsModel (const DeviceId& id) const;

    void clear();

    /** Appends a copy when the registry knows its model; other ids are dropped. */
    void add (const DeviceId& id);

    /** Orders the entries by model id, then by input port name; entries
        alike in both by output port name, then by the port indices, so the
        same devices on the same ports always come in the same order. */
    void sort();

    void lock() const { listLock.enter(); }
    void unlock() const { listLock.exit(); }

    /** The list's lock, for a juce::ScopedLock around several calls. */
    const juce::CriticalSection& getLock() const noexcept { return listLock; }

private:
    mutable juce::CriticalSection listLock;
    std::vector<DeviceId> devices;

    JUCE_DECLARE_NON_COPYABLE (ConnectedDeviceIdList)
};
