/*
 * Binds the file formats to the container's arrays. containerData gathers the four array pointers;
 * if any is null, the whole-device routines return outOfMemory without touching the file. The
 * single-item routines find record n through the accessor, and an invalid accessor or index gives
 * cannotOpen. loadFactoryDefaults unpacks the built-in image, then overwrites the device-form
 * mappings and the global block and resets the scales.
 */
#include "sequencer/files/Files.h"

#include "core/resources/ResourceIndex.h"
#include "sequencer/data/Container.h"
#include "sequencer/data/FactoryData.h"
#include "sequencer/edit/Q2150_ScaleEditor.h"
#include "sequencer/files/FileFormats.h"

namespace plavion_editor::q2150::data::file
{
    namespace
    {
        WholeDeviceData containerData()
        {
            return { getProjects(), getScales(), getControlMappings(), getGlobalParameters() };
        }

        bool available (const WholeDeviceData& data)
        {
            // Any null pointer makes the callers below return outOfMemory before any file is
            // opened.
            return data.projects != nullptr && data.scales != nullptr && data.controlMappings != nullptr
                && data.globalParameters != nullptr;
        }

        template <typename Record>
        Record* recordOf (Record* (*accessor)(), int n, int count)
        {
            // The index is checked before the accessor runs; for example, n = count returns null
            // without calling it.
            if (accessor == nullptr || ! juce::isPositiveAndBelow (n, count))
                return nullptr;
            auto* records = accessor();
            return records != nullptr ? records + n : nullptr;
        }

        template <typename Record>
        int writeItem (const juce::File& file, FileKind kind, Record* (*accessor)(), int n, int count)
        {
            const auto* record = recordOf (accessor, n, count);
            // Only the record's bytes are passed; the size written comes from the file kind.
            return record != nullptr ? writeSingleItemFile (file, kind, record->bytes) : cannotOpen;
        }

        template <typename Record>
        int readItem (const juce::File& file, FileKind kind, Record* (*accessor)(), int n, int count)
        {
            auto* record = recordOf (accessor, n, count);
            return record != nullptr ? readSingleItemFile (file, kind, record->bytes) : cannotOpen;
        }
    }

    int writeAllDataFile (const juce::File& file)
    {
        const auto data = containerData();
        return available (data) ? writeWholeDeviceFile (file, data) : outOfMemory;
    }

    int readAllDataFile (const juce::File& file)
    {
        const auto data = containerData();
        return available (data) ? readWholeDeviceFile (file, data) : outOfMemory;
    }

    int unpackAllData (juce::InputStream& archive)
    {
        const auto data = containerData();
        return available (data) ? unpackWholeDevice (archive, data) : outOfMemory;
    }

    int loadFactoryDefaults()
    {
        const auto image = ResourceIndex::find ("q2150_factory_reset_data_ostr");
        // An image shorter than the header is rejected; one exactly as long gives an empty body,
        // which the unpack then judges.
        if (! image.exists() || image.size < FileHeader::size)
            return badContents;

        // The body only; the built-in image's header is not checked.
        juce::MemoryInputStream body (image.data + FileHeader::size, (size_t) (image.size - FileHeader::size), false);
        const auto result = unpackAllData (body);
        // On failure, the device forms and the scales below are left as they were.
        if (result != success)
            return result;

        auto* deviceMappings = getDeviceControlMappings();
        // A slot with no factory mapping keeps its current device mapping; the global block below
        // follows the same rule.
        for (int slot = 0; slot < numControlMappings; ++slot)
            if (const auto* factory = getFactoryControlMapping (slot))
                deviceMappings[slot] = *factory;

        if (const auto* factory = getFactoryGlobalBlock())
            *getDeviceGlobalBlock() = *factory;

        // Runs after the unpack, so it acts on the scales the image has just put into the
        // container.
        scale::Q2150_ScaleEditor::clearAllScales();
        return success;
    }

    int writeProjectFile (const juce::File& file, ProjectRecord* (*accessor)(), int n)
    {
        return writeItem (file, FileKind::project, accessor, n, numProjects);
    }

    int writeScaleFile (const juce::File& file, ScaleRecord* (*accessor)(), int n)
    {
        return writeItem (file, FileKind::scale, accessor, n, numScales);
    }

    int writeControlMappingFile (const juce::File& file, ControlMappingRecord* (*accessor)(), int n)
    {
        return writeItem (file, FileKind::controlMapping, accessor, n, numControlMappings);
    }

    int readProjectFile (const juce::File& file, ProjectRecord* (*accessor)(), int n)
    {
        return readItem (file, FileKind::project, accessor, n, numProjects);
    }

    int readScaleFile (const juce::File& file, ScaleRecord* (*accessor)(), int n)
    {
        return readItem (file, FileKind::scale, accessor, n, numScales);
    }

    int readControlMappingFile (const juce::File& file, ControlMappingRecord* (*accessor)(), int n)
    {
        return readItem (file, FileKind::controlMapping, accessor, n, numControlMappings);
    }
}
