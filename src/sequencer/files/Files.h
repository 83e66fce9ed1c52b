#pragma once

#include "sequencer/data/Records.h"

#include <juce_core/juce_core.h>

/*
    The step sequencer's files over the data container: the whole-device
    file with everything the editor holds, the three single-item files, and
    the factory state. Each returns a result code of FileFormats.h; the
    callers show its message.
*/
namespace plavion_editor::q2150::data::file
{
    /** Writes the container's editor-form data as a whole-device file. */
    int writeAllDataFile (const juce::File& file);

    /** Reads and checks a whole-device file into the container. */
    int readAllDataFile (const juce::File& file);

    /** Reads a whole-device archive from the stream into the container. */
    int unpackAllData (juce::InputStream& archive);

    /** Puts the factory state into the container: the factory whole-device
        image, the factory device forms of the mappings and the global data,
        and zero scales. Selections, flags, undo history and the remembered
        file are the caller's. */
    int loadFactoryDefaults();

    /** Single-item files of record n of the array the accessor gives (the
        container's projects, scales or editor-form mappings). An index
        outside the array touches no file and no record and gives
        cannotOpen. */
    int writeProjectFile (const juce::File& file, ProjectRecord* (*accessor)(), int n);
    int writeScaleFile (const juce::File& file, ScaleRecord* (*accessor)(), int n);
    int writeControlMappingFile (const juce::File& file, ControlMappingRecord* (*accessor)(), int n);

    int readProjectFile (const juce::File& file, ProjectRecord* (*accessor)(), int n);
    int readScaleFile (const juce::File& file, ScaleRecord* (*accessor)(), int n);
    int readControlMappingFile (const juce::File& file, ControlMappingRecord* (*accessor)(), int n);
}
