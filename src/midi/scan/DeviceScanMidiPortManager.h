#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class CVWBMidi;
class CVWBMidiListener;

/**
    Holds the port objects of a device scan: one object per system MIDI input
    (input only) and one per system MIDI output (output only), each with the
    port's name, in system order.

    Opening and closing run on the message thread; the scanner thread reads
    the held ports and names while they are held, and nothing opens or closes
    them meanwhile (the master connection manager keeps the two apart).
*/
class DeviceScanMidiPortManager
{
public:
    DeviceScanMidiPortManager() = default;

    /** Closes every held port. */
    virtual ~DeviceScanMidiPortManager();

    /** Opens every system input and output port, then puts the listener on
        each of them; ports that fail are logged and skipped. Ports still held from an
        earlier call serve again. Nothing is opened while the system lacks
        inputs or outputs. Always true. */
    bool openAllPorts (CVWBMidiListener* listener);

    /** Closes and deletes every held port. */
    void closeAllPorts();

    /** Takes the listener off every held port; when this returns, no port
        thread is inside one of its calls any more. */
    void removeListener (CVWBMidiListener* listener);

    /** Both an input and an output are held. */
    bool hasOpenPorts() const noexcept { return inCount() > 0 && outCount() > 0; }

    int inCount() const noexcept { return (int) inPorts.size(); }
    int outCount() const noexcept { return (int) outPorts.size(); }

    /** The held port i; null when out of range. */
    CVWBMidi* getInPort (int index) const noexcept;
    CVWBMidi* getOutPort (int index) const noexcept;

    /** The held port i's name; empty when out of range. */
    juce::String getInPortName (int index) const;
    juce::String getOutPortName (int index) const;

    /** The system device index of held output i; -1 when out of range. */
    int getOutDeviceIndex (int index) const noexcept;

    /** The pause before ports are opened and closed, so that a device that
        has just been talked to settles. */
    static constexpr int settleMilliseconds = 150;

private:
    void releaseAll();

    std::vector<std::unique_ptr<CVWBMidi>> inPorts, outPorts;
    juce::StringArray inNames, outNames;
    std::vector<int> outDeviceIndices;

    JUCE_DECLARE_NON_COPYABLE (DeviceScanMidiPortManager)
};
