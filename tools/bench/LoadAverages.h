#pragma once

#include <fstream>
#include <string>

namespace bench
{
    /** The system's load averages over 1, 5 and 15 minutes, as one text. */
    inline std::string loadAverages()
    {
        std::ifstream file ("/proc/loadavg");
        std::string one, five, fifteen;
        file >> one >> five >> fifteen;
        return one + " " + five + " " + fifteen;
    }
}
