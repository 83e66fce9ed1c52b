#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emulator
{

    /** Which SysEx dialect a device speaks beyond the device scan, which every
    model answers the same way. */
    enum class ProtocolGeneration {
        first, // controllers with the sub byte and the 1F/5F/7F markers
        second, // controllers with the three-byte length field
        stepSequencer // the step sequencer's own messages
    };

    /** What the emulator needs to know to play one model: how it introduces
    itself on the scan, how its ports are called and what it remembers. */
    struct ModelInfo
    {
        std::string code; // "Q2010"
        int modelId = -1; // the editor's registry id
        int familyId = 0; // the SysEx family id the device reports
        std::string deviceName; // the product name, exactly as the editor shows it
        ProtocolGeneration generation = ProtocolGeneration::first;
        int sceneCount = 0; // scenes the device keeps (controllers only)
        int sceneSize = 0; // bytes of one scene image
        int globalSize = 0; // bytes of the global data; 0 = the model has none
    };

    /** Every model the editor supports, in registry id order. */
    const std::vector<ModelInfo>& getAllModels();

    /** The model with that code ("Q2010"; case-insensitive), if any. */
    std::optional<ModelInfo> findModelByCode (std::string_view code);

    /** The product name without the trailing blank some models carry in their
    display name; ports and clients are named after it. */
    std::string getPortBaseName (const ModelInfo& model);

} // namespace emulator
