#pragma once

#include "DeviceSettings.h"
#include "ModelCatalogue.h"

#include <functional>

namespace emulator_test
{
    /** A device of the model with the code, with default settings but for
        what `change` sets. */
    inline emulator::DeviceSettings deviceOf (const char* code,
                                              const std::function<void (emulator::DeviceSettings&)>& change = {})
    {
        emulator::DeviceSettings settings;
        settings.model = *emulator::findModelByCode (code);

        if (change)
            change (settings);

        return settings;
    }
}
