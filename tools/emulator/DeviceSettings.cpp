/*
 * Checks device settings, returning the first problem as a message, or an empty string when none
 * is found.
 */
#include "DeviceSettings.h"

namespace emulator
{

    bool isEncodableScanValue (int value) noexcept
    {
        // The value must fit two 7-bit bytes: at most 0x7F7F with bit 7 of the low byte clear, so
        // 0x0100 passes while 0x0180 and 0x8000 fail.
        return value >= 0 && value <= 0x7f7f && (value & 0x80) == 0;
    }

    std::string validateDeviceSettings (const DeviceSettings& settings)
    {
        if (settings.model.code.empty())
            return "no model given";

        auto checkScanValue = [] (const char* what, int value) -> std::string {
            if (isEncodableScanValue (value))
                return {};

            return std::string (what) + " " + std::to_string (value)
                + " cannot be sent (allowed: 0-0x7F7F with bit 7 clear)";
        };

        for (auto problem : { checkScanValue ("member code", settings.memberCode),
                              checkScanValue ("major version", settings.majorVersion),
                              checkScanValue ("minor version", settings.minorVersion) })
            if (! problem.empty())
                return problem;

        if (settings.faults.wrongFamilyId.has_value())
            if (auto problem = checkScanValue ("wrong family id", *settings.faults.wrongFamilyId); ! problem.empty())
                return problem;

        // The channel is held as 0-15 and shown as 1-16, so a stored 16 is reported as 17.
        if (settings.channel < 0 || settings.channel > 15)
            return "channel " + std::to_string (settings.channel + 1) + " is outside 1-16";

        if (settings.mode < 0 || settings.mode > 0x7f)
            return "mode " + std::to_string (settings.mode) + " is outside 0-127";

        // -1 is allowed and means the device never disconnects; 0 makes it absent from the start.
        if (settings.faults.disconnectAfter < -1)
            return "disconnect count must not be negative";

        return {};
    }

} // namespace emulator
