/*
 * Finds the embedded factory records by resource name and views them as device records. A resource
 * counts only when its size equals the record's size. The mapping table is looked up once, on
 * first call, and kept. A slot whose resource is missing or has the wrong size stays null.
 */
#include "sequencer/data/FactoryData.h"

#include "core/resources/ResourceIndex.h"

#include <array>

namespace plavion_editor::q2150::data
{
    namespace
    {
        // A resource of exactly the record's size, seen as that record (the
        // records are byte arrays, so any address will do).
        template <typename Record>
        const Record* findRecord (const juce::String& name)
        {
            const auto entry = ResourceIndex::find (name);
            return entry.exists() && entry.size == Record::size ? reinterpret_cast<const Record*> (entry.data) : nullptr;
        }

        // The static initialiser runs once. Slot 3, for example, is looked up under the name
        // q2150_control_raw3_bin.
        const std::array<const DeviceControlMapping*, numControlMappings>& factoryMappings()
        {
            static const auto table = [] {
                std::array<const DeviceControlMapping*, numControlMappings> blocks {};
                for (int slot = 0; slot < numControlMappings; ++slot)
                    blocks[(size_t) slot] = findRecord<DeviceControlMapping> ("q2150_control_raw" + juce::String (slot) + "_bin");
                return blocks;
            }();
            return table;
        }
    }

    const DeviceControlMapping* getFactoryControlMapping (int n)
    {
        return n >= 0 && n < numControlMappings ? factoryMappings()[(size_t) n] : nullptr;
    }

    const DeviceGlobalBlock* getFactoryGlobalBlock()
    {
        // Looked up once; a null result stays null for the rest of the run.
        static const auto* block = findRecord<DeviceGlobalBlock> ("q2150_global_raw_bin");
        return block;
    }
}
