// plavion-make-sequencer-factory-data <output folder>
//
// Writes the step sequencer's embedded factory files: the device forms of
// the sixteen control mappings (q2150_control_raw0.bin ...
// q2150_control_raw15.bin) and of the global data (q2150_global_raw.bin).
// The build runs it; each file is written under a temporary name and then
// renamed, so an interrupted run leaves no half file to embed.

#include "FactoryContents.h"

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

    return 0;
}
