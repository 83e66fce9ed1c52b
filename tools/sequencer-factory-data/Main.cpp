// plavion-make-sequencer-factory-data <output folder>
//
// Writes the step sequencer's embedded factory files: the device forms of
// the sixteen control mappings (q2150_control_raw0.bin ...
// q2150_control_raw15.bin) and of the global data (q2150_global_raw.bin),
// and the factory whole-device file (q2150_factory_reset_data.ostr).
// The build runs it; each file is written under a temporary name and then
// renamed, so an interrupted run leaves no half file to embed.

#include "FactoryContents.h"

#include "sequencer/files/FileHeader.h"
#include "sequencer/files/MemoryBasedZip.h"

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
    bool writeFile (const juce::File& target, const void* data, size_t size)
    {
        juce::TemporaryFile temporary (target);
        {
            juce::FileOutputStream output (temporary.getFile());
            if (output.failedToOpen() || ! output.write (data, size))
                return false;
            output.flush();
            if (output.getStatus().failed())
                return false;
        }
        return temporary.overwriteTargetFileWithTemporary();
    }

    template <typename Record>
    bool writeRecord (const juce::File& target, const Record& record)
    {
        if (writeFile (target, record.bytes, sizeof (record.bytes)))
            return true;

        std::cerr << "cannot write " << target.getFullPathName() << "\n";
        return false;
    }

    bool writeFactoryImage (const juce::File& target)
    {
        using namespace plavion_editor::q2150;
        using namespace plavion_editor::q2150::data::file;

        // Every project empty (all zero bytes), a "scales" entry of 222 zero
        // bytes (readers use the first 216), the factory mapping in every
        // slot, and the factory global parameters with their bounds.
        const std::vector<std::uint8_t> projects (sizeof (ProjectRecord) * numProjects, 0);
        const std::vector<std::uint8_t> scales (222, 0);

        std::vector<std::uint8_t> controls;
        const auto mapping = factory_data::makeEditorMapping();
        for (int slot = 0; slot < numControlMappings; ++slot)
            controls.insert (controls.end(), std::begin (mapping.bytes), std::end (mapping.bytes));

        const auto global = factory_data::makeGlobalParameters();

        MemoryBasedZipBuilder builder;
        builder.add ("projects", projects.data(), projects.size(), 5);
        builder.add ("scales", scales.data(), scales.size(), 5);
        builder.add ("controls", controls.data(), controls.size(), 5);
        builder.add ("global", global.bytes, sizeof (global.bytes), 5);

        juce::MemoryOutputStream archive;
        if (! builder.writeToStream (archive))
            return false;

        const auto header = FileHeader::make (FileKind::wholeDevice, archive.getData(), archive.getDataSize());
        juce::MemoryBlock file (header.data(), header.size());
        file.append (archive.getData(), archive.getDataSize());

        if (writeFile (target, file.getData(), file.getSize()))
            return true;

        std::cerr << "cannot write " << target.getFullPathName() << "\n";
        return false;
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: plavion-make-sequencer-factory-data <output folder>\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto mapping = factory_data::makeDeviceMapping();
    for (int slot = 0; slot < plavion_editor::q2150::numControlMappings; ++slot)
        if (! writeRecord (folder.getChildFile ("q2150_control_raw" + juce::String (slot) + ".bin"), mapping))
            return 1;

    if (! writeRecord (folder.getChildFile ("q2150_global_raw.bin"), factory_data::makeDeviceGlobalBlock()))
        return 1;

    if (! writeFactoryImage (folder.getChildFile ("q2150_factory_reset_data.ostr")))
        return 1;

    return 0;
}
