/*
 * Opens one CVWBMidi object per MIDI input device and per output device for a device scan. It
 * keeps parallel lists of ports, names and, for outputs, device indices, so one index means the
 * same device in all of them. openAllPorts does nothing while ports are open and otherwise
 * rebuilds the lists from scratch. closeAllPorts and the destructor tear them down through
 * releaseAll, and opening and closing each wait settleMilliseconds first. A listener is attached
 * only after both lists are complete, and removeListener detaches it from every port.
 */
#include "midi/scan/DeviceScanMidiPortManager.h"

#include "midi/CVWBMidi.h"

namespace
{
    // Listeners are removed before either side is closed, the native object is destroyed next, and
    // the pointer is reset last. The vector is left with a null entry, which releaseAll clears.
    void closeAndDelete (std::unique_ptr<CVWBMidi>& port)
    {
        port->RemoveAllListeners();
        if (port->IsMidiInOpen())
            port->MidiInClose();
        if (port->IsMidiOutOpen())
            port->MidiOutClose();
        port->Destroy();
        port.reset();
    }
}

DeviceScanMidiPortManager::~DeviceScanMidiPortManager()
{
    closeAllPorts();
}

bool DeviceScanMidiPortManager::openAllPorts (CVWBMidiListener* listener)
{
    // A second call while ports are open reuses them and ignores the listener argument, so that
    // listener is never added.
    if (hasOpenPorts())
        return true;

    // With no input device or no output device there is nothing to scan. This still returns true
    // and opens nothing.
    if (CVWBMidi::GetNumMidiInDevices() <= 0 || CVWBMidi::GetNumMidiOutDevices() <= 0)
        return true;

    juce::Thread::sleep (settleMilliseconds);

    // An earlier call may have opened only one side; start again from nothing
    // rather than lose those objects.
    releaseAll();

    for (int i = 0; i < CVWBMidi::GetNumMidiInDevices(); ++i)
    {
        auto port = std::make_unique<CVWBMidi>();
        // The && skips MidiInOpen when Create fails. A failed port is destroyed here and freed
        // when `port` goes out of scope, so the lists hold only open ports and the names stay
        // aligned with them.
        if (port->Create ("DeviceScannerIn") && port->MidiInOpen (i))
        {
            inPorts.push_back (std::move (port));
            inNames.add (CVWBMidi::GetMidiInName (i));
        }
        else
        {
            juce::Logger::writeToLog ("Failed to open MIDI in port : " + juce::String (i));
            port->Destroy();
        }
    }

    for (int i = 0; i < CVWBMidi::GetNumMidiOutDevices(); ++i)
    {
        auto port = std::make_unique<CVWBMidi>();
        if (port->Create ("DeviceScannerOut") && port->MidiOutOpen (i))
        {
            // The index comes from the opened port and is stored at the same position as the port
            // and its name.
            outDeviceIndices.push_back (port->GetMidiOutDeviceIndex());
            outPorts.push_back (std::move (port));
            outNames.add (CVWBMidi::GetMidiOutName (i));
        }
        else
        {
            juce::Logger::writeToLog ("Failed to open MIDI out port : " + juce::String (i));
            port->Destroy();
        }
    }

    // The listener reads the lists above from the input threads: it goes on
    // only once they are complete, so a message that comes early (a device
    // talking unasked) cannot meet them half built. Adding takes the port's
    // listener lock, which the port thread takes before every call.
    if (listener != nullptr)
        for (auto* group : { &inPorts, &outPorts })
            for (auto& port : *group)
                port->AddListener (listener);

    return true;
}

void DeviceScanMidiPortManager::closeAllPorts()
{
    // Nothing is open, so the settle wait is skipped as well.
    if (inPorts.empty() && outPorts.empty())
        return;

    juce::Thread::sleep (settleMilliseconds);
    releaseAll();
}

void DeviceScanMidiPortManager::releaseAll()
{
    // Ports are released in the reverse of the order they were opened.
    for (auto it = inPorts.rbegin(); it != inPorts.rend(); ++it)
        closeAndDelete (*it);
    for (auto it = outPorts.rbegin(); it != outPorts.rend(); ++it)
        closeAndDelete (*it);

    // closeAndDelete left null pointers behind. Clearing the name and index lists too keeps all
    // five lists the same length.
    inPorts.clear();
    outPorts.clear();
    inNames.clear();
    outNames.clear();
    outDeviceIndices.clear();
}

CVWBMidi* DeviceScanMidiPortManager::getInPort (int index) const noexcept
{
    // Negative or out-of-range indices give null instead of touching the vector.
    return juce::isPositiveAndBelow (index, inCount()) ? inPorts[(size_t) index].get() : nullptr;
}

CVWBMidi* DeviceScanMidiPortManager::getOutPort (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, outCount()) ? outPorts[(size_t) index].get() : nullptr;
}

juce::String DeviceScanMidiPortManager::getInPortName (int index) const
{
    // juce::StringArray returns an empty string for an out-of-range index.
    return inNames[index];
}

juce::String DeviceScanMidiPortManager::getOutPortName (int index) const
{
    return outNames[index];
}

int DeviceScanMidiPortManager::getOutDeviceIndex (int index) const noexcept
{
    // -1 for an index that has no open output port.
    return juce::isPositiveAndBelow (index, outCount()) ? outDeviceIndices[(size_t) index] : -1;
}

void DeviceScanMidiPortManager::removeListener (CVWBMidiListener* listener)
{
    for (auto* group : { &inPorts, &outPorts })
        for (auto& port : *group)
            port->RemoveListener (listener);
}
