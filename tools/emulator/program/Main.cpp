// plavion-device-emulator: plays PLAVION devices on MIDI ports until it is
// interrupted, so the editor (or a test) can find and talk to them without
// hardware.

#include "DevicePorts.h"
#include "EmulatorOptions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include <pthread.h>

namespace
{

    // One row per catalogue model: the code left-aligned in six columns and the family id as at
    // least three hex digits.
    void printModels()
    {
        std::printf ("code   family  device name\n");

        for (const auto& model : emulator::getAllModels())
            std::printf ("%-6s 0x%03X   \"%s\"\n", model.code.c_str(), model.familyId, model.deviceName.c_str());
    }

    /** Blocks the termination signals in this thread and every thread started
    after it (RtMidi's and JACK's), so only the main loop receives them. */
    sigset_t blockTerminationSignals()
    {
        sigset_t signals;
        sigemptyset (&signals);
        sigaddset (&signals, SIGINT);
        sigaddset (&signals, SIGTERM);
        // Blocked rather than handled, so sigtimedwait in main takes them synchronously. This must
        // run before any DevicePorts starts threads, since new threads inherit the mask.
        pthread_sigmask (SIG_BLOCK, &signals, nullptr);
        return signals;
    }

} // namespace

int main (int argc, char** argv)
{
    std::vector<std::string> arguments (argv + 1, argv + argc);
    auto parsed = emulator::parseEmulatorOptions (arguments, std::getenv ("PLAVION_MIDI_API"));

    if (! parsed.options)
    {
        std::cerr << "plavion-device-emulator: " << parsed.error << "\n\n"
                  << emulator::getEmulatorUsage();
        // Exit status 2 for bad arguments, 1 for devices that cannot start, and 0 for help, the
        // model list or an interrupt.
        return 2;
    }

    const auto& options = *parsed.options;

    if (options.showHelp)
    {
        std::cout << emulator::getEmulatorUsage();
        return 0;
    }

    if (options.listModels)
    {
        printModels();
        return 0;
    }

    const auto signals = blockTerminationSignals();

    std::vector<std::unique_ptr<emulator::DevicePorts>> devices;
    std::map<std::string, int> instancesPerModel;

    try
    {
        for (const auto& settings : options.devices)
        {
            // Instances are numbered per model code from 1, so two devices of one model get 1 and
            // 2, while another model starts again at 1.
            const auto instance = ++instancesPerModel[settings.model.code];
            const auto deviceName = emulator::makeDeviceName (options.namePrefix, settings.model, instance);
            devices.push_back (std::make_unique<emulator::DevicePorts> (settings, options.api, deviceName,
                                                                        options.verbose));

            std::printf ("DEVICE %s: ports \"%s In\" and \"%s Out\"\n", settings.model.code.c_str(),
                         deviceName.c_str(), deviceName.c_str());
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "plavion-device-emulator: cannot start the devices: " << error.what() << "\n";
        // Devices already started are destroyed with the vector on return, which closes their
        // ports.
        return 1;
    }

    // Printed and flushed only after every device's ports exist, so a process reading stdout knows
    // they can be found; without the flush, a pipe could hold the line back.
    std::printf ("READY\n");
    std::fflush (stdout);

    const timespec pollInterval { 0, 100 * 1000 * 1000 };

    for (;;)
    {
        siginfo_t info {};

        // A positive result is SIGINT or SIGTERM arriving; a timeout gives -1, so the devices are
        // checked about every 100 ms.
        if (sigtimedwait (&signals, &info, &pollInterval) > 0)
            break;

        for (auto& device : devices)
        {
            // Checking arePortsOpen makes GONE print only once for each device.
            if (device->wantsPortsClosed() && device->arePortsOpen())
            {
                device->closePorts();
                std::printf ("GONE %s\n", device->getName().c_str());
                std::fflush (stdout);
            }
        }
    }

    // Destroys every DevicePorts before returning, which stops its worker and removes its ports.
    devices.clear();
    return 0;
}
