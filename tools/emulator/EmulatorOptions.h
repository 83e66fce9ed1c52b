#pragma once

#include "DeviceSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace emulator
{

    enum class MidiApi {
        alsa,
        jack
    };

    /** The device program's command line, parsed. */
    struct EmulatorOptions
    {
        MidiApi api = MidiApi::alsa;
        std::string namePrefix; // put before every client and port name
        std::vector<DeviceSettings> devices;
        bool verbose = false;
        bool listModels = false;
        bool showHelp = false;
    };

    struct EmulatorOptionsResult
    {
        std::optional<EmulatorOptions> options;
        std::string error; // set when options is empty
    };

    /** Parses the arguments after the program name. `apiFromEnvironment` is the
    value of PLAVION_MIDI_API (or null); --api wins over it. */
    EmulatorOptionsResult parseEmulatorOptions (const std::vector<std::string>& arguments,
                                                const char* apiFromEnvironment);

    std::string getEmulatorUsage();

    enum class PortDirection {
        deviceInput, // the editor sends here
        deviceOutput // the device answers here
    };

    /** The name a device's ports are known by: the product name and a number
    counting the devices of that model from 1 ("Brasko MIDI 1", "Brasko MIDI
    2"), so two devices of one model never share a name. */
    std::string makeDeviceName (const std::string& prefix, const ModelInfo& model, int instance);

    /** " In" or " Out": the direction as the device sees it. */
    const char* portSuffix (PortDirection direction) noexcept;

    /** A port's name as an editor lists it: "Brasko MIDI 1 In", "Brasko MIDI 1
    Out". On ALSA each port has a client of that very name; on JACK the
    device's client "Brasko MIDI 1" has the ports "In" and "Out". */
    std::string makePortName (const std::string& prefix, const ModelInfo& model, int instance,
                              PortDirection direction);

} // namespace emulator
