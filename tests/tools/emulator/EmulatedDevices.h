#pragma once

#include "DeviceSettings.h"
#include "ModelCatalogue.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace emulator_test
{
    /** A device of the model with the code, with default settings but for
        what `change` sets. Throws std::invalid_argument, which the test
        reports as its failure, for a model the emulator has no row for. */
    inline emulator::DeviceSettings deviceOf (const char* code,
                                              const std::function<void (emulator::DeviceSettings&)>& change = {})
    {
        const auto model = emulator::findModelByCode (code);
        if (! model.has_value())
            throw std::invalid_argument (std::string (code) + " has no row in the emulator's models (tools/emulator/ModelCatalogue.cpp)");

        emulator::DeviceSettings settings;
        settings.model = *model;

        if (change)
            change (settings);

        return settings;
    }
}
